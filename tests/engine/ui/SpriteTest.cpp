#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// A resource root with one listed stand-in (ui/box.png, 64 x 32) and nothing else.
class SpriteTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tmp.write("res/placeholders.json", R"({"images": {"res/ui/box.png": [64, 32],
                                                     "res/ui/other.png": [10, 20],
                                                     "res/ui/ring.png": [40, 40, "outline"]}})");
    ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(tmp.path() / "res"));
    TextureCache::reset();
    SpriteFrameCache::reset();
  }
  void TearDown() override {
    TextureCache::reset();
    SpriteFrameCache::reset();
    FileUtils::reset();
    EngineTest::TearDown();
  }
  vxtest::TempDir tmp;
};

TEST_F(SpriteTest, FromFileStandInOrNothing) {
  auto s = Sprite::create("res/ui/box.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getContentSize(), (Size{64, 32}));
  EXPECT_TRUE(s->getTexture()->placeholder);
  // A path that is neither a file nor listed gives no sprite at all, unlike create() without a
  // path, which gives an empty one.
  EXPECT_EQ(Sprite::create("res/ui/absent.png"), nullptr);
  auto empty = Sprite::create();
  EXPECT_EQ(empty->getTexture(), nullptr);
  EXPECT_EQ(empty->getContentSize(), (Size{0, 0}));
  NullRenderer r;
  scene().addChild(empty);
  r.renderFrame();
  EXPECT_TRUE(r.meshes.empty());  // the empty sprite draws nothing
}

TEST_F(SpriteTest, TransparentAreaAndTextureRectangle) {
  // A rectangle without a texture still gives the node its size.
  auto area = Sprite::createWithTexture(nullptr, {{0, 0}, {856, 415}});
  EXPECT_EQ(area->getContentSize(), (Size{856, 415}));
  auto part = Sprite::createWithTexture(TextureCache::getInstance().addImage("ui/box.png"),
                                        {{16, 0}, {32, 16}});
  EXPECT_EQ(part->getContentSize(), (Size{32, 16}));
  scene().addChild(area);
  scene().addChild(part);
  NullRenderer r;
  r.renderFrame();
  ASSERT_EQ(r.meshes.size(), 1u);  // the area is invisible
  // The rectangle's corners in texture space: u from 0.25 to 0.75, v from 0 to 0.5.
  const auto& v = r.meshes[0].vertices;
  // Vertex 0 is the bottom-left corner and vertex 2 the top-right. v runs down from the image's
  // top, so the lower edge has the larger value: 16 / 32 = 0.5.
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);
  EXPECT_FLOAT_EQ(v[0].v, 0.5f);
  EXPECT_FLOAT_EQ(v[2].u, 0.75f);
  EXPECT_FLOAT_EQ(v[2].v, 0.f);
}

TEST_F(SpriteTest, ReplacingTheTextureAndMirroring) {
  auto s = Sprite::create("ui/box.png");
  // A failed change reports false and leaves both texture and size alone.
  EXPECT_FALSE(s->setTexture("ui/absent.png"));
  EXPECT_EQ(s->getContentSize(), (Size{64, 32}));  // kept
  EXPECT_TRUE(s->setTexture("ui/other.png"));
  EXPECT_EQ(s->getContentSize(), (Size{10, 20}));
  s->setFlippedX(true);
  scene().addChild(s);
  NullRenderer r;
  r.renderFrame();
  const auto& v = r.meshes.at(0).vertices;
  EXPECT_GT(v[0].u, v[1].u);  // the left corner shows the right edge of the image
}

