// The socket server's side of a session as far as a logged-in player needs it: greets each
// connection with the connect message (5000, the server time) and accepts the login frame that
// answers it (5001, accepted). Everything else the client sends is read and left unanswered.
// It has no thread: its owner calls poll() often.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/LoopbackSocketServer.h"

namespace vxtest {

class SocketGreeter {
 public:
  // `log` gets one line per step of the session (greeted, login accepted).
  explicit SocketGreeter(LoopbackSocketServer& server,
                         std::function<void(const std::string&)> log = {});

  // Accepts a new connection and greets it, and answers a complete login frame.
  void poll();
  int loginsAccepted() const { return logins_; }

  static constexpr std::uint16_t kConnectSuccess = 5000;
  static constexpr std::uint16_t kLoginAnswer = 5001;
  static constexpr std::uint16_t kLoginRequest = 1001;

 private:
  LoopbackSocketServer& server_;
  std::function<void(const std::string&)> log_;
  int greeted_ = 0;
  int logins_ = 0;
  std::size_t read_ = 0;  // bytes of received() already cut into frames
};

}  // namespace vxtest
