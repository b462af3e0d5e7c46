#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/ClippingRectangleNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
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
  big->setPosition(-20, -20);
  clip->addChild(big);

  render();
  EXPECT_TRUE(near(renderer->pixelAt(40, 50), {220, 0, 0, 255}));
  EXPECT_TRUE(near(renderer->pixelAt(5, 5), {0, 0, 80, 255}));
  EXPECT_TRUE(near(renderer->pixelAt(160, 70), {0, 220, 0, 255}));  // inside the clip
  EXPECT_TRUE(near(renderer->pixelAt(145, 70), {0, 0, 80, 255}));   // clipped away on the left
  EXPECT_TRUE(near(renderer->pixelAt(160, 85), {0, 0, 80, 255}));   // clipped away above
  int white = 0;
  for (float x = 110; x < 110 + label->getContentSize().width; x += 1) {
    if (near(renderer->pixelAt(x, 10 + label->getContentSize().height / 2), {255, 255, 255, 255}))
      ++white;
  }
  EXPECT_GT(white, 20);

  vxtest::TempDir tmp;
  auto png = tmp.path() / "shot.png";
  ASSERT_TRUE(renderer->savePng(png));
  ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(tmp.path()));
  auto back = TextureCache::getInstance().addImage("shot.png");  // the file, decoded again
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 200);
  auto at = [&](int x, int yTop) {
    const auto* p = &back->pixels[(yTop * back->width + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(near(at(40, 50), {220, 0, 0, 255}));
}

TEST_F(OffscreenRenderTest, OpacityCascadesAndAdditiveBlending) {
  scene().addChild(LayerColor::create({100, 0, 0, 255}, 200, 100));
  auto parent = Node::create();
  parent->setCascadeOpacityEnabled(true);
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
  EXPECT_TRUE(near(renderer->pixelAt(125, 25), {100, 0, 100, 255}));
}

TEST_F(OffscreenRenderTest, NineSliceKeepsItsCornersAndGreyProgramGreys) {
  // 30 x 30 image: the middle third is the stretched part.
  auto tex = solid(30, 30, {0, 0, 200, 255});
  auto nine = Scale9Sprite::createWithTexture(tex, {{10, 10}, {10, 10}});
  nine->setContentSize({180, 80});
  nine->setPosition(10, 10);
  scene().addChild(nine);
  render();
  EXPECT_TRUE(near(renderer->pixelAt(100, 50), {0, 0, 200, 255}));
  EXPECT_TRUE(near(renderer->pixelAt(188, 88), {0, 0, 200, 255}));
  // The stand-in's one-pixel frame stays one pixel at the corner (not stretched).
  EXPECT_FALSE(near(renderer->pixelAt(10.5f, 50), {0, 0, 200, 255}));
  EXPECT_TRUE(near(renderer->pixelAt(12.5f, 50), {0, 0, 200, 255}));

  auto program = std::make_shared<ShaderProgram>(
      ShaderProgram{"shader/gray.vsh", "shader/gray.fsh", false});
  nine->setProgramState(ProgramState::create(program));
  render();
  auto px = renderer->pixelAt(100, 50);
  EXPECT_EQ(px.r, px.g);
  EXPECT_EQ(px.g, px.b);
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
  ASSERT_EQ(null.texts.size(), 1u);
  EXPECT_EQ(null.texts[0].text, "你好");
  ASSERT_EQ(null.clips.size(), 1u);
  EXPECT_EQ(null.clips[0], (Rect{{10, 10}, {30, 30}}));
  EXPECT_EQ(null.clipDepth, 0);
}

}  // namespace