TEST_F(SpriteTest, SpriteFramesTrimmedAndRotated) {
  auto frame = std::make_shared<SpriteFrame>();
  frame->texture = TextureCache::getInstance().addImage("ui/box.png");
  // Width and height are given as shown, upright; because the frame is rotated, it takes up 32 x
  // 16 in the texture.
  frame->x = 0, frame->y = 0, frame->width = 16, frame->height = 32;
  frame->rotated = true;  // stored as 32 x 16 at the top left
  frame->originalWidth = 20, frame->originalHeight = 40;
  SpriteFrameCache::getInstance().addSpriteFrame(frame, "hero_1");
  auto s = Sprite::createWithSpriteFrameName("hero_1");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getContentSize(), (Size{20, 40}));  // the untrimmed size
  // The trimmed image sits in the middle of the original size: (20 - 16) / 2 = 2 and (40 - 32) / 2
  // = 4.
  EXPECT_EQ(s->imageRect(), (Rect{{2, 4}, {16, 32}}));
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nosuch"), nullptr);
  EXPECT_FALSE(s->setSpriteFrame("nosuch"));
  // Shown top-left is stored top-right: u at 32/64, v at 0.
  Vec2 tl = s->uvAt(0, 1);
  EXPECT_FLOAT_EQ(tl.x, 0.5f);
  EXPECT_FLOAT_EQ(tl.y, 0.f);
}

TEST_F(SpriteTest, AFrameAnimationShowsItsFramesOnTheSprite) {
  auto s = Sprite::create();
  scene().addChild(s);
  s->runAction(
      Animate::create(Animation{{"res/ui/box.png", "res/ui/other.png"}, 0.5, FrameSource::File}));
  // The first image appears once the action has been stepped, not when it is started.
  stepFrames(1);
  EXPECT_EQ(s->getContentSize(), (Size{64, 32}));
  // Another half second carries the animation past the first image's turn.
  stepSeconds(0.5);
  EXPECT_EQ(s->getContentSize(), (Size{10, 20}));

  auto frame = std::make_shared<SpriteFrame>(
      SpriteFrame{.texture = TextureCache::getInstance().addImage("res/ui/box.png"),
                  .width = 16,
                  .height = 8,
                  .originalWidth = 16,
                  .originalHeight = 8});
  // With this frame source the names are looked up in the frame cache, so the frame must be added
  // before the animation runs.
  SpriteFrameCache::getInstance().addSpriteFrame(frame, "f1.png");
  s->runAction(Animate::create(Animation{{"f1.png"}, 0.5, FrameSource::SpriteFrame}));
  stepFrames(1);
  EXPECT_EQ(s->getContentSize(), (Size{16, 8}));
}

// A ring's stand-in is its outline: the icon under it stays in view, the edge shows the tint.
TEST_F(SpriteTest, AnOutlineStandInShowsWhatLiesUnderIt) {
  auto r = SdlRenderer::createOffscreen({100, 100});
  ASSERT_TRUE(r);
  auto icon = Sprite::create("ui/box.png");
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setPosition(50, 50);
  scene().addChild(icon);
  auto ring = Sprite::create("ui/ring.png");
  ring->setAnchorPoint({0.5f, 0.5f});
  ring->setPosition(50, 50);
  // The higher order draws the ring after the icon.
  scene().addChild(ring, 1);
  r->renderFrame();
  auto box = icon->getTexture()->colour;
  auto tint = ring->getTexture()->colour;
  Color4B middle = r->pixelAt(50, 50);
  EXPECT_NEAR(middle.r, box[0], 2) << "the icon shows through the ring";
  EXPECT_NEAR(middle.g, box[1], 2);
  // The ring spans 30 to 70, so this point is just inside its left edge. The icon spans 18 to 82
  // and lies under it here too, so the tint has to cover the icon.
  Color4B edge = r->pixelAt(31, 50);
  EXPECT_NEAR(edge.r, tint[0], 2);
  EXPECT_NEAR(edge.g, tint[1], 2);
}

