/*
 * Turns the callbacks of the engine socket into bus events, while a scheduler entry polls that
 * socket. The pair once_ and onceDone_ marks a single attempt begun by _connect; a success, a
 * failure, connect or close clears it. The flag decides whether a failure event asks its listeners
 * to reconnect (true) or leaves the next step to the caller of _connect (false).
 */
#include "src/network/socket/SocketTCP.h"

#include "engine/core/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "src/vx/EventBus.h"

namespace {
void raise(std::string_view name, bool retry) {
  engine::json::Value data = retry;
  vx::dispatchEvent(name, data);
}
}  // namespace

SocketTCP::SocketTCP(std::string host, std::uint16_t port) : socket_(std::move(host), port) {
  socket_.setHandlers({
      .onConnected =
          [this] {
            // The member is emptied before the call, so a callback that starts another _connect
            // keeps the new one it registers.
            auto done = std::exchange(onceDone_, nullptr);
            once_ = false;
            if (done) done(true);
            vx::dispatchEvent(EVENT_CONNECTED);
          },
      .onClosed = [] { raise(EVENT_CLOSED, true); },
      .onConnectFailure = [this] { onConnectFailure(); },
      .onFrame = [this](const engine::TcpSocket::Bytes& frame) { onFrame(frame); },
  });
  poll_ = engine::Director::getInstance()->getScheduler().scheduleGlobal(
      [this](float dt) { socket_.poll(dt); }, {.interval = 0, .tag = "SocketTCP.poll"});
}

SocketTCP::~SocketTCP() {
  // The scheduled lambda holds this, so it must not run once the object is gone.
  poll_.stop();
}

void SocketTCP::onConnectFailure() {
  if (once_) {
    // A single attempt failed: its caller decides what follows.
    once_ = false;
    auto done = std::exchange(onceDone_, nullptr);
    raise(EVENT_CONNECT_FAILURE, false);
    if (done) done(false);
    return;
  }
  raise(EVENT_CONNECT_FAILURE, true);
}

void SocketTCP::onFrame(const engine::TcpSocket::Bytes& frame) {
  if (frame.size() < engine::TcpSocket::kHeaderLength) return;  // the engine cuts no such frame
  // The type is big-endian behind two length bytes: 0x03 and 0xEA give 1002.
  int type = (frame[2] << 8) | frame[3];
  ByteArray msg(frame, engine::TcpSocket::kHeaderLength);
  engine::EventCustom event{std::string(EVENT_DATA)};
  event.data() = {{"msgID", type}};
  event.userData() = &msg;
  engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

void SocketTCP::connect() {
  once_ = false;
  onceDone_ = nullptr;
  socket_.connect();
}

void SocketTCP::_connect(std::function<void(bool)> done) {
  // Both members are set before connectOnce, so a result reported during that call already finds
  // them.
  once_ = true;
  onceDone_ = std::move(done);
  socket_.connectOnce();
}

void SocketTCP::close() {
  // A pending callback is dropped here without being called.
  once_ = false;
  onceDone_ = nullptr;
  socket_.close();
}

bool SocketTCP::send(const ByteArray::Bytes& frame) {
  return socket_.send(frame);
}

void SocketTCP::setReconnTime(double seconds) {
  socket_.setReconnectInterval(seconds);
}
void SocketTCP::setConnFailTime(double seconds) {
  socket_.setConnectFailTime(seconds);
}
