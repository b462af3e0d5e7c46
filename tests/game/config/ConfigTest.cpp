/*
 * Checks how service addresses are built from defaults and from named settings. Each test passes
 * applySettings a lookup function in place of the real environment, then reads the finished
 * addresses from the shared configuration, which is reset after every test so that overrides
 * cannot leak into the next one.
 */
#include <gtest/gtest.h>

#include <map>

#include "src/config/Config.h"

namespace {

class ConfigTest : public ::testing::Test {
 protected:
  void TearDown() override { vx::Config::reset(); }
};

TEST_F(ConfigTest, DefaultsEndWithASlash) {
  vx::config().applySettings([](const char*) -> const char* { return nullptr; });
  EXPECT_EQ(vx::config().server.url_uc, "http://127.0.0.1:20109/login/");
  EXPECT_EQ(vx::config().payRelease.url(), "http://127.0.0.1:8092/pay/");
}

TEST_F(ConfigTest, SettingsOverrideSchemeHostAndPort) {
  // Debug pay gets only a host, so it keeps port 8092. The release port "80x" is not a whole
  // number: 8092 stays and the setting's name is printed.
  std::map<std::string, std::string> env = {{"VX_UC_SCHEME", "https"},
                                            {"VX_UC_HOST", "uc.example.org"},
                                            {"VX_UC_PORT", "443"},
                                            {"VX_PAY_DEBUG_HOST", "pay-test.example.org"},
                                            {"VX_PAY_RELEASE_PORT", "80x"}};
  testing::internal::CaptureStdout();
  vx::config().applySettings([&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(vx::config().server.url_uc, "https://uc.example.org:443/login/");
  EXPECT_EQ(vx::config().payDebug.url(), "http://pay-test.example.org:8092/pay/");
  EXPECT_EQ(vx::config().payRelease.port, 8092);
  EXPECT_NE(out.find("VX_PAY_RELEASE_PORT"), std::string::npos);
}

}  // namespace
