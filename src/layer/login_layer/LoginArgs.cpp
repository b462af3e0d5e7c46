#include "src/layer/login_layer/LoginArgs.h"

#include <cstdlib>

std::optional<LoginArgs> LoginArgs::take(std::vector<std::string_view>& args, std::string& error) {
  LoginArgs out;
  std::vector<std::string_view> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string* field = nullptr;
    if (args[i] == "--server") field = &out.server;
    if (args[i] == "--token") field = &out.token;
    if (!field) {
      rest.push_back(args[i]);
      continue;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = std::string(args[i]) + " needs a value";
      return std::nullopt;
    }
    *field = std::string(args[++i]);
  }
  args = std::move(rest);
  return out;
}

std::string LoginArgs::defaultServer() {
  const char* setting = std::getenv(kServerSetting);
  return setting && *setting ? setting : kDefaultServer;
}
