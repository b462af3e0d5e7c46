/*
 * Fetches the version notice when the pop-up enters the screen and shows it in a panel, or closes
 * at once when there is nothing to show. Every way out ends in onExit, which does the leaving
 * steps. _entered limits the fetch to the first entry, and _left limits the leaving steps to one
 * run and makes late replies do nothing. NOTICE_EXIST is true between those two points.
 */
#include "src/layer/login_layer/NoticeLayer.h"

#include <utility>

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/WebView.h"
#include "src/config/Config.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/network/http/VXHttp.h"
#include "src/plugin/Bridge.h"

namespace json = engine::json;

namespace {

// One slot shared by all pop-ups, empty until setWebViewMaker fills it. As a local static it is
// built on first use, so it can be set at any point of the start-up.
NoticeLayer::WebViewMaker& maker() {
  static NoticeLayer::WebViewMaker slot;
  return slot;
}

}  // namespace

void NoticeLayer::setWebViewMaker(WebViewMaker webViewMaker) {
  maker() = std::move(webViewMaker);
}

std::shared_ptr<NoticeLayer> NoticeLayer::create(std::function<void()> closeFunction) {
  auto layer = std::make_shared<NoticeLayer>();
  layer->init(kShadeOpacity);
  layer->setContentSize(engine::View::getInstance().getDesignSize());
  layer->_closeFunction = std::move(closeFunction);
  // Every touch that begins on it is taken; a tap outside the panel does not close it.
  return layer;
}

void NoticeLayer::onEnter() {
  VXDialog::onEnter();
  if (_entered) return;
  _entered = true;
  NOTICE_EXIST = true;
  // Must follow the setting of _entered: close() leads to onExit, which skips the close function
  // for a pop-up that has not entered.
  if (!engine::WebView::isSupported() && !maker()) return close();

  // A weak pointer, so a pending request does not keep the pop-up alive. _left covers a pop-up
  // that has left the screen but is still held by someone.
  std::weak_ptr<NoticeLayer> self = std::static_pointer_cast<NoticeLayer>(shared_from_this());
  VXHttp::requestAsyncWithParams(
      {.url = vx::config().server.url_uc + kEndpoint,
       .params = {{"channel", GAME_CHANNEL}},  // percent-encoded by the client
       .successCallback =
           [self](const HttpResponse& reply) {
             if (auto layer = self.lock(); layer && !layer->_left) layer->onReply(reply);
           },
       .failedCallback =
           [self] {
             auto layer = self.lock();
             if (!layer || layer->_left) return;
             VXTOAST(LANGUAGE_KEY_ERROR_NETWORK);
             layer->close();
           },
       .loadingType = HTTP_LOADING_TYPE::NONE,
       .encrypt = HTTP_ENCRYPT_TYPE::NONE,
       .method = HTTP_REQUEST_TYPE::GET});
}

void NoticeLayer::onReply(const engine::json::Value& reply) {
  if (!isResultOk(reply)) {
    const std::string msg = json::getString(reply, "msg");
    if (!msg.empty()) VXTOAST(msg);
    return close();
  }
  // A state that is absent or no number counts as 1.
  const double state = json::toNumber(json::member(reply, "state")).value_or(1);
  // Any state other than 1, such as 0 or 2, closes without a toast.
  if (state != 1) return close();
  showNotice(json::getString(reply, "content"));
}

void NoticeLayer::showNotice(const std::string& content) {
  if (content.empty()) return close();
  auto panel = vx::createSprite(kPanelImage);
  panel->setName(kPanelName);
  panel->setAnchorPoint({0.5f, 0.5f});
  const auto screen = getContentSize();
  panel->setPosition(screen.width / 2, screen.height / 2);
  addChild(panel, 1);
  const auto size = panel->getContentSize();

  auto title = vx::createSprite(kTitleImage);
  title->setAnchorPoint({0.5f, 0});
  title->setPosition(size.width / 2, size.height - 45);
  panel->addChild(title, 1);

  // The 135 units are 30 above the view and 105 below it, where the button sits: a panel 500 high
  // gives a view 365 high, from 105 to 470. Without a maker, or when it returns null, the panel
  // appears with only its title and button.
  if (maker()) _webView = maker()({size.width - 40, size.height - 135}, content);
  if (_webView) {
    _webView->setName(kWebViewName);
    _webView->setAnchorPoint({0.5f, 1});
    _webView->setPosition(size.width / 2, size.height - 30);
    panel->addChild(_webView, 1);
  }

  auto button = vx::createCommonButton(
      {.text = std::string(LANGUAGE_BTN_KEY.wozhidaole),
       .fontSize = 20,
       .endCallback = [this](engine::Touch&) { close(); },
       .btnSize = engine::Size{205, 46}});
  button->setName(kButtonName);
  button->setPosition(size.width / 2, 47);
  panel->addChild(button, 2);
}

void NoticeLayer::close() {
  // Removal may drop the last reference held by the parent; this one keeps the object alive until
  // the function returns.
  auto keep = shared_from_this();
  if (getParent()) {
    removeFromParent();  // the leaving steps run in onExit
  } else {
    // Without a parent no removal would trigger onExit, so it is called directly and the close
    // function still runs.
    onExit();
  }
}

void NoticeLayer::onExit() {
  if (!_left && _entered) {
    _left = true;
    NOTICE_EXIST = false;
    if (_webView) _webView->removeFromParent();
    _webView.reset();
    // Runs after NOTICE_EXIST is cleared, so the function already sees the notice as gone. The
    // member is emptied before the call, which also releases what the function captured once it
    // has run.
    if (_closeFunction) std::exchange(_closeFunction, nullptr)();
  }
  VXDialog::onExit();
}
