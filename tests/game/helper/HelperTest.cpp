/*
 * Pins the text, timing, path and memory helpers by comparing their results with fixed values. The
 * formatting tests are plain calls that share no state. The memory test works through the
 * FileUtils and TextureCache singletons: it needs a resource root before an image can load, and it
 * resets both at its end so that its root and images do not reach later tests.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "src/helper/Helper.h"
#include "tests/support/TempDir.h"

namespace {

using engine::json::Value;

TEST(Helper, HugeNumberShortensAboveItsLimit) {
  struct Case {
    Value number;
    double limit;
    const char* text;
  };
  // A number equal to the limit is still written in full; only a larger one is shortened. The
  // remainder is dropped, not rounded: 12345 / 10000 gives 1万, and 250000000 / 100000000 gives 2亿.
  // Empty text and a null value count as 0.
  const Case cases[] = {
      {999999, 1000000, "999999"}, {1000000, 1000000, "1000000"},
      {1234567, 1000000, "123万"}, {"1234567", 1000000, "123万"},
      {12345, 10000, "1万"},       {250000000.0, 1000000, "2亿"},
      {"", 1000000, "0"},          {Value(), 1000000, "0"},
      {12.5, 1000000, "12.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getHugeNumberWithLongNumber(c.number, c.limit), c.text) << c.number.dump();
  }
}

TEST(Helper, CountdownText) {
  EXPECT_EQ(getCdStringWithNumber(0, {":"}), "00:00:00");
  EXPECT_EQ(getCdStringWithNumber(3725, {":"}), "01:02:05");
  EXPECT_EQ(getCdStringWithNumber(59.9, {":"}), "00:00:59");
  // Hours do not wrap into days, so 360000 seconds stay 100 hours.
  EXPECT_EQ(getCdStringWithNumber(100 * 3600, {":"}), "100:00:00");
  EXPECT_EQ(getCdStringWithNumber(-5, {":"}), "00:00:00");
}

TEST(Helper, DynamicTimeUsesTheDistanceWithoutItsSign) {
  EXPECT_DOUBLE_EQ(getDynamicTime(800, 400), 2.0);
  EXPECT_DOUBLE_EQ(getDynamicTime(-800, 400), 2.0);
  EXPECT_DOUBLE_EQ(getDynamicTime(800, 0), 0.0);
}

TEST(Helper, VoiceClipPathUsesTheZeroPaddedHeroId) {
  EXPECT_EQ(getHeroDubEffectNamePath(7, "idle"), "res/sound/dub/007_idle.mp3");
  EXPECT_EQ(getHeroDubEffectNamePath(1001, "atk0"), "res/sound/dub/1001_atk0.mp3");
}

TEST(Helper, CollectMemoryDropsOnlyUnusedImages) {
  vxtest::TempDir root;
  root.write("placeholders.json",
             R"({"images": {"res/ui/a.png": [4, 4], "res/ui/b.png": [4, 4]}})");
  ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(root.path()));
  auto& cache = engine::TextureCache::getInstance();
  auto kept = cache.addImage("res/ui/a.png");
  ASSERT_TRUE(kept);
  // The returned pointer is dropped at once, so nothing in this test holds b.png, while kept still
  // holds a.png.
  ASSERT_TRUE(cache.addImage("res/ui/b.png"));
  helper::collectMemory(true);
  EXPECT_TRUE(cache.hasTexture("res/ui/a.png"));
  EXPECT_FALSE(cache.hasTexture("res/ui/b.png"));
  engine::TextureCache::reset();
  engine::FileUtils::reset();
}

}  // namespace
