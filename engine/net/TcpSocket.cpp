/*
 * Runs one TCP connection as a state machine whose Asio completions run inside poll() and
 * pollWaiting(). An attempt resolves the host, connects and starts a read loop; received bytes go
 * from `readBuf` to `inbound`, where whole frames are cut off and handed to onFrame. Sent frames
 * wait in `outbound` and go out one write at a time. Everything hangs on `generation`: each
 * completion remembers the value it started under and does nothing once a reset has moved it on.
 * Each poll first renews its share of frames and bytes, then runs the network work, then advances
 * the retry clock.
 */
#include "engine/net/TcpSocket.h"

#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>

namespace engine {

// Held by shared_ptr so that completions can keep a weak_ptr: one that arrives after the owner is
// gone fails to lock and returns.
struct TcpSocket::Impl : std::enable_shared_from_this<TcpSocket::Impl> {
  enum class State { Idle, Connecting, Connected };

  std::string host;
  std::uint16_t port;
  asio::io_context io;
  asio::ip::tcp::resolver resolver{io};
  std::unique_ptr<asio::ip::tcp::socket> socket;
  Handlers handlers;

  State state = State::Idle;
  bool retrying = false;    // connect() keeps trying
  double reconnectInterval = 1.0;
  double failTime = 10.0;
  double elapsed = 0;       // since connect() started
  double sinceAttempt = 0;  // since the last attempt failed
  bool attemptInFlight = false;
  std::uint64_t generation = 0;  // bumps on close/reconnect so stale handlers do nothing

  std::array<std::uint8_t, 4096> readBuf{};
  Bytes inbound;
  // What one poll may still take in: reading stops (the rest waits in the connection) and
  // cut frames wait in `inbound` once either runs out.
  std::size_t framesLeft = kFramesPerPoll;
  std::size_t bytesLeft = kBytesPerPoll;
  bool readPaused = false;  // no read in flight because the poll's share ran out
  // The front element is the buffer of the write in flight. A deque keeps references to its
  // elements valid when send() appends, which a vector would not.
  std::deque<Bytes> outbound;
  bool writing = false;

  Impl(std::string h, std::uint16_t p) : host(std::move(h)), port(p) {}

  // Drops the connection and everything tied to it, including unsent frames and partly received
  // ones. It leaves `state` and `retrying` alone, so each caller sets those itself.
  void resetSocket() {
    ++generation;
    asio::error_code ec;
    resolver.cancel();
    if (socket) {
      socket->shutdown(asio::ip::tcp::socket::shutdown_both, ec);
      socket->close(ec);
    }
    socket.reset();
    inbound.clear();
    outbound.clear();
    writing = false;
    readPaused = false;
    attemptInFlight = false;
  }

  void attempt() {
    resetSocket();
    state = State::Connecting;
    attemptInFlight = true;
    socket = std::make_unique<asio::ip::tcp::socket>(io);
    // Taken after resetSocket(), which has just raised the counter; taken earlier, the new attempt
    // would count as stale.
    auto gen = generation;
    std::weak_ptr<Impl> weak = weak_from_this();
    resolver.async_resolve(
        host, std::to_string(port),
        [weak, gen](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
          auto self = weak.lock();
          if (!self || gen != self->generation) return;
          if (ec) return self->attemptFailed();
          asio::async_connect(*self->socket, results,
                              [weak, gen](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) {
                                auto self = weak.lock();
                                if (!self || gen != self->generation) return;
                                if (ec2) return self->attemptFailed();
                                self->connected();
                              });
        });
  }

  void attemptFailed() {
    attemptInFlight = false;
    sinceAttempt = 0;
    // The state stays Connecting between tries. With a failure time of 10 s, a try failing at 4 s
    // waits for the next one, while one failing at 11 s is reported at once, as is any failure of
    // connectOnce().
    if (retrying && elapsed < failTime) return;  // poll() tries again after the interval
    retrying = false;
    state = State::Idle;
    if (handlers.onConnectFailure) handlers.onConnectFailure();
  }

