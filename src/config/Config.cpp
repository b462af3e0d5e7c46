#include "src/config/Config.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vx {

std::string ServerAddress::url() const {
  std::string out = scheme + "://" + host;
  if (port > 0) out += ":" + std::to_string(port);
  out += path.empty() || path.front() != '/' ? "/" + path : path;
  if (out.back() != '/') out += '/';
  return out;
}

Config& Config::getInstance() {
  static Config instance;
  return instance;
}

void Config::reset() {
  getInstance() = Config();
}

namespace {

void applyTo(ServerAddress& address, const std::string& prefix,
             const Config::SettingLookup& lookup) {
  if (const char* scheme = lookup((prefix + "SCHEME").c_str()); scheme && *scheme) {
    address.scheme = scheme;
  }
  if (const char* host = lookup((prefix + "HOST").c_str()); host && *host) address.host = host;
  if (const char* port = lookup((prefix + "PORT").c_str()); port && *port) {
    std::string_view text(port);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && value > 0 && value <= 65535) {
      address.port = value;
    } else {
      std::printf("config: %sPORT \"%s\" is no port; keeping %d\n", prefix.c_str(), port,
                  address.port);
    }
  }
}

}  // namespace

void Config::applySettings(const SettingLookup& lookup) {
  SettingLookup read = lookup ? lookup : [](const char* name) { return std::getenv(name); };
  applyTo(userCentre, "VX_UC_", read);
  applyTo(payRelease, "VX_PAY_RELEASE_", read);
  applyTo(payDebug, "VX_PAY_DEBUG_", read);
  server.url_uc = userCentre.url();
}

}  // namespace vx
