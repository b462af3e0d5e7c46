/*
 * Shows the login form, sends the sign-in request and moves on to the next screen. The button,
 * Return in a field and the automatic start all go through login(), which checks the fields, and
 * the answer comes back in onReply or onFailure. An accepted reply is checked by isUsableLogin,
 * stored by applyLoginRecord, and only then does isNewPlayer choose between the starter pick and
 * the main city. _signingIn spans the time from request to answer, so one layer has one request
 * under way at a time.
 */
#include "src/layer/login_layer/LoginLayer.h"

#include <cstdio>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/LocalStore.h"
#include "src/db/LoginUtils.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GameConstants.h"
#include "src/language/LanguageZh.h"
#include "src/layer/login_layer/LoadingLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/http/HttpEndpoints.h"
#include "src/network/http/HttpSession.h"
#include "src/network/http/VXHttp.h"
#include "src/network/socket/MsgCenter.h"

namespace {

constexpr const char* kTitle = "登录游戏";
constexpr const char* kServerHint = "服务器地址";
constexpr const char* kTokenHint = "登录令牌";
constexpr const char* kButtonText = "进入游戏";
constexpr const char* kBadAddress = "服务器地址无效";
constexpr const char* kNoToken = "请输入登录令牌";
constexpr const char* kCheatNotice = "检测到异常数据，您已被强制下线";

// The server's address without a trailing "/", or "" when it is no http or https address of a
// host (no query, fragment or blank may follow).
std::string serverBase(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  for (std::string_view scheme : {"http://", "https://"}) {
    if (address.rfind(scheme, 0) == 0 && address.size() > scheme.size()) {
      if (address.find_first_of("?# \t\r\n") != std::string::npos) return "";
      return address;
    }
  }
  return "";
}

std::shared_ptr<engine::Label> makeLabel(const std::string& text, float size,
                                         engine::Vec2 position) {
  auto label = engine::Label::createWithSystemFont(text, "", size);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(position);
  return label;
}

constexpr const char* kFieldImage = "res/common/input_bg.png";
constexpr engine::Size kFieldSize{520, 48};

std::shared_ptr<engine::EditBox> makeField(const char* hint, engine::Vec2 position) {
  auto field = engine::EditBox::create(kFieldSize, engine::Scale9Sprite::create(kFieldImage));
  field->setPlaceHolder(hint);
  field->setFontSize(22);
  field->setAnchorPoint({0.5f, 0.5f});
  field->setPosition(position);
  return field;
}

}  // namespace

std::shared_ptr<LoginLayer> LoginLayer::create(const LoginParams& params) {
  auto layer = std::make_shared<LoginLayer>();
  layer->init(params);
  return layer;
}

// The scene holds the layer; the returned pointer owns nothing and is valid only while the layer
// lives.
LoginLayer* LoginLayer::showOnNewScene(const LoginParams& params) {
  auto scene = engine::Scene::create();
  auto layer = create(params);
  scene->addChild(layer);
  presentScene(scene);
  return layer.get();
}

void LoginLayer::presentScene(std::shared_ptr<engine::Scene> scene) {
  auto* director = engine::Director::getInstance();
  // The director is asked to replace only when a scene is running; the very first one has to be
  // started with runWithScene.
  if (director->getRunningScene()) {
    director->replaceScene(std::move(scene));
  } else {
    director->runWithScene(std::move(scene));
  }
}

void LoginLayer::startClient(const LoginArgs& args) {
  auto scene = engine::Scene::create();
  // The arguments are copied into the callback, because it runs after this function has returned.
  // autoLogin() needs both values, so a token without a server address only fills its field and
  // the player still has to press the button.
  scene->addChild(LoadingLayer::create(LoadingLayer::chosenTip(), EsotericaTime, [args] {
    showOnNewScene({.server = args.server, .token = args.token, .autoLogin = args.autoLogin()});
  }));
  presentScene(scene);
}

void LoginLayer::init(const LoginParams& params) {
  setName(kName);
  auto size = engine::View::getInstance().getDesignSize();
  setContentSize(size);
  float cx = size.width / 2;

  addChild(makeLabel(kTitle, 36, {cx, size.height * 0.78f}));
  _server = makeField(kServerHint, {cx, size.height * 0.58f});
  _server->setName("serverField");
  _server->setText(params.server.empty() ? LoginArgs::defaultServer() : params.server);
  addChild(_server);
  // The captions are centred 70 units left of the field's edge: 260 + 70 = 330 units from the
  // middle of the screen.
  addChild(makeLabel(kServerHint, 20, {cx - kFieldSize.width / 2 - 70, size.height * 0.58f}));
  _token = makeField(kTokenHint, {cx, size.height * 0.46f});
  _token->setName("tokenField");
  _token->setInputFlag(engine::EditBox::InputFlag::PASSWORD);
  _token->setText(params.token);
  addChild(_token);
  // Return in either field signs in, as the button does.
  for (auto* field : {_server.get(), _token.get()}) {
    // The layer owns the fields and they own this callback, so a shared pointer captured here
    // would form a cycle that keeps them all alive.
    field->setReturnCallback([this](engine::EditBox&) { login(); });
  }
  addChild(makeLabel(kTokenHint, 20, {cx - kFieldSize.width / 2 - 70, size.height * 0.46f}));

  _button = VXPushButton::createWithParams({
      .normalFile = "res/common/btn/btn_green_up.png",
      .selectedFile = "res/common/btn/btn_green_down.png",
      .text = kButtonText,
      .fontSize = 22.0f,
      .endCallback = [this](engine::Touch&) { login(); },
  });
  _button->setName("loginButton");
  _button->setPosition(cx, size.height * 0.32f);
  addChild(_button);

  _noticeLabel = makeLabel("", 20, {cx, size.height * 0.2f});
  _noticeLabel->setName("loginNotice");
  addChild(_noticeLabel);

  // Only remembered here; the login starts in onEnter, once the layer is on a scene.
  _autoLogin = params.autoLogin;
  if (params.cheat) {
    // Written to the label, so it stays on the screen, and to _notice for getNotice(). Later
    // notices are toasts and leave the label as it is.
    _notice = kCheatNotice;
    _noticeLabel->setString(kCheatNotice);
  }
}

