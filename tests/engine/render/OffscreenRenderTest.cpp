/*
 * Draws small scenes into a 200 x 100 offscreen image with the SDL renderer and samples pixels;
 * where texts or clips matter, a NullRenderer records the same scene instead. The fixture makes a
 * new renderer and an empty texture cache around the scene that EngineTest provides. Scene and
 * pixelAt coordinates start at the bottom left with y going up, while decoded images store their
 * top row first. Colours are compared with a tolerance, and sample points keep clear of edges and
 * frames unless those are under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ClippingRectangleNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/LayerGradient.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/skeleton/SkeletonTestData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

class OffscreenRenderTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TextureCache::reset();
    renderer = SdlRenderer::createOffscreen({200, 100});
    ASSERT_TRUE(renderer);
  }
  void TearDown() override {
    // The renderer goes first, while the texture cache and the engine set up before it are still
    // there.
    renderer.reset();
    TextureCache::reset();
    EngineTest::TearDown();
  }
  // A stand-in texture of one colour without a caption, as the cache would make it.
  static TexturePtr solid(int w, int h, std::array<std::uint8_t, 4> rgba) {
    auto t = std::make_shared<Texture>();
    t->path = "test/solid.png";
    t->width = w, t->height = h, t->placeholder = true, t->colour = rgba;
    return t;
  }
  // Compares red, green and blue but ignores alpha. With the default tolerance a channel of 220
  // accepts 208 to 232.
  static bool near(Color4B a, Color4B b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }
  void render() { renderer->renderFrame(); }
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(OffscreenRenderTest, SpriteLabelAndClippingShowInThePixels) {
  auto bg = LayerColor::create({0, 0, 80, 255}, 200, 100);
  scene().addChild(bg);
  // A red sprite centred at (40, 50), 40 x 40; its frame is darker, so sample inside.
  auto sprite = Sprite::createWithTexture(solid(40, 40, {220, 0, 0, 255}));
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->setPosition(40, 50);
  scene().addChild(sprite);
  // A white label at the bottom right.
  auto label = Label::createWithSystemFont("█████", "", 20);
  label->setPosition(110, 10);
  scene().addChild(label);
  // A green sprite 60 x 60 inside a 20 x 20 clip at (150, 60).
  auto clip = ClippingRectangleNode::create({{0, 0}, {20, 20}});
  clip->setPosition(150, 60);
  scene().addChild(clip);
  auto big = Sprite::createWithTexture(solid(60, 60, {0, 220, 0, 255}));
  // Relative to the clip node, so the sprite covers x 130 to 190 and y 40 to 100. The samples at
  // (145, 70) and (160, 85) lie inside the sprite, so blue there can only come from clipping.
  big->setPosition(-20, -20);
  clip->addChild(big);

  render();
  EXPECT_TRUE(near(renderer->pixelAt(40, 50), {220, 0, 0, 255}));
  EXPECT_TRUE(near(renderer->pixelAt(5, 5), {0, 0, 80, 255}));
  EXPECT_TRUE(near(renderer->pixelAt(160, 70), {0, 220, 0, 255}));  // inside the clip
  EXPECT_TRUE(near(renderer->pixelAt(145, 70), {0, 0, 80, 255}));   // clipped away on the left
  EXPECT_TRUE(near(renderer->pixelAt(160, 85), {0, 0, 80, 255}));   // clipped away above
  // Counts white samples along the middle of the label. The bound of 20 is loose because glyph
  // widths depend on the font in use.
  int white = 0;
  for (float x = 110; x < 110 + label->getContentSize().width; x += 1) {
    if (near(renderer->pixelAt(x, 10 + label->getContentSize().height / 2), {255, 255, 255, 255}))
      ++white;
  }
  EXPECT_GT(white, 20);

  vxtest::TempDir tmp;
  auto png = tmp.path() / "shot.png";
  ASSERT_TRUE(renderer->savePng(png));
  // The cache loads from below the resource root, so the root moves to the folder with the saved
  // file.
  ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(tmp.path()));
  auto back = TextureCache::getInstance().addImage("shot.png");  // the file, decoded again
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 200);
  auto at = [&](int x, int yTop) {
    // Four bytes per pixel, rows from the top: (40, 50) starts at (50 * 200 + 40) * 4 = 40160.
    const auto* p = &back->pixels[(yTop * back->width + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(near(at(40, 50), {220, 0, 0, 255}));

  // The decoded file drawn as a sprite shows its own pixels again.
  scene().removeAllChildren();
  auto real = Sprite::createWithTexture(back);
  // A new sprite is anchored at its lower left corner, so at (0, 0) the 200 x 100 picture covers
  // the screen exactly.
  real->setPosition(0, 0);
  scene().addChild(real);
  render();
  EXPECT_TRUE(near(renderer->pixelAt(40, 50), {220, 0, 0, 255}));
  // This point also guards the direction of the rows: in a picture drawn upside down the green
  // square would lie near y 30.
  EXPECT_TRUE(near(renderer->pixelAt(160, 70), {0, 220, 0, 255}));
}

TEST_F(OffscreenRenderTest, BadImageSizesAreRefused) {
  // Besides zero and negative sides this tries 1e30, which does not fit an int, and NAN, which
  // compares false with every number and so slips past a plain "not positive" check.
  for (Size s : {Size{0, 10}, Size{10, -1}, Size{1e30f, 10}, Size{NAN, 10}}) {
    EXPECT_EQ(SdlRenderer::createOffscreen(s), nullptr) << s.width << "x" << s.height;
  }
}

TEST_F(OffscreenRenderTest, OpacityCascadesAndAdditiveBlending) {
  scene().addChild(LayerColor::create({100, 0, 0, 255}, 200, 100));
  auto parent = Node::create();
  parent->setCascadeOpacityEnabled(true);
  // The child keeps its own full opacity and would show green; it vanishes because the parent's 0
  // is passed down.
  parent->setOpacity(0);
  scene().addChild(parent);
  auto hidden = LayerColor::create({0, 255, 0, 255}, 50, 50);
  parent->addChild(hidden);  // faded out with its parent
  auto add = LayerColor::create({0, 0, 100, 255}, 50, 50);
  add->setPosition(100, 0);
  add->setBlendMode(BlendMode::ADDITIVE);
  scene().addChild(add);
  render();
  EXPECT_TRUE(near(renderer->pixelAt(25, 25), {100, 0, 0, 255}));
  // Added to the background: (100, 0, 0) + (0, 0, 100) = (100, 0, 100). Normal blending would
  // leave (0, 0, 100).
  EXPECT_TRUE(near(renderer->pixelAt(125, 25), {100, 0, 100, 255}));
}

TEST_F(OffscreenRenderTest, AGradientRunsFromItsBottomColourToItsTopColour) {
  scene().addChild(LayerColor::create({255, 255, 255, 255}, 200, 100));
  // The colour is black at both ends and only the alpha changes, from 190 at the bottom to 0 at
  // the top. Over white that gives 255 - 190 = 65 at the bottom, about 160 halfway and nearly 255
  // at y 48. The layer is 50 high, so y 75 shows plain white.
  scene().addChild(LayerGradient::create({0, 0, 0, 190}, {0, 0, 0, 0}, 200, 50));
  render();
  const auto bottom = renderer->pixelAt(100, 1), middle = renderer->pixelAt(100, 25),
             top = renderer->pixelAt(100, 48), above = renderer->pixelAt(100, 75);
  EXPECT_NEAR(bottom.r, 255 - 190, 8);
  EXPECT_GT(middle.r, bottom.r + 40);
  EXPECT_GT(top.r, middle.r + 40);
  EXPECT_GE(top.r, 245);
  EXPECT_TRUE(near(above, {255, 255, 255, 255}));
}

TEST_F(OffscreenRenderTest, NineSliceKeepsItsCornersAndGreyProgramGreys) {
  // A real 30 x 30 image: a red ring 10 wide round a blue middle, which alone stretches.
  auto tex = std::make_shared<Texture>();
  tex->path = "test/ring.png";
  tex->width = tex->height = 30;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      bool middle = x >= 10 && x < 20 && y >= 10 && y < 20;
      std::uint8_t px[4] = {static_cast<std::uint8_t>(middle ? 0 : 220), 0,
                            static_cast<std::uint8_t>(middle ? 200 : 0), 255};
      tex->pixels.insert(tex->pixels.end(), px, px + 4);
    }
  }
  // The rectangle marks the stretching middle of the image, x and y from 10 to 20. At 180 x 80
  // placed at (10, 10), the middle then fills x 20 to 180 and y 20 to 80.
  auto nine = Scale9Sprite::createWithTexture(tex, {{10, 10}, {10, 10}});
  nine->setContentSize({180, 80});
  nine->setPosition(10, 10);
  scene().addChild(nine);
  render();
  const Color4B red{220, 0, 0, 255}, blue{0, 0, 200, 255};
  EXPECT_TRUE(near(renderer->pixelAt(100, 50), blue));
  EXPECT_TRUE(near(renderer->pixelAt(15, 15), red));   // a corner keeps its 10 pixels
  // A plain stretch would widen the ring to 10 * 180 / 30 = 60 and leave this point red.
  EXPECT_TRUE(near(renderer->pixelAt(22, 50), blue));  // the middle starts 10 in
  EXPECT_TRUE(near(renderer->pixelAt(100, 85), red));  // the top edge stretched along
  EXPECT_TRUE(near(renderer->pixelAt(185, 50), red));  // the right edge
  EXPECT_TRUE(near(renderer->pixelAt(177, 50), blue));

  auto program =
      std::make_shared<ShaderProgram>(ShaderProgram{"shader/gray.vsh", "shader/gray.fsh", false});
  // The program is made by hand and no shader file exists in this test, so the renderer has to
  // choose the effect from the program the state names.
  nine->setGLProgramState(ProgramState::create(program));
  render();
  auto px = renderer->pixelAt(100, 50);
  // Equal channels are the mark of grey; the check below that they are above 0 rules out a black
  // result.
  EXPECT_EQ(px.r, px.g);
  EXPECT_EQ(px.g, px.b);
  EXPECT_GT(px.b, 0);

  // An outline program with its line colour draws a frame of that colour around the node.
  auto advance = ProgramState::create(std::make_shared<ShaderProgram>(
      ShaderProgram{"shader/AdvanceShader.vsh", "shader/AdvanceShader.fsh", false}));
  advance->setUniformVec3("lineColor", 1, 0.834f, 0);
  nine->setGLProgramState(advance);
  render();
  // The node begins at x 10, so 8.5 lies outside it: the outline is drawn around the node and does
  // not cover its edge. Green is 0.834 * 255, about 213.
  EXPECT_TRUE(near(renderer->pixelAt(8.5f, 50), {255, 213, 0, 255}));
  // Blue again and not grey, so the new state replaced the earlier one.
  EXPECT_TRUE(near(renderer->pixelAt(100, 50), blue));
}

TEST_F(OffscreenRenderTest, AStretchedStandInKeepsOneCaptionAndItsFrame) {
  auto captioned = solid(30, 30, {0, 0, 200, 255});
  captioned->caption = "panel.png";
  auto nine = Scale9Sprite::createWithTexture(captioned);
  nine->setContentSize({180, 80});
  nine->setPosition(10, 10);
  scene().addChild(nine);
  NullRenderer null;
  null.renderFrame();
  // A nine-slice is drawn in several pieces, and a caption per piece would record more than one
  // text.
  ASSERT_EQ(null.texts.size(), 1u);
  EXPECT_EQ(null.texts[0].text, "panel.png");
  render();
  // The node's left edge is at x 10, so 10.5 is the centre of its first pixel column; at 12.5 the
  // fill has begun. The second sample sits at y 30, above the caption in the bottom left corner.
  EXPECT_FALSE(near(renderer->pixelAt(10.5f, 50), {0, 0, 200, 255}));  // the frame, one pixel
  EXPECT_TRUE(near(renderer->pixelAt(12.5f, 30), {0, 0, 200, 255}));
}

TEST_F(OffscreenRenderTest, NullRendererRecordsTextAndClips) {
  NullRenderer null;
  auto clip = ClippingRectangleNode::create({{0, 0}, {30, 30}});
  clip->setPosition(10, 10);
  scene().addChild(clip);
  auto label = Label::createWithSystemFont("你好", "", 20);
  clip->addChild(label);
  auto invisible = Label::createWithSystemFont("看不见", "", 20);
  invisible->setVisible(false);
  scene().addChild(invisible);
  null.renderFrame();
  // One text: the hidden label must not be recorded.
  ASSERT_EQ(null.texts.size(), 1u);
  EXPECT_EQ(null.texts[0].text, "你好");
  ASSERT_EQ(null.clips.size(), 1u);
  // Clips are recorded in world coordinates: the local origin (0, 0) moved by the node's position
  // (10, 10).
  EXPECT_EQ(null.clips[0], (Rect{{10, 10}, {30, 30}}));
  // Back at zero after the frame, so each clip that was opened was also closed; one left open
  // would cut off what is drawn later.
  EXPECT_EQ(null.clipDepth, 0);
}

TEST_F(OffscreenRenderTest, SkeletonsDrawAsTheirBoxWithTheAnimationName) {
  std::string error;
  auto data = SkeletonData::parse(skeleton_test::kDescriptor, 1, error);
  ASSERT_TRUE(data) << error;
  // The parsed data is copied into a shared const object, the form in which an animation takes it.
  auto hero = SkeletonAnimation::createWithData(std::make_shared<const SkeletonData>(*data));
  hero->setPosition(100, 0);
  hero->setAnchorPoint({0.5f, 0});
  scene().addChild(hero);
  hero->setAnimation(0, "idle", true);
  NullRenderer null;
  null.renderFrame();
  ASSERT_EQ(null.texts.size(), 1u);
  // The recorded text is the name of the running animation, which has to be set before the frame
  // is drawn.
  EXPECT_EQ(null.texts[0].text, "idle");
  renderer->renderFrame();
  // The 40 x 100 box stands from x 80 to 120; outside it the screen stays black.
  EXPECT_GT(renderer->pixelAt(100, 50).b, 60);
  EXPECT_EQ(renderer->pixelAt(60, 50).b, 0);
}

TEST_F(OffscreenRenderTest, TurnedAndMirroredNodesDrawThroughTheirTransform) {
  auto turned = Sprite::createWithTexture(solid(40, 40, {220, 0, 0, 255}));
  turned->setAnchorPoint({0.5f, 0.5f});
  turned->setPosition(50, 50);
  // The half diagonal is 20 * 1.414, about 28, so the turned square reaches y 78 where the upright
  // one ended at 70. The point (32, 32) is about 25 from the centre along the diagonal, beyond the
  // 20 to the turned side.
  turned->setRotation(45);
  scene().addChild(turned);
  auto mirrored = Sprite::createWithTexture(solid(40, 40, {0, 220, 0, 255}));
  mirrored->setAnchorPoint({0.5f, 0.5f});
  mirrored->setPosition(150, 50);
  // Mirroring works about the anchor, here the centre, so the sprite still covers x 130 to 170 and
  // does not flip over to one side.
  mirrored->setScaleX(-1);
  scene().addChild(mirrored);
  render();
  EXPECT_TRUE(near(renderer->pixelAt(50, 50), {220, 0, 0, 255}));
  EXPECT_TRUE(near(renderer->pixelAt(50, 75), {220, 0, 0, 255}));  // a corner now points up
  EXPECT_TRUE(near(renderer->pixelAt(32, 32), {0, 0, 0, 255}));    // the old corner is empty
  EXPECT_TRUE(near(renderer->pixelAt(150, 50), {0, 220, 0, 255}));
  EXPECT_TRUE(near(renderer->pixelAt(175, 50), {0, 0, 0, 255}));
}

TEST_F(OffscreenRenderTest, LabelAlignmentPlacesTheLinesInTheirBox) {
  NullRenderer null;
  auto label = Label::createWithSystemFont("提示", "", 20, {200, 100}, TextHAlignment::CENTER,
                                           TextVAlignment::CENTER);
  scene().addChild(label);
  // Width and line height are read from the laid out label, so the expected positions hold
  // whatever font is found.
  float w = label->getTextBlock().lines[0].width, h = label->getTextBlock().lineHeight;
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    float x, top;
  };
  // The box is 200 x 100 with its lower left corner at the origin, and top is the y of the upper
  // edge of the text. With w 40 and h 24, centring gives x 80 and top 62, and right with bottom
  // gives x 160 and top 24.
  const Case cases[] = {
      {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 100},
      {TextHAlignment::CENTER, TextVAlignment::CENTER, (200 - w) / 2, 50 + h / 2},
      {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 200 - w, h},
  };
  for (const auto& c : cases) {
    label->setAlignment(c.h, c.v);
    null.renderFrame();
    // One text in each round also shows that a frame clears what the frame before recorded.
    ASSERT_EQ(null.texts.size(), 1u);
    EXPECT_NEAR(null.texts[0].worldTopLeft.x, c.x, 0.01);
    EXPECT_NEAR(null.texts[0].worldTopLeft.y, c.top, 2);  // within the font's line spacing
  }
}

}  // namespace

TEST_F(OffscreenRenderTest, AStandInWritesItsNameSmallInTheBottomLeftCorner) {
  // A button-sized stand-in and a stretched one: both keep their middle free for a caption.
  auto plain = solid(200, 50, {0, 0, 200, 255});
  plain->caption = "menu_task1.png";
  auto sprite = Sprite::createWithTexture(plain);
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(0, 50);
  scene().addChild(sprite);
  auto stretched = solid(30, 30, {0, 0, 200, 255});
  stretched->caption = "topbarItem_bg.png";
  auto nine = Scale9Sprite::createWithTexture(stretched);
  nine->setContentSize({200, 50});
  scene().addChild(nine);
  render();

  for (float bottom : {0.f, 50.f}) {
    int written = 0, elsewhere = 0;
    // The half steps sample pixel centres, so a point does not fall on the border between two
    // pixels.
    for (float y = bottom + 0.5f; y < bottom + 50; y += 1) {
      for (float x = 0.5f; x < 200; x += 1) {
        // The wide tolerance passes over the fill; what remains is the frame or the writing.
        if (near(renderer->pixelAt(x, y), {0, 0, 200, 255}, 40)) continue;
        // The frame is one pixel wide on all four sides and would otherwise count as writing.
        bool frame = x < 1 || x > 199 || y < bottom + 1 || y > bottom + 49;
        if (frame) continue;
        // The name may take 120 pixels across and 18 up from the bottom edge. A longer caption or
        // a larger font would spill into elsewhere and fail the test.
        bool corner = x < 120 && y < bottom + 2 + 16;
        (corner ? written : elsewhere) += 1;
      }
    }
    EXPECT_GT(written, 10) << "the name at the bottom left, stand-in at y " << bottom;
    EXPECT_EQ(elsewhere, 0) << "nothing else written, stand-in at y " << bottom;
  }
}
