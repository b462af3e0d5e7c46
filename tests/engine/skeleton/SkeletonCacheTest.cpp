#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/skeleton/SkeletonCache.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

namespace fs = std::filesystem;
using engine::SkeletonCache;

class SkeletonCacheTest : public ::testing::Test {
 protected:
  SkeletonCacheTest() {
    dir = fs::temp_directory_path() /
          ("vx_skeleton_cache_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir);
    SkeletonCache::getInstance().reset();
  }
  ~SkeletonCacheTest() override {
    SkeletonCache::getInstance().reset();
    fs::remove_all(dir);
  }

  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }

  fs::path dir;
};

TEST_F(SkeletonCacheTest, LoadsOnceAndSharesPerScale) {
  std::string json = write("unit.json", skeleton_test::kDescriptor);
  std::string atlas = write("unit.atlas", "");
  auto& cache = SkeletonCache::getInstance();
  auto a = cache.load(json, atlas, 1);
  EXPECT_EQ(a->path(), json);
  EXPECT_TRUE(a->findAnimation("atk"));
  EXPECT_EQ(cache.load(json, atlas, 1), a);
  auto half = cache.load(json, atlas, 0.5f);
  EXPECT_NE(half, a);
  EXPECT_FLOAT_EQ(half->bounds().width, 20);

  // A dropped entry is read again from the file.
  write("unit.json", R"({"animations": {"other": {"duration": 1}}})");
  EXPECT_EQ(cache.load(json, atlas, 1), a);
  cache.remove(json);
  EXPECT_FALSE(cache.contains(json, 0.5f));
  EXPECT_TRUE(cache.load(json, atlas, 1)->findAnimation("other"));
}

TEST_F(SkeletonCacheTest, MissingOrMalformedFilesGiveAnEmptySkeleton) {
  auto& cache = SkeletonCache::getInstance();
  std::string missing = (dir / "none.json").string();
  std::string bad = write("bad.json", R"({"animations": {"atk": {"duration": "long"}}})");
  for (const std::string& path : {missing, bad}) {
    testing::internal::CaptureStdout();
    auto d = cache.load(path, "", 1);
    std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->animations().empty());
    EXPECT_TRUE(d->slots().empty());
    EXPECT_NE(printed.find(path), std::string::npos) << printed;
    // Reported once: the empty stand-in is kept like any other entry.
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache.load(path, "", 1), d);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}

}  // namespace
