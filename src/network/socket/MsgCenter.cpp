/*
 * Keeps one socket session going from login to the return to the login screen. getInstance opens
 * the connection once the user data holds a usable address, and socket events drive the rest:
 * received data goes to MsgReceiver, whose handlers call back sendLoginMsg and onLoginResult, and
 * an accepted login opens the gate that msgSend checks. A drop shuts that gate and may lead
 * through doReconnect to a delayed attempt and, if that fails, to an HTTP probe that decides
 * whether to connect afresh. Listeners and timers hold a plain pointer to the record, so they must
 * be detached before it is destroyed.
 */
#include "src/network/socket/MsgCenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/event/EventCustom.h"
#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Layer.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/pub/LoadingCircleLayer.h"
#include "src/macro/PaySync.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "src/network/http/VXHttp.h"
#include "src/network/socket/MsgReceiver.h"
#include "src/network/socket/MsgType.h"
#include "src/network/socket/SocketSend.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr const char* kWaitName = "socketWait";

std::unique_ptr<MsgCenter>& slot() {
  static std::unique_ptr<MsgCenter> instance;
  return instance;
}

struct SocketAddress {
  std::string host;
  std::uint16_t port = 0;
};

// Unusable: either value is the number 0 or a text of at most one byte, or the port is no
// port number.
std::optional<SocketAddress> socketAddress() {
  Value ip = gameUser().getSocketIP();
  Value port = gameUser().getSocketPort();
  auto unusable = [](const Value& v) {
    // The text "0" counts as unset just like the empty text; two bytes or more pass.
    if (v.is_string()) return v.get<std::string>().size() <= 1;
    auto n = json::toNumber(v);
    return !n || *n == 0;
  };
  if (unusable(ip) || unusable(port)) return std::nullopt;
  auto n = json::toNumber(port);
  // The port must be a whole number that fits 16 bits: 8080 passes, 8080.5 fails the floor test,
  // and 0 is refused just below.
  auto p = n && *n == std::floor(*n) ? json::toInteger<std::uint16_t>(*n) : std::nullopt;
  if (!p || *p < 1) return std::nullopt;
  return SocketAddress{json::toText(ip), *p};
}

}  // namespace

MsgCenter& MsgCenter::record() {
  auto& s = slot();
  // The constructor is private, so std::make_unique cannot be used here.
  if (!s) s.reset(new MsgCenter());
  return *s;
}

MsgCenter& MsgCenter::getInstance() {
  MsgCenter& center = record();
  // While the address is unusable didInit_ stays false, so each later call tries the set-up again.
  if (!center.didInit_) center.setUp();
  return center;
}

void MsgCenter::resetInstance() {
  auto& s = slot();
  if (!s) return;
  // The listeners capture the raw pointer, so they have to go before the object is freed.
  vx::removeEventListenersOfOwner(s.get());
  s.reset();
  SocketSend::clearInstance();
}

MsgCenter::MsgCenter() {
  // These entries live as long as the record: reset keeps replaced hooks for the next session,
  // resetInstance discards them.
  hooks_.pingServer = [](std::function<void(const Value&)> onReply,
                         std::function<void()> onFailure) {
    VXHttp::requestAsyncInGameWithParams({.modules = "pingServer?",
                                          .successCallback = std::move(onReply),
                                          .failedCallback = std::move(onFailure),
                                          .loadingType = HTTP_LOADING_TYPE::NONE});
  };
  hooks_.backToLoginLayer = [](bool cheating) { LayerManager::backToLoginLayer(cheating); };
  hooks_.toast = [](const std::string& text) { VXTOAST(text); };
  hooks_.doPayFinish = [] { vx::doPayFinish(); };
}

MsgCenter::~MsgCenter() {
  // Both timers call back through this, so neither may outlive the record.
  pingSchedule_.stop();
  reconnectSchedule_.stop();
}

void MsgCenter::setUp() {
  auto address = socketAddress();
  if (!address) return;
  retired_.reset();
  connection_ = std::make_unique<SocketTCP>(address->host, address->port);
  // Listeners are registered before connect() so that no event of the first attempt is missed; the
  // owner argument lets all four be removed in one call.
  vx::addEventListener({SocketTCP::EVENT_CONNECTED,
                        [this](engine::EventCustom&) {
                          connectedAt_ = engine::Director::getInstance()->getTotalTime();
                          showOrHideWaitting(false);
                        },
                        this});
  vx::addEventListener({SocketTCP::EVENT_CLOSED,
                        [this](engine::EventCustom& e) { onDisconnected(e.data()); }, this});
  vx::addEventListener({SocketTCP::EVENT_CONNECT_FAILURE,
                        [this](engine::EventCustom& e) { onDisconnected(e.data()); }, this});
  vx::addEventListener({SocketTCP::EVENT_DATA,
                        [](engine::EventCustom& e) {
                          // The pointer form of any_cast gives null for another stored type
                          // instead of throwing.
                          auto** msg = std::any_cast<ByteArray*>(&e.userData());
                          if (!msg || !*msg) return;
                          MsgReceiver::onMsgRecive(json::getInteger<int>(e.data(), "msgID"), **msg);
                        },
                        this});
  connection_->connect();
  didInit_ = true;
}

