// vx.config: where the servers beside the game server live (the user centre and the two
// payment servers), and the game servers a draw reply may move the player to. Scheme, host and
// port of each are settings: compiled-in defaults that the environment may override at start-up
// (VX_UC_HOST, VX_PAY_RELEASE_PORT, VX_GAME_SERVER_ALLOW, ...).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  static constexpr const char* kGameServerAllowSetting = "VX_GAME_SERVER_ALLOW";

  // Applies the settings VX_UC_*, VX_PAY_RELEASE_* and VX_PAY_DEBUG_* (SCHEME, HOST, PORT),
  // read through `lookup` (the process environment when none is given). A port that is no
  // whole number in 1..65535 is reported and the default kept. VX_GAME_SERVER_ALLOW lists
  // origins joined by ",", each added as allowGameServer adds it.
  void applySettings(const SettingLookup& lookup = nullptr);

  // Puts a game server's origin ("https://s2.example.org", "https://s2.example.org:8443") on
  // the allow list. Only https origins are taken, and http ones of a loopback host (127.0.0.1,
  // localhost: the developer and test servers); false, with a line, for anything else.
  bool allowGameServer(std::string_view origin);
  // The origin of a server address that a reply names, when the address is an origin on the
  // allow list with the same scheme, host and port (one trailing "/" may follow); nothing for
  // an address with user-info, a path, a query or a fragment, or one not listed.
  std::optional<std::string> allowedGameServer(std::string_view address) const;
  const std::vector<std::string>& gameServerAllowList() const { return gameServerAllow_; }

  ServerAddress userCentre{"http", "127.0.0.1", 20109, "/login/"};
  ServerAddress payRelease{"http", "127.0.0.1", 8092, "/pay/"};
  ServerAddress payDebug{"http", "127.0.0.1", 8092, "/pay/"};

  ServerUrls server{userCentre.url()};

 private:
  std::vector<std::string> gameServerAllow_;  // canonical origins, none at start
};

inline Config& config() {
  return Config::getInstance();
}

}  // namespace vx
