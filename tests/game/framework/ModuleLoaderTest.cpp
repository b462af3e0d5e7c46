/*
 * Exercises the loader that maps a path to a factory and hands out one shared module per path. The
 * fixture registers a counting module before a test and resets the loader afterwards, because the
 * loader is a singleton and would carry its modules into the next test.
 */
#include <gtest/gtest.h>

#include "src/framework/ModuleLoader.h"

namespace {

struct CountingModule : ModuleClass {
  static inline int made = 0;
  int cooldown = 0;  // class-level state a screen keeps between openings
  CountingModule() { ++made; }
};

struct OtherModule : ModuleClass {};

class ModuleLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is static, so it must be zeroed by hand.
    CountingModule::made = 0;
    loader().registerModule("src/layer/test/CountingModule",
                            [] { return std::make_shared<CountingModule>(); });
  }
  void TearDown() override { ModuleLoader::reset(); }
  ModuleLoader& loader() { return ModuleLoader::getInstance(); }
};

TEST_F(ModuleLoaderTest, SecondLoadGivesTheSameModule) {
  // Registering does not build the module; the first request does.
  EXPECT_FALSE(loader().isLoaded("src/layer/test/CountingModule"));
  auto first = requireModule<CountingModule>("src/layer/test/CountingModule");
  ASSERT_TRUE(first);
  first->cooldown = 30;
  auto second = requireModule<CountingModule>("src/layer/test/CountingModule");
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->cooldown, 30);
  EXPECT_EQ(CountingModule::made, 1);
}

TEST_F(ModuleLoaderTest, UnknownPathOrWrongClassGivesNothing) {
  testing::internal::CaptureStdout();
  EXPECT_FALSE(requireModule<CountingModule>("src/layer/../../etc/passwd"));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("no module"), std::string::npos);
  // The path is registered, but its module is not an OtherModule.
  EXPECT_FALSE(requireModule<OtherModule>("src/layer/test/CountingModule"));
  loader().registerModule("src/layer/test/Empty", [] { return nullptr; });
  testing::internal::CaptureStdout();
  EXPECT_FALSE(loader().load("src/layer/test/Empty"));
  testing::internal::GetCapturedStdout();
  // A factory that returns null leaves its path unloaded.
  EXPECT_FALSE(loader().isLoaded("src/layer/test/Empty"));
}

}  // namespace