void MsgCenter::onDisconnected(const Value& data) {
  // No frame may pass the gate before the server accepts the next socket login.
  isSocketSafe_ = false;
  // connectedAt_ is -1 after a failed attempt, so failures do not restart the series. Connected at
  // 100 s and dropped at 120 s, the back-off continues; dropped at 132 s, it returns to 0.
  if (connectedAt_ >= 0 &&
      engine::Director::getInstance()->getTotalTime() - connectedAt_ >= kLongestReconnectWait) {
    reconnectWait_ = 0;  // it was a lasting connection: the series starts again
  }
  connectedAt_ = -1;
  if (data.is_boolean() && data.get<bool>()) doReconnect();
}

void MsgCenter::sendLoginMsg(const std::string& uuid) {
  if (!connection_ || uuid.empty()) return;
  if (uuid.size() > SocketSend::kMaxBody - 2) {
    std::printf("socket: the session id is too long for a login frame\n");
    return;
  }
  ByteArray frame(ByteArray::ENDIAN_BIG);
  // The length counts the whole frame: two bytes each for itself, the message id and the text
  // length, then the text. A 36-byte uuid gives 42.
  frame.writeShort(static_cast<int>(6 + uuid.size()));
  frame.writeShort(MsgType::CLIENT_REQUEST_LOGIN);
  frame.writeShort(static_cast<int>(uuid.size()));
  frame.writeStringBytes(uuid);
  connection_->send(frame.getPack());
}

void MsgCenter::msgSend(const ByteArray& frame) {
  if (!connection_ || !connection_->isConnected()) {
    doReconnect();
    // Overwrites an older kept frame. A frame that arrives while connected but not yet logged in
    // is not kept; it is dropped below.
    lastMsg_ = frame;
    return;
  }
  if (isSocketSafe_) {
    connection_->send(frame.getPack());
    return;
  }
  std::printf("socket: wrong uuid, frame dropped before the socket login was accepted\n");
}

void MsgCenter::onLoginResult(int result) {
  if (result <= 0) {
    isSocketSafe_ = false;
    return;
  }
  isSocketSafe_ = true;
  if (!std::exchange(chatFetched_, true)) ChatDatas::getInstance().getChatRecord();
  if (lastMsg_) {
    // Moved out and cleared first, because msgSend stores the frame in lastMsg_ again if the
    // connection has gone down meanwhile.
    ByteArray pending = std::move(*lastMsg_);
    lastMsg_.reset();
    msgSend(pending);
  }
}

void MsgCenter::doReconnect() {
  if (!socketAddress() || !connection_ || reconnectSchedule_.active()) return;
  // Uses the stored wait and stores the next one: successive calls wait 0, 1, 2, 4, 8, 16, 32 and
  // then 32 s each time.
  const double wait = reconnectWait_;
  reconnectWait_ = wait <= 0 ? kFirstReconnectWait : std::min(2 * wait, kLongestReconnectWait);
  if (wait <= 0) return reconnectNow();
  std::printf("socket: reconnecting in %.0f s\n", wait);
  reconnectSchedule_ = engine::Director::getInstance()->getScheduler().scheduleGlobal(
      [this](float) {
        // Stopped before the attempt, so that a doReconnect following from it is not refused
        // because this timer still counts as active.
        reconnectSchedule_.stop();
        reconnectNow();
      },
      {.interval = 0, .times = 1, .delay = wait, .tag = "MsgCenter.reconnect"});
}

void MsgCenter::reconnectNow() {
  if (!connection_) return;
  connection_->_connect([this](bool connected) {
    if (!connected) pingServer();
  });
}

void MsgCenter::pingServer() {
  if (pingSchedule_.active()) return;
  ++probeGeneration_;
  probeTicks_ = 0;
  probeGood_ = 0;
  pingSchedule_ = engine::Director::getInstance()->getScheduler().scheduleGlobal(
      [this](float) { probeTick(); }, {.interval = 1.0, .delay = 1.0, .tag = "MsgCenter.ping"});
}

