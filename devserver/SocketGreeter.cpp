/*
 * Plays the server's end of a session from poll(): it greets a new connection, cuts the received
 * bytes into frames, answers logins and queues the other frames for takeFrames(). read_ marks how
 * far the bytes are cut, so a partial frame waits for a later poll.
 */
#include "devserver/SocketGreeter.h"

#include <cstddef>
#include <ctime>

#include "tests/support/SocketFrames.h"

namespace devserver {

using vxtest::body;
using vxtest::makeFrame;

SocketGreeter::SocketGreeter(LoopbackSocketServer& server,
                             std::function<void(const std::string&)> log)
    : server_(server), log_(std::move(log)) {}

void SocketGreeter::poll() {
  server_.poll();
  // The accept count tells a reconnect from the connection already greeted. Clearing the bytes
  // keeps a half-received frame out of the new session.
  if (server_.acceptedCount() != greeted_ && server_.hasClient()) {
    greeted_ = server_.acceptedCount();
    server_.clearReceived();
    read_ = 0;
    server_.sendRaw(makeFrame(
        kConnectSuccess, body().str(std::to_string(static_cast<long long>(std::time(nullptr))))));
    if (log_) log_("socket: connection greeted");
  }
  // Cut what arrived into frames: a 2-byte total length, then the 2-byte type.
  const auto& in = server_.received();
  while (in.size() - read_ >= 4) {
    // The high byte comes first and the length includes the 4-byte header: 00 06 03 E9 is a login
    // (1001) with 2 body bytes.
    const std::size_t length = (in[read_] << 8) | in[read_ + 1];
    const int type = (in[read_ + 2] << 8) | in[read_ + 3];
    if (length < 4) {  // no frame the client sends: drop what is left
      read_ = in.size();
      break;
    }
    if (in.size() - read_ < length) break;
    const auto start = in.begin() + static_cast<std::ptrdiff_t>(read_);
    read_ += length;
    if (type == kLoginRequest) {
      server_.sendRaw(makeFrame(kLoginAnswer, body().c(1)));
      ++logins_;
      if (log_) log_("socket: login accepted");
    } else {
      const auto end = start + static_cast<std::ptrdiff_t>(length);
      frames_.push_back({type, std::vector<std::uint8_t>(start + 4, end)});
    }
  }
  if (read_ == in.size()) {
    server_.clearReceived();
    read_ = 0;
  }
}

}  // namespace devserver
