// The vxclient command line: --headless, --frames N, --res DIR, --screenshot FILE and
// --logout-after-login, read into AppOptions.
// Header-only so the process entry and its tests share one reading.
#pragma once

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vxapp {

struct AppOptions {
  // No window (the renderer of a later stage honours it).
  bool headless = false;
  // Run this many frames of 1/60 s, then exit; without it run until interrupted.
  std::optional<std::int64_t> frames;
  // The resource root handed to the platform layer; empty for the default one.
  std::string resRoot;
  // A PNG of the last frame (of the first second when no frame count is given); "" = none.
  std::string screenshot;
  // Once the login lands on the main city, the account logs out through the native side (the
  // desktop stand-in) back to the login screen: a scripted run of the logout.
  bool logoutAfterLogin = false;
};

// Reads the arguments after the program name; on a bad one gives nothing and says why.
inline std::optional<AppOptions> parseOptions(const std::vector<std::string_view>& args,
                                              std::string& error) {
  AppOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--logout-after-login") {
      options.logoutAfterLogin = true;
    } else if (arg == "--frames") {
      auto v = value();
      std::int64_t n = -1;
      if (v) {
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        if (ec != std::errc() || end != v->data() + v->size()) n = -1;
      }
      if (n < 0) {
        error = "--frames needs a whole number of frames, 0 or more";
        return std::nullopt;
      }
      options.frames = n;
    } else if (arg == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      options.screenshot = std::string(*v);
    } else if (arg == "--res") {
      auto v = value();
      if (!v || v->empty()) {
        error = "--res needs a directory";
        return std::nullopt;
      }
      options.resRoot = std::string(*v);
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace vxapp