void MsgCenter::probeTick() {
  // Ticks 1 to 3 each send a request, one second apart; tick 4 gives up.
  if (++probeTicks_ > 3) {
    endProbe();
    return;
  }
  if (!hooks_.pingServer) return;
  // Both callbacks carry the number of the probe that asked, so a late reply cannot count towards
  // a newer probe.
  std::uint64_t generation = probeGeneration_;
  std::weak_ptr<MsgCenter*> weak = self_;
  hooks_.pingServer(
      [weak, generation](const Value& reply) {
        if (auto self = weak.lock()) (*self)->probeReply(generation, reply);
      },
      [weak, generation] {
        if (auto self = weak.lock()) (*self)->probeFailed(generation);
      });
}

void MsgCenter::probeReply(std::uint64_t generation, const Value& reply) {
  if (generation != probeGeneration_ || !pingSchedule_.active()) return;  // an ended probe
  auto result = json::getInt(reply, "result", -1);
  if (result == 0 && json::getInt(reply, "state") == 1) {
    // Two good replies are needed, though not in a row: other replies leave the count as it is.
    if (++probeGood_ < 2) return;
    if (connection_) {
      connection_->close();
      connection_->setReconnTime(10.0);
      connection_->setConnFailTime(60.0);
      connection_->connect();
    }
    endProbe();
  } else if (result == 1009 || result == 1026) {
    endProbe();  // logged in elsewhere: the server ends the game session itself
  }
}

void MsgCenter::probeFailed(std::uint64_t generation) {
  if (generation != probeGeneration_ || !pingSchedule_.active()) return;
  // Only the indicator goes; the probe keeps ticking, and a later request may still succeed.
  showOrHideWaitting(false);
}

void MsgCenter::endProbe() {
  pingSchedule_.stop();
  // Makes replies still under way stale at once, even if a new probe starts before they arrive.
  ++probeGeneration_;
  probeTicks_ = 0;
  probeGood_ = 0;
  showOrHideWaitting(false);
}

void MsgCenter::showOrHideWaitting(bool isShow, bool isMode, engine::Node* /*target*/) {
  auto* director = engine::Director::instanceIfAny();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return;
  engine::Node* shown = scene->getChildByName(kWaitName);
  if (!isShow) {
    if (shown) shown->removeFromParent();
    return;
  }
  // At most one indicator per scene: a second request changes nothing, even with another isMode.
  if (shown) return;
  std::shared_ptr<engine::Node> node;
  if (hooks_.makeWaitingIndicator) {
    node = hooks_.makeWaitingIndicator(isMode);
  } else {
    // The cover takes every touch while the session waits; the plain layer lets them through.
    node = isMode ? std::shared_ptr<engine::Node>(VXDialog::create(50)) : engine::Layer::create();
    auto ring = LoadingCircleLayer::create();
    const auto window = engine::View::getInstance().getDesignSize();
    ring->setPosition(window.width / 2, window.height / 2);
    node->addChild(ring);
  }
  if (!node) return;
  node->setName(kWaitName);
  scene->addChild(node, isMode ? 10 : 0);
}

void MsgCenter::reset() {
  if (auto* director = engine::Director::instanceIfAny()) {
    if (auto* note = director->getNotificationNode()) {
      if (auto* announcement = note->getChildByName("announcement"))
        announcement->removeFromParent();
    }
  }
  showOrHideWaitting(false);
  // Lets the next getInstance call set up a new connection.
  didInit_ = false;
  lastMsg_.reset();
  reconnectSchedule_.stop();
  reconnectWait_ = 0;
  connectedAt_ = -1;
  chatFetched_ = false;
  SocketSend::clearInstance();
  gameUser().field("_socketLoginTime") = 0;
  gameUser().field("_isInGame") = false;
  gameUser().setLimitBattle(0, 0);
  ChatDatas::getInstance().reset();
  // Must come before close() below: a closed event would otherwise reach onDisconnected and could
  // start a reconnect.
  vx::removeEventListenersOfOwner(this);
  // The next session starts logged out and without this session's probe.
  isSocketSafe_ = false;
  if (pingSchedule_.active()) endProbe();
  // Nothing asked during the ended session may answer into the next one.
  HttpSession::getInstance().dropReplies();
  if (connection_) {
    connection_->close();
    connection_->setReconnTime(0.5);
    connection_->setConnFailTime(3);
    retired_ = std::move(connection_);
  }
}
