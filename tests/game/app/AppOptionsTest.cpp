/*
 * Checks how the client's command line is parsed: accepted arguments come back as an optional
 * holding the options, refused ones as an empty optional with a message in the caller's error
 * string.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

TEST(AppOptions, ReadsEveryOption) {
  std::string error;
  auto o = vxapp::parseOptions({"--headless", "--frames", "120", "--res", "/tmp/res"}, error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->resRoot, "/tmp/res");

  // No arguments at all is a valid command line, and the frame count then stays unset rather than
  // zero.
  auto defaults = vxapp::parseOptions({}, error);
  ASSERT_TRUE(defaults.has_value());
  EXPECT_FALSE(defaults->headless);
  EXPECT_FALSE(defaults->frames.has_value());
  EXPECT_TRUE(defaults->resRoot.empty());  // the platform's default root applies
  EXPECT_FALSE(defaults->logoutAfterLogin);
  EXPECT_TRUE(vxapp::parseOptions({"--logout-after-login"}, error)->logoutAfterLogin);
}

TEST(AppOptions, RefusesBadArguments) {
  // A value missing at the end, a negative count, trailing letters after digits and an unknown
  // option.
  for (std::vector<std::string_view> args : std::vector<std::vector<std::string_view>>{
           {"--frames"}, {"--frames", "-1"}, {"--frames", "12x"}, {"--res"}, {"--fast"}}) {
    // Declared per case, so a message left by an earlier refusal can't satisfy the check.
    std::string error;
    EXPECT_FALSE(vxapp::parseOptions(args, error).has_value()) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

TEST(AppOptions, ScreenshotNeedsAFile) {
  std::string error;
  auto o = vxapp::parseOptions({"--screenshot", "out/a.png"}, error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_EQ(o->screenshot, "out/a.png");
  EXPECT_FALSE(vxapp::parseOptions({"--screenshot"}, error).has_value());
}