  void connected() {
    attemptInFlight = false;
    retrying = false;
    state = State::Connected;
    asio::error_code ec;
    socket->set_option(asio::ip::tcp::no_delay(true), ec);
    // Comes before the handler, since onConnected may close the socket and leave `socket` null.
    startRead();
    if (handlers.onConnected) handlers.onConnected();
  }

  // The reset comes before onClosed, so the handler finds an idle socket and may connect again
  // from inside the call.
  void broken() {
    if (state != State::Connected) return;
    resetSocket();
    state = State::Idle;
    if (handlers.onClosed) handlers.onClosed();
  }

  void startRead() {
    auto gen = generation;
    std::weak_ptr<Impl> weak = weak_from_this();
    socket->async_read_some(asio::buffer(readBuf),
                            [weak, gen](const asio::error_code& ec, std::size_t n) {
                              auto self = weak.lock();
                              if (!self || gen != self->generation) return;
                              if (ec) return self->broken();
                              self->inbound.insert(self->inbound.end(), self->readBuf.begin(),
                                                   self->readBuf.begin() + n);
                              // Clamped because the last read may bring more than is left, and an
                              // unsigned subtraction would wrap. From 131070 bytes, 31 full reads
                              // of 4096 leave 4094, and the 32nd takes that to 0.
                              self->bytesLeft -= std::min(self->bytesLeft, n);
                              if (!self->cutFrames()) return;
                              if (gen != self->generation) return;
                              if (self->shareLeft()) {
                                self->startRead();
                              } else {
                                self->readPaused = true;
                              }
                            });
  }

  bool shareLeft() const { return framesLeft > 0 && bytesLeft > 0; }

  // A new poll's share; a read paused for want of it starts again (after the frames waiting).
  void beginPoll() {
    framesLeft = kFramesPerPoll;
    bytesLeft = kBytesPerPoll;
    if (state != State::Connected) return;
    auto gen = generation;
    // Frames left over from the last poll go first, which keeps stream order. If they use up the
    // new share, the read stays paused for another poll.
    if (!cutFrames() || gen != generation) return;
    if (readPaused && shareLeft()) {
      readPaused = false;
      startRead();
    }
  }

  // Delivers the complete frames within the poll's share; false when the stream is unusable or
  // the socket went away.
  bool cutFrames() {
    if (framesLeft == 0) return true;
    auto gen = generation;
    bool gone = false;
    auto used = TcpSocket::cutFrames(inbound, [&](const Bytes& frame) {
      --framesLeft;
      if (handlers.onFrame) handlers.onFrame(frame);
      gone = gen != generation;  // a handler closed or reconnected
      return !gone && framesLeft > 0;
    });
    // The reset has already emptied `inbound`, so erasing the used bytes below would run past its
    // end.
    if (gone) return false;
    if (!used) {
      std::printf("socket: a frame length is shorter than its header, closing\n");
      // Frames ahead of the bad length have been delivered by now; the bytes still in `inbound`
      // are dropped with the connection.
      broken();
      return false;
    }
    inbound.erase(inbound.begin(), inbound.begin() + static_cast<std::ptrdiff_t>(*used));
    return true;
  }

  void startWrite() {
    // One write at a time: async_write may send a frame in several pieces, and a second write
    // would mix its bytes in. The completion calls back here until the queue is empty.
    if (writing || outbound.empty() || state != State::Connected) return;
    writing = true;
    auto gen = generation;
    std::weak_ptr<Impl> weak = weak_from_this();
    asio::async_write(*socket, asio::buffer(outbound.front()),
                      [weak, gen](const asio::error_code& ec, std::size_t) {
                        auto self = weak.lock();
                        if (!self || gen != self->generation) return;
                        self->writing = false;
                        if (ec) return self->broken();
                        self->outbound.pop_front();
                        self->startWrite();
                      });
  }

