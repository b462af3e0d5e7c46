/*
 * Checks that a descriptor is read once and then shared per scale, and that a file which cannot be
 * used gives an empty skeleton and a message instead of a failure. Tests write files under a
 * temporary resource root, load them through the one shared cache, and compare pointers to tell a
 * cached entry from a new one. Cache and root are process-wide, so they are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonCache.h"
#include "tests/engine/skeleton/SkeletonTestData.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SkeletonCache;

// The folder member is built before the constructor body uses its path and destroyed after the
// destructor body, so the root never points at a folder already gone.
class SkeletonCacheTest : public ::testing::Test {
 protected:
  SkeletonCacheTest() {
    engine::FileUtils::getInstance().setResourceRoot(dir.path());
    SkeletonCache::reset();
  }
  ~SkeletonCacheTest() override {
    SkeletonCache::reset();
    engine::FileUtils::reset();
  }

  vxtest::TempDir dir;
};

TEST_F(SkeletonCacheTest, LoadsOnceUnderTheResourceRootAndSharesPerScale) {
  dir.write("spine/unit.json", skeleton_test::kDescriptor);
  dir.write("spine/unit.atlas", "");
  auto& cache = SkeletonCache::getInstance();
  auto a = cache.load("res/spine/unit.json", "res/spine/unit.atlas", 1);
  EXPECT_EQ(a->path(), "res/spine/unit.json");
  EXPECT_TRUE(a->findAnimation("atk"));
  // The path with and without "res/" leads to the same entry, shown by the equal pointers.
  EXPECT_EQ(cache.load("spine/unit.json", "spine/unit.atlas", 1), a);
  auto half = cache.load("res/spine/unit.json", "", 0.5f);
  EXPECT_NE(half, a);
  EXPECT_FLOAT_EQ(half->bounds().width, 20);

  // A dropped descriptor is read again from its file.
  dir.write("spine/unit.json", R"({"animations": {"other": {"duration": 1}}})");
  // The rewritten file is not noticed while the entry is kept. The atlas name differs from the
  // first load too, so it does not tell entries apart.
  EXPECT_EQ(cache.load("res/spine/unit.json", "", 1), a);
  cache.remove("res/spine/unit.json");
  // remove takes the path alone and drops the entries of all its scales, so the one at 0.5 is gone
  // as well.
  EXPECT_FALSE(cache.contains("res/spine/unit.json", 0.5f));
  EXPECT_TRUE(cache.load("res/spine/unit.json", "", 1)->findAnimation("other"));

  // A new scale of a descriptor already read takes the text read, not the file as it is now.
  std::ofstream(dir.path() / "spine/unit.json") << skeleton_test::kDescriptor;
  EXPECT_FALSE(cache.load("res/spine/unit.json", "", 2)->findAnimation("atk"));
  EXPECT_TRUE(cache.load("res/spine/unit.json", "", 2)->findAnimation("other"));
}

TEST_F(SkeletonCacheTest, MissingMalformedOrRefusedFilesGiveAnEmptySkeleton) {
  dir.write("spine/bad.json", R"({"animations": {"atk": {"duration": "long"}}})");
  // A valid descriptor placed beside the root, so a refusal can come from where it lies and not
  // from what it holds. It is tried through ".." and by its full path.
  const std::string outside =
      dir.write("../vx_outside_root.json", skeleton_test::kDescriptor).string();
  auto& cache = SkeletonCache::getInstance();
  for (std::string path : {"res/spine/none.json", "res/spine/bad.json",
                           "res/../vx_outside_root.json", outside.c_str()}) {
    testing::internal::CaptureStdout();
    auto d = cache.load(path, "", 1);
    std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->animations().empty()) << path;
    EXPECT_TRUE(d->slots().empty()) << path;
    EXPECT_NE(printed.find(path), std::string::npos) << printed;
    // Reported once: the empty stand-in is kept like any other entry.
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache.load(path, "", 1), d);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  // The file lies outside the temporary folder, so it is deleted by hand.
  std::filesystem::remove(outside);
}

// Uses no fixture, so it resets the shared root and cache itself at both ends. Empty output means
// that loading had nothing to complain about.
TEST(ShippedSkeletons, SamplesLoadFromTheSourceResources) {
  engine::FileUtils::reset();
  ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(engine::FileUtils::sourceResourceRoot()));
  SkeletonCache::reset();
  struct Case {
    const char* path;
    const char* animation;
  } cases[] = {{"res/spine/sample.json", "atk0"}, {"res/effect/sample/burst.json", "animation"}};
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    auto d = SkeletonCache::getInstance().load(c.path, "", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.path;
    EXPECT_TRUE(d->findAnimation(c.animation)) << c.path;
  }
  SkeletonCache::reset();
  engine::FileUtils::reset();
}

}  // namespace
