// WebView: this platform has no web view. The capability query answers false, so callers take
// their no-web-view path (the login notice closes at once).
#pragma once

namespace engine {

class WebView {
 public:
  static constexpr bool isSupported() { return false; }
};

}  // namespace engine
