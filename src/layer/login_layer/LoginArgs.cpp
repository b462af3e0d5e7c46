/*
 * Splits the login options from the rest of the command line in one pass, then settles where the
 * token comes from: its option, the input or the environment.
 */
#include "src/layer/login_layer/LoginArgs.h"

#include <cstdlib>

std::optional<LoginArgs> LoginArgs::take(std::vector<std::string_view>& args, std::string& error,
                                         std::istream& input) {
  LoginArgs out;
  std::vector<std::string_view> rest;
  bool tokenGiven = false, tokenFromInput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--token-stdin") {
      tokenFromInput = true;
      continue;
    }
    tokenGiven = tokenGiven || args[i] == "--token";
    std::string* field = nullptr;
    if (args[i] == "--server") field = &out.server;
    if (args[i] == "--token") field = &out.token;
    if (!field) {
      rest.push_back(args[i]);
      continue;
    }
    // Tested before the value is consumed; the increment below then steps over it, so it is not
    // read as an option itself.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = std::string(args[i]) + " needs a value";
      return std::nullopt;
    }
    *field = std::string(args[++i]);
  }
  // Tested after the loop, so the order of the two options does not matter.
  if (tokenGiven && tokenFromInput) {
    error = "--token and --token-stdin exclude each other";
    return std::nullopt;
  }
  if (tokenFromInput) {
    std::getline(input, out.token);
    // getline drops only the line feed, so a line ending in CR LF would leave the CR in the token.
    if (!out.token.empty() && out.token.back() == '\r') out.token.pop_back();
    if (out.token.empty()) {
      error = "--token-stdin found no token on the first line of the input";
      return std::nullopt;
    }
  } else if (!tokenGiven) {
    const char* setting = std::getenv(kTokenSetting);
    if (setting && *setting) out.token = setting;
  }
  // Replaced only on success; after an error the caller's list is unchanged.
  args = std::move(rest);
  return out;
}

std::string LoginArgs::defaultServer() {
  const char* setting = std::getenv(kServerSetting);
  return setting && *setting ? setting : kDefaultServer;
}