void LoginLayer::onEnter() {
  engine::Node::onEnter();
  if (_autoLogin) {
    // Cleared before the call, so entering the screen again does not sign in a second time.
    _autoLogin = false;
    login();
  }
}

void LoginLayer::setServerAddress(const std::string& address) {
  _server->setText(address);
}

void LoginLayer::setToken(const std::string& token) {
  _token->setText(token);
}

void LoginLayer::login() {
  // Disabling the button is not enough, since Return in a field also ends up here.
  if (_signingIn) return;
  std::string base = serverBase(_server->getText());
  if (base.empty()) return showNotice(kBadAddress);
  const std::string& token = _token->getText();
  if (token.empty()) return showNotice(kNoToken);

  GAME_API = base + "/game/";
  std::printf("login: signing in at %s\n", base.c_str());
  setSigningIn(true);
  // The callbacks use a bare `this`, so the layer has to be alive when they run; `self` goes with
  // the request as the target to retain. The token is percent-encoded, so that a "&" or "#" in it
  // does not cut the query short.
  auto self = std::static_pointer_cast<LoginLayer>(shared_from_this());
  VXHttp::requestAsyncWithParams({
      .url =
          GAME_API + std::string(HttpEndpoints::kNewLogin) + engine::HttpClient::urlEncode(token),
      .successCallback = [this](const HttpResponse& reply) { onReply(reply); },
      .failedCallback = [this] { onFailure(); },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
      .loadingParent = self,
      .targetNeedsToRetain = self,
  });
}

void LoginLayer::onReply(const HttpResponse& reply) {
  // Comes first, so that a refusal below leaves the form usable for another try.
  setSigningIn(false);
  if (!isResultOk(reply)) return showNotice(refusalText(reply));
  // Has to precede applyLoginRecord, which overwrites the player state without checks of its own.
  if (!isUsableLogin(reply)) return showNotice(std::string(LANGUAGE_TIPS_WEBERROR));
  applyLoginRecord(reply);
  if (isNewPlayer()) return showStarterPick();
  LayerManager::pushModule(nullptr, true);
}

bool LoginLayer::isUsableLogin(const HttpResponse& reply) {
  // Without a usable player id nothing would be stored; a session id with a control character
  // would write headers of its own, and one longer than any server issues would make every
  // request after it fail.
  const auto& uuid = engine::json::member(reply, "uuid");
  // A null uuid is checked as empty text, and one that is no string is checked in its text form. A
  // length of exactly kMaxSessionUuid still passes.
  const std::string text = uuid.is_null() ? std::string() : engine::json::toText(uuid);
  if (!LocalStore::normalizeUserId(engine::json::member(reply, "id")) ||
      !engine::HttpClient::isHeaderSafe(text) || text.size() > HttpEndpoints::kMaxSessionUuid) {
    std::printf("login: the reply has no usable player id or session id; refused\n");
    return false;
  }
  return true;
}

void LoginLayer::applyLoginRecord(const HttpResponse& reply) {
  // The player record comes first: the session uuid two lines down is read back from it.
  gameUser().initWithData(reply);
  UserDataMgr::getInstance().setMainCityData(engine::json::member(reply, "builds"));
  HttpSession::getInstance().setSessionUuid(gameUser().getUUID());
  MsgCenter::getInstance();  // opens the socket to the address the record names
  // What the player owns, as the login tells it, replaces the local store's copies before any
  // screen reads them: no hero, stage record or item of an earlier run stays.
  LoginUtils::StoreLoginRecord(reply);
}

bool LoginLayer::isNewPlayer() {
  auto& user = gameUser();
  // Relies on applyLoginRecord having run, since the level, the stage and the owned heroes are
  // read from what it stored. A level 1 player with no stage but one hero is not new and goes to
  // the main city.
  return user.getLevel() <= 1 && user.getInstancingId() <= 0 &&
         DBTableHero::getData(user.getUserId()).empty();
}

void LoginLayer::showStarterPick() {
  // The scene is made first because the pick layer is created with a pointer to it.
  auto scene = engine::Scene::create();
  scene->addChild(vx::createSelectHeroLayer(scene.get()));
  presentScene(scene);
}

void LoginLayer::onFailure() {
  // Unlocks the form just as a reply does; otherwise login() would return at once from then on.
  setSigningIn(false);
  showNotice(std::string(LANGUAGE_TIPS_WEBERROR));
}

void LoginLayer::showNotice(const std::string& text) {
  _notice = text;
  VXTOAST(text);
}

void LoginLayer::setSigningIn(bool on) {
  _signingIn = on;
  _button->setEnable(!on);
}
