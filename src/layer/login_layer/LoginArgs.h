// The way in from the command line: "--server URL" and "--token TOKEN" fill the login screen and
// press its button at start, so that the client can be driven from a script. The default server
// address is the setting VX_GAME_SERVER.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LoginArgs {
  std::string server;  // the game server's address, the part before "/game/"
  std::string token;   // the login token (never printed)
  bool autoLogin() const { return !server.empty() && !token.empty(); }

  static constexpr const char* kServerSetting = "VX_GAME_SERVER";
  static constexpr const char* kDefaultServer = "http://127.0.0.1:8080";

  // Takes --server and --token out of `args` (the others stay, in order, for the other options).
  // Gives nothing and says why when one of them lacks its value.
  static std::optional<LoginArgs> take(std::vector<std::string_view>& args, std::string& error);
  // The address the login screen offers first: the setting, else the built-in default.
  static std::string defaultServer();
};
