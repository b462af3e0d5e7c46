/*
 * Checks the progress timer at three levels: the stored percentage, the part of the image that
 * percentage selects, and the pixels that reach the screen. The actions that animate the
 * percentage are stepped frame by frame in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ProgressTo.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// A texture made in memory, without a file; its near-white colour is what the pixel test looks
// for.
TexturePtr solid(int w, int h) {
  auto t = std::make_shared<Texture>();
  t->path = "test/bar.png";
  t->width = w, t->height = h, t->placeholder = true, t->colour = {250, 250, 250, 255};
  return t;
}

class ProgressTimerTest : public vxtest::EngineTest {};

TEST_F(ProgressTimerTest, PercentageIsClamped) {
  auto p = ProgressTimer::create(Sprite::createWithTexture(solid(100, 10)));
  EXPECT_EQ(p->getContentSize(), (Size{100, 10}));
  // NaN has to be caught as well, since it compares false with any limit; it ends as a full bar.
  const std::pair<float, float> cases[] = {{50, 50}, {-5, 0}, {130, 100}, {NAN, 100}};
  for (auto [in, out] : cases) {
    p->setPercentage(in);
    EXPECT_FLOAT_EQ(p->getPercentage(), out) << in;
  }
}

TEST_F(ProgressTimerTest, BarRegionFollowsMidpointAndRate) {
  auto p = ProgressTimer::create(Sprite::createWithTexture(solid(100, 10)));
  p->setPercentage(25);
  EXPECT_EQ(p->barRegion(), (Rect{{0, 0}, {0.25f, 1}}));  // from the left by default
  // The region grows out of the midpoint: at x = 1 a quarter starts at 1 - 0.25 = 0.75.
  p->setMidpoint({1, 0.5f});
  EXPECT_EQ(p->barRegion(), (Rect{{0.75f, 0}, {0.25f, 1}}));  // from the right
  p->setMidpoint({0.5f, 0});
  // A rate of 0 keeps the whole width, and the rate of 1 lets the height follow the percentage.
  p->setBarChangeRate({0, 1});
  EXPECT_EQ(p->barRegion(), (Rect{{0, 0}, {1, 0.25f}}));  // upwards
}

TEST_F(ProgressTimerTest, ProgressToMovesFromWhereItStands) {
  auto p = ProgressTimer::create(Sprite::createWithTexture(solid(100, 10)));
  scene().addChild(p);
  p->setPercentage(20);
  p->runAction(ProgressTo::create(1.0, 70));
  stepFrames(1);  // the action starts in the next frame
  stepSeconds(0.5);
  // Halfway from 20 to 70 is 45; the tolerance allows for the frame in which the action started.
  EXPECT_NEAR(p->getPercentage(), 45, 2);
  stepSeconds(1);
  EXPECT_FLOAT_EQ(p->getPercentage(), 70);
  // This action brings its own start value, so the 70 reached before does not matter.
  p->runAction(ProgressFromTo::create(0.5, 100, 0));
  stepSeconds(1);
  EXPECT_FLOAT_EQ(p->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, DrawsOnlyTheShownPart) {
  auto r = SdlRenderer::createOffscreen({100, 100});
  ASSERT_TRUE(r);
  auto bar = ProgressTimer::create(Sprite::createWithTexture(solid(100, 20)));
  bar->setPercentage(50);
  bar->setPosition(0, 80);
  scene().addChild(bar);
  auto radial = ProgressTimer::create(Sprite::createWithTexture(solid(60, 60)));
  radial->setType(ProgressTimer::Type::RADIAL);
  radial->setMidpoint({0.5f, 0.5f});
  radial->setPercentage(25);  // the top-right quarter
  radial->setPosition(20, 10);
  scene().addChild(radial);
  r->renderFrame();
  // The bar fills x 0 to 50 at y 80 to 100. The radial covers x 20 to 80 and y 10 to 70, so its
  // centre is (50, 40) and the three probes below lie around that point.
  auto lit = [&](float x, float y) { return r->pixelAt(x, y).r > 200; };
  EXPECT_TRUE(lit(25, 90));
  EXPECT_FALSE(lit(75, 90));
  EXPECT_TRUE(lit(60, 50));   // top right of the radial
  EXPECT_FALSE(lit(40, 50));  // top left
  EXPECT_FALSE(lit(60, 30));  // bottom right
}

}  // namespace
