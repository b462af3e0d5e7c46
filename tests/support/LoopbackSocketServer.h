// A socket server on 127.0.0.1 for tests, with no thread of its own: the test calls `poll()` to
// accept a waiting client and collect what it sent, sends raw bytes or frames to the client, and
// can drop the connection or stop listening.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vxtest {

class LoopbackSocketServer {
 public:
  using Bytes = std::vector<std::uint8_t>;

  LoopbackSocketServer();
  ~LoopbackSocketServer();
  LoopbackSocketServer(const LoopbackSocketServer&) = delete;
  LoopbackSocketServer& operator=(const LoopbackSocketServer&) = delete;

  std::uint16_t port() const { return port_; }

  // Accepts a pending client (the newest replaces an older one) and reads what has arrived.
  void poll();
  bool hasClient() const { return client_ >= 0; }
  int acceptedCount() const { return accepted_; }

  // Every byte received from the client since the last clear.
  const Bytes& received() const { return received_; }
  void clearReceived() { received_.clear(); }

  // Sends raw bytes to the current client; false when there is none.
  bool sendRaw(const Bytes& bytes);
  // Closes the current client's connection.
  void dropClient();
  // Stops listening (new connections are refused) and drops the client.
  void stop();

 private:
  int listen_ = -1;
  int client_ = -1;
  int accepted_ = 0;
  std::uint16_t port_ = 0;
  Bytes received_;
};

// A frame with the 2-byte total length and 2-byte type header in front of `body`.
LoopbackSocketServer::Bytes makeFrame(std::uint16_t type, const LoopbackSocketServer::Bytes& body);

}  // namespace vxtest
