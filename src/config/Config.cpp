/*
 * Keeps the service addresses and the list of allowed game servers in one shared instance.
 * applySettings lays the given settings over the current addresses, rebuilds the user centre URL
 * from the result and adds the listed game servers. Adding and looking up a game server both go
 * through canonicalOrigin, so different spellings of one origin compare equal.
 */
#include "src/config/Config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vx {

// A port of 0 or less is left out. The path gets a slash at both ends: "api" becomes "/api/", and
// an empty path a single "/".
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
  // Assigns over the one instance, so references from getInstance stay valid and see the initial
  // values again.
  getInstance() = Config();
}

namespace {

// A setting that is missing or empty leaves its field as it was, so each part of an address can be
// overridden alone.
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
    // The number must use up the whole text: "80a" is refused, as are 0 and 65536, and the earlier
    // port stays.
    if (ec == std::errc() && end == text.data() + text.size() && value > 0 && value <= 65535) {
      address.port = value;
    } else {
      std::printf("config: %sPORT \"%s\" is no port; keeping %d\n", prefix.c_str(), port,
                  address.port);
    }
  }
}

}  // namespace

namespace {

// "scheme://host[:port]" in lower case, without the default port of the scheme; nothing for a
// text that is no bare http or https origin (user-info, path, query, fragment, blanks).
std::optional<std::string> canonicalOrigin(std::string_view text) {
  // Forgives one trailing slash. Any other slash stays in the host or port part and fails the
  // checks below.
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string_view rest = lower;
  std::string scheme;
  for (std::string_view s : {"https://", "http://"}) {
    if (rest.substr(0, s.size()) == s) {
      scheme = std::string(s.substr(0, s.size() - 3));
      rest.remove_prefix(s.size());
      break;
    }
  }
  if (scheme.empty()) return std::nullopt;
  // The first colon ends the host. User-info with a colon therefore leaves a port that is no
  // number, and an IPv6 address in brackets fails because "[" is no host character.
  auto colon = rest.find(':');
  std::string_view host = rest.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return std::nullopt;
  auto hostChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
  };
  if (!std::all_of(host.begin(), host.end(), hostChar)) return std::nullopt;
  std::string origin = scheme + "://" + std::string(host);
  if (colon != std::string_view::npos) {
    std::string_view port = rest.substr(colon + 1);
    int value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 ||
        value > 65535) {
      return std::nullopt;
    }
    // Port 443 is dropped for https but kept for http, so an origin with its default port equals
    // the same one without it.
    bool defaultPort = (scheme == "https" && value == 443) || (scheme == "http" && value == 80);
    if (!defaultPort) origin += ":" + std::to_string(value);
  }
  return origin;
}

bool isLoopbackOrigin(std::string_view origin) {
  for (std::string_view host : {"http://127.0.0.1", "http://localhost"}) {
    // Either the whole origin matches or a colon must follow, so a host such as
    // "localhost.example" does not pass. The text must already be canonical, as the comparison is
    // exact.
    if (origin == host || (origin.substr(0, host.size()) == host && origin.size() > host.size() &&
                           origin[host.size()] == ':')) {
      return true;
    }
  }
  return false;
}

}  // namespace

void Config::applySettings(const SettingLookup& lookup) {
  // An empty lookup falls back to the process environment.
  SettingLookup read = lookup ? lookup : [](const char* name) { return std::getenv(name); };
  applyTo(userCentre, "VX_UC_", read);
  applyTo(payRelease, "VX_PAY_RELEASE_", read);
  applyTo(payDebug, "VX_PAY_DEBUG_", read);
  // Derived from userCentre, so it has to come after the overrides above.
  server.url_uc = userCentre.url();
  // Entries are added to the list, not put in its place. Blanks around an entry and empty entries
  // are skipped, and a refused entry does not stop the rest.
  if (const char* list = read(kGameServerAllowSetting); list && *list) {
    std::string_view rest(list);
    while (!rest.empty()) {
      auto comma = rest.find(',');
      std::string_view entry = rest.substr(0, comma);
      while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
      while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
      if (!entry.empty()) allowGameServer(entry);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
}

bool Config::allowGameServer(std::string_view origin) {
  auto canonical = canonicalOrigin(origin);
  // rfind from position 0 tests only the start of the text. https is taken for every valid host,
  // plain http only for loopback.
  if (!canonical || (canonical->rfind("https://", 0) != 0 && !isLoopbackOrigin(*canonical))) {
    std::printf(
        "config: %s takes https origins only (http only on a loopback host); one "
        "entry was left out\n",
        kGameServerAllowSetting);
    return false;
  }
  if (std::find(gameServerAllow_.begin(), gameServerAllow_.end(), *canonical) ==
      gameServerAllow_.end()) {
    gameServerAllow_.push_back(*canonical);
  }
  // Also true for an origin that was already in the list, which is not stored twice.
  return true;
}

// Returns the canonical form instead of the caller's text, so what is used is what was compared.
// The port is part of the match: an https entry without a port does not allow port 8443 on the
// same host.
std::optional<std::string> Config::allowedGameServer(std::string_view address) const {
  auto canonical = canonicalOrigin(address);
  if (!canonical) return std::nullopt;
  if (std::find(gameServerAllow_.begin(), gameServerAllow_.end(), *canonical) ==
      gameServerAllow_.end()) {
    return std::nullopt;
  }
  return canonical;
}

}  // namespace vx
