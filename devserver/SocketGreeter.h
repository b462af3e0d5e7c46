// The socket server's side of a session as far as a logged-in player needs it: greets each
// connection with the connect message (5000, the server time) and accepts the login frame that
// answers it (5001, accepted). Every other frame the client sends is kept for its owner to take.
// It has no thread: its owner calls poll() often.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devserver/Namespace.h"
#include "tests/support/LoopbackSocketServer.h"

namespace devserver {

using vxtest::LoopbackSocketServer;

class SocketGreeter {
 public:
  // `log` gets one line per step of the session (greeted, login accepted).
  explicit SocketGreeter(LoopbackSocketServer& server,
                         std::function<void(const std::string&)> log = {});

  // Accepts a new connection and greets it, and answers a complete login frame.
  void poll();
  int loginsAccepted() const { return logins_; }

  // A frame the client sent, other than the login: its type and body.
  struct Frame {
    int type = 0;
    std::vector<std::uint8_t> body;
  };
  // The frames received since the last call.
  std::vector<Frame> takeFrames() { return std::move(frames_); }

  static constexpr std::uint16_t kConnectSuccess = 5000;
  static constexpr std::uint16_t kLoginAnswer = 5001;
  static constexpr std::uint16_t kLoginRequest = 1001;

 private:
  LoopbackSocketServer& server_;
  std::function<void(const std::string&)> log_;
  int greeted_ = 0;
  int logins_ = 0;
  std::size_t read_ = 0;  // bytes of received() already cut into frames
  std::vector<Frame> frames_;
};

}  // namespace devserver
