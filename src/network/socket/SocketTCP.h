// SocketTCP: the session's connection to the socket server, over the engine's TCP facility and
// polled every frame by a global scheduler entry. It reports what happens as four events on the
// event bus; each complete incoming frame is one EVENT_DATA.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Scheduler.h"
#include "engine/net/TcpSocket.h"
#include "src/utils/ByteArray.h"

class SocketTCP {
 public:
  // No data.
  static constexpr std::string_view EVENT_CONNECTED = "SOCKET_TCP_CONNECTED";
  // Data true: the session is to start its own reconnection; anything else: nothing to do.
  static constexpr std::string_view EVENT_CLOSED = "SOCKET_TCP_CLOSED";
  static constexpr std::string_view EVENT_CONNECT_FAILURE = "SOCKET_TCP_CONNECT_FAILURE";
  // Data {msgID}; the event's user data is a ByteArray* positioned at the first byte of the
  // body, valid during the dispatch only.
  static constexpr std::string_view EVENT_DATA = "SOCKET_TCP_DATA";

  SocketTCP(std::string host, std::uint16_t port);
  ~SocketTCP();
  SocketTCP(const SocketTCP&) = delete;
  SocketTCP& operator=(const SocketTCP&) = delete;

  // Keeps trying at the reconnection interval until the connection-failure time has passed.
  void connect();
  // One immediate attempt; `done` hears whether it connected.
  void _connect(std::function<void(bool connected)> done = {});
  void close();
  bool send(const ByteArray::Bytes& frame);
  bool isConnected() const { return socket_.isConnected(); }

  void setReconnTime(double seconds);
  void setConnFailTime(double seconds);

  // The connection underneath, for tools and tests that wait on the network.
  engine::TcpSocket& tcp() { return socket_; }

 private:
  void onFrame(const engine::TcpSocket::Bytes& frame);
  void onConnectFailure();

  engine::TcpSocket socket_;
  engine::ScheduleHandle poll_;
  std::function<void(bool)> onceDone_;
  bool once_ = false;
};
