// The way in from the command line: "--server URL" and "--token TOKEN" fill the login screen and
// press its button at start, so that the client can be driven from a script. The default server
// address is the setting VX_GAME_SERVER. A token on the command line is visible to every local
// user in the process list, so it may come instead from the setting VX_LOGIN_TOKEN or, with
// "--token-stdin", from the first line of standard input.
#pragma once

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LoginArgs {
  std::string server;  // the game server's address, the part before "/game/"
  std::string token;   // the login token (never printed)
  bool autoLogin() const { return !server.empty() && !token.empty(); }

  static constexpr const char* kServerSetting = "VX_GAME_SERVER";
  static constexpr const char* kTokenSetting = "VX_LOGIN_TOKEN";
  static constexpr const char* kDefaultServer = "http://127.0.0.1:8080";

  // Takes --server, --token and --token-stdin out of `args` (the others stay, in order, for the
  // other options); without either token option the token is the setting's, if any. Gives
  // nothing and says why when an option lacks its value, both token options are given, or the
  // input holds no token.
  static std::optional<LoginArgs> take(std::vector<std::string_view>& args, std::string& error,
                                       std::istream& input = std::cin);
  // The address the login screen offers first: the setting, else the built-in default.
  static std::string defaultServer();
};