// The shipped stand-ins of what is laid over an icon (the login days' light, the daily recharge
// sparkle, the ten-draw card effects, the worn equipment's aura) leave the icon's middle as it
// is, so a player reads the icon under them.
TEST_F(SpriteTest, TheShippedLightsSparklesAndCardEffectsLeaveTheIconUnderThem) {
  // Replaces the fixture's temporary root for this test; TearDown resets it. Textures cached under
  // the old root have to go as well.
  ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(FileUtils::sourceResourceRoot()));
  TextureCache::reset();
  // The fixture does not clear the skeleton cache, so this test does it before and after its work.
  SkeletonCache::reset();
  auto r = SdlRenderer::createOffscreen({240, 240});
  ASSERT_TRUE(r);
  const char* decorations[] = {
      "res/effect/logindaily_effect/1.png",     "res/vip/effect/effect1.png",
      "res/effect/exchange_effect/tubiao",      "res/effect/exchange_effect/teshu",
      "res/effect/exchange_effect/kuang",       "res/effect/exchange_effect/gxhd",
      "res/plugin/hero/equipSpine/zbg",
  };
  const Color4B iconColour{200, 40, 40, 255};
  for (const std::string path : decorations) {
    SCOPED_TRACE(path);
    // Each decoration is drawn alone over a fresh icon, so an earlier one cannot affect the pixel.
    scene().removeAllChildren();
    auto icon = LayerColor::create(iconColour, 24, 24);
    // 24 x 24 from (108, 108) puts the icon's centre at (120, 120), where the decoration is
    // centred and the pixel is read.
    icon->setPosition(108, 108);
    scene().addChild(icon);
    std::shared_ptr<Node> over;
    if (path.ends_with(".png")) {
      ASSERT_TRUE(TextureCache::getInstance().addImage(path)) << "shipped";
      over = Sprite::create(path);
    } else {
      auto skeleton = SkeletonAnimation::create(path + ".json", path + ".atlas", 1);
      // A width above zero shows that the skeleton's data was found; with nothing loaded, the
      // pixel check would pass without proving anything.
      ASSERT_GT(skeleton->getContentSize().width, 0) << "shipped";
      // No time is stepped afterwards, so the pixel is read at the start of the animation.
      skeleton->setAnimation(0, "animation", true);
      over = skeleton;
    }
    over->setAnchorPoint({0.5f, 0.5f});
    over->setPosition(120, 120);
    scene().addChild(over, 1);
    r->renderFrame();
    const Color4B middle = r->pixelAt(120, 120);
    // The tolerance is for rounding in blending; a visible layer over the icon would shift the
    // colour further.
    EXPECT_NEAR(middle.r, iconColour.r, 2);
    EXPECT_NEAR(middle.g, iconColour.g, 2);
    EXPECT_NEAR(middle.b, iconColour.b, 2);
  }
  SkeletonCache::reset();
}

TEST_F(SpriteTest, AStandInShowsItsTintAndCaption) {
  auto r = SdlRenderer::createOffscreen({200, 100});
  ASSERT_TRUE(r);
  auto s = Sprite::create("ui/box.png");
  s->setScale(3);
  s->setPosition(4, 2);
  scene().addChild(s);
  r->renderFrame();
  auto tint = s->getTexture()->colour;
  Color4B corner = r->pixelAt(190, 90);
  EXPECT_NEAR(corner.r, tint[0], 2);
  EXPECT_NEAR(corner.g, tint[1], 2);
  // The white caption "box.png", small along the bottom-left corner and far lighter than the
  // tint; the middle stays free for what a screen writes over the stand-in.
  int light = std::min({tint[0], tint[1], tint[2]}) + 60;
  // Counts the pixels in one row across the sprite whose darkest channel is above the limit.
  // Testing the darkest channel finds whitish pixels and passes over a tint that is strong in one
  // channel only.
  auto brightAlong = [&](float y) {
    int bright = 0;
    for (float x = 4; x < 196; x += 1) {
      auto p = r->pixelAt(x, y);
      if (std::min({p.r, p.g, p.b}) > light) ++bright;
    }
    return bright;
  };
  // Six image units above the bottom edge, scaled by 3, is y = 20, a row through the caption.
  EXPECT_GT(brightAlong(2 + 3 * 6), 5);
  // Half of the scaled height of 96 is 48, so this row runs through the middle.
  EXPECT_EQ(brightAlong(2 + 48), 0);
}

}  // namespace
