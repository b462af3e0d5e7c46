// NoticeLayer: the version notice of the login screen. A full-screen dimmed pop-up that fetches
// the notice of the player's distribution channel from the user centre and shows its HTML in a
// web view with one button that closes it. A notice that is switched off, empty, refused or
// unreachable closes the pop-up at once (with a toast for a refusal or a network failure); so
// does a platform without a web view, such as the desktop. The close function runs exactly once,
// when the pop-up leaves the screen for whatever reason; a reply that comes after that is ignored.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/platform/JsonFwd.h"
#include "src/gui/vx/VXDialog.h"

class NoticeLayer : public VXDialog {
 public:
  static constexpr std::uint8_t kShadeOpacity = 150;
  static constexpr const char* kEndpoint = "versionNotice?";
  static constexpr const char* kPanelImage = "res/common/publicNoticeBack.png";
  static constexpr const char* kTitleImage = "res/common/noticeTitle2.png";
  static constexpr const char* kPanelName = "noticePanel";
  static constexpr const char* kWebViewName = "noticeWebView";
  static constexpr const char* kButtonName = "noticeButton";

  // Makes the platform's web view of `size`, scaled to fit its width, loaded with `html` as an
  // HTML string with an empty base address, running no scripts and following no links. The
  // desktop has none.
  using WebViewMaker =
      std::function<std::shared_ptr<engine::Node>(engine::Size size, const std::string& html)>;
  static void setWebViewMaker(WebViewMaker maker);

  // The caller adds the pop-up to a screen; everything else happens when it enters it.
  static std::shared_ptr<NoticeLayer> create(std::function<void()> closeFunction = {});

  void onEnter() override;
  void onExit() override;

  NoticeLayer() = default;

 private:
  void onReply(const engine::json::Value& reply);
  void showNotice(const std::string& content);
  void close();

  std::function<void()> _closeFunction;
  std::shared_ptr<engine::Node> _webView;
  bool _entered = false;
  bool _left = false;
};
