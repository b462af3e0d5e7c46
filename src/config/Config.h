// vx.config: where the servers beside the game server live (the user centre and the two
// payment servers). Scheme, host and port of each are settings: compiled-in defaults that the
// environment may override at start-up (VX_UC_HOST, VX_PAY_RELEASE_PORT, ...).
#pragma once

#include <functional>
#include <string>

namespace vx {

struct ServerAddress {
  std::string scheme = "http";
  std::string host;
  int port = 0;
  std::string path = "/";

  // scheme://host:port/path, ending with "/" so that callers append an endpoint name.
  std::string url() const;
};

// The record callers read as vx.config.server.
struct ServerUrls {
  std::string url_uc;  // user-centre base: "versionNotice?channel=" and a code are appended
};

class Config {
 public:
  // Reads a setting by name; returns null when it is not set.
  using SettingLookup = std::function<const char*(const char*)>;

  static Config& getInstance();
  // Back to the compiled-in defaults.
  static void reset();

  // Applies the settings VX_UC_*, VX_PAY_RELEASE_* and VX_PAY_DEBUG_* (SCHEME, HOST, PORT),
  // read through `lookup` (the process environment when none is given). A port that is no
  // whole number in 1..65535 is reported and the default kept.
  void applySettings(const SettingLookup& lookup = nullptr);

  ServerAddress userCentre{"http", "127.0.0.1", 20109, "/login/"};
  ServerAddress payRelease{"http", "127.0.0.1", 8092, "/pay/"};
  ServerAddress payDebug{"http", "127.0.0.1", 8092, "/pay/"};

  ServerUrls server{userCentre.url()};
};

inline Config& config() {
  return Config::getInstance();
}

}  // namespace vx