  void advance(double dt) {
    if (!retrying) return;
    elapsed += dt;
    // A running attempt is not cut short when the failure time passes; attemptFailed() reports the
    // failure once it ends.
    if (attemptInFlight) return;
    sinceAttempt += dt;
    if (elapsed >= failTime) {
      retrying = false;
      state = State::Idle;
      if (handlers.onConnectFailure) handlers.onConnectFailure();
    } else if (sinceAttempt >= reconnectInterval) {
      attempt();
    }
  }
};

std::optional<std::size_t> TcpSocket::cutFrames(
    const Bytes& inbound, const std::function<bool(const Bytes&)>& onFrame) {
  std::size_t offset = 0;
  while (inbound.size() - offset >= 2) {
    // The high byte comes first: 0x01 0x2C gives 300, header included. A length of 3 is below the
    // 4-byte header and ends the cutting.
    std::size_t length = (std::size_t{inbound[offset]} << 8) | inbound[offset + 1];
    if (length < kHeaderLength) return std::nullopt;
    // An incomplete frame stays in the buffer until more bytes arrive.
    if (inbound.size() - offset < length) break;
    Bytes frame(inbound.begin() + static_cast<std::ptrdiff_t>(offset),
                inbound.begin() + static_cast<std::ptrdiff_t>(offset + length));
    // Moved on before the callback, so a frame whose callback returns false still counts as used
    // and is not delivered twice.
    offset += length;
    if (!onFrame(frame)) break;
  }
  return offset;
}

TcpSocket::TcpSocket(std::string host, std::uint16_t port)
    : impl_(std::make_shared<Impl>(std::move(host), port)) {}

TcpSocket::~TcpSocket() {
  // The handlers stay with the connection state until its last holder lets go: the owner may be
  // destroying this socket from inside one of them. The new generation silences every callback
  // still queued, and the retry clock has no one left to advance it.
  impl_->retrying = false;
  impl_->resetSocket();
}

void TcpSocket::setHandlers(Handlers handlers) { impl_->handlers = std::move(handlers); }
void TcpSocket::setReconnectInterval(double seconds) { impl_->reconnectInterval = seconds; }
void TcpSocket::setConnectFailTime(double seconds) { impl_->failTime = seconds; }

// Calling this on a live connection drops it without onClosed, because attempt() resets the socket
// first.
void TcpSocket::connect() {
  impl_->retrying = true;
  impl_->elapsed = 0;
  impl_->sinceAttempt = 0;
  impl_->attempt();
}

void TcpSocket::connectOnce() {
  impl_->retrying = false;
  impl_->attempt();
}

void TcpSocket::close() {
  impl_->retrying = false;
  impl_->resetSocket();
  impl_->state = Impl::State::Idle;
}

bool TcpSocket::send(const Bytes& frame) {
  // The frame goes out exactly as given, so the caller must have put the length header in. 65535
  // is the largest total a 2-byte length can express.
  if (impl_->state != Impl::State::Connected || frame.size() > kMaxFrame) return false;
  impl_->outbound.push_back(frame);
  impl_->startWrite();
  return true;
}

bool TcpSocket::isConnected() const { return impl_->state == Impl::State::Connected; }

void TcpSocket::poll(double dt) {
  auto keep = impl_;  // handlers may destroy this object
  keep->beginPoll();
  // An io_context that has run out of work is stopped, and poll() would then return without
  // running anything.
  keep->io.restart();
  keep->io.poll();
  keep->advance(dt);
}

void TcpSocket::pollWaiting(int maxWaitMs) {
  auto keep = impl_;
  keep->beginPoll();
  keep->io.restart();
  // Runs one completion at most, and the poll() after it takes the others that are ready. The
  // retry clock does not move here, so a failed connect() is not tried again by this call alone.
  keep->io.run_one_for(std::chrono::milliseconds(maxWaitMs));
  keep->io.poll();
}

const std::string& TcpSocket::host() const { return impl_->host; }
std::uint16_t TcpSocket::port() const { return impl_->port; }

}  // namespace engine
