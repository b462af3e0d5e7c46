// A TCP connection on standalone Asio, driven by `poll(dt)` once per frame on the main thread.
// The byte stream is cut into length-prefixed frames (a 2-byte big-endian total length that
// includes the header); each complete frame is one data callback. Reconnection is timed on the
// clock handed to poll, never on the wall clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TcpSocket {
 public:
  using Bytes = std::vector<std::uint8_t>;

  struct Handlers {
    std::function<void()> onConnected;
    std::function<void()> onClosed;          // the peer closed or the connection broke
    std::function<void()> onConnectFailure;  // no connection within the failure time
    std::function<void(const Bytes& frame)> onFrame;  // one complete frame, header included
  };

  static constexpr std::size_t kHeaderLength = 4;
  static constexpr std::size_t kMaxFrame = 65535;
  // What one poll takes in at most: a flood is read a share per frame, the rest waits in the
  // connection, so frames keep running (two max-length frames' worth of bytes).
  static constexpr std::size_t kFramesPerPoll = 128;
  static constexpr std::size_t kBytesPerPoll = 2 * kMaxFrame;

  // Cuts the complete frames off the front of a received stream, handing each (header included)
  // to `onFrame` until it returns false. Gives how many bytes the handed frames took, or nothing
  // when a length field is shorter than the header: the stream is then unusable.
  static std::optional<std::size_t> cutFrames(const Bytes& inbound,
                                              const std::function<bool(const Bytes&)>& onFrame);

  TcpSocket(std::string host, std::uint16_t port);
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  void setHandlers(Handlers handlers);
  // Seconds between attempts of connect(), and seconds after which it gives up.
  void setReconnectInterval(double seconds);
  void setConnectFailTime(double seconds);

  // Connects, retrying every reconnect interval until the failure time has passed; then reports
  // onConnectFailure once.
  void connect();
  // One attempt, no retries: onConnected, or onConnectFailure when it fails.
  void connectOnce();
  // Closes without calling onClosed; pending attempts stop.
  void close();
  // Queues a frame for sending; false while not connected or when the frame is too long.
  bool send(const Bytes& frame);
  bool isConnected() const;

  // Runs ready network work and advances the retry clock by dt seconds. Never blocks; hands over
  // at most kFramesPerPoll frames and reads at most about kBytesPerPoll bytes.
  void poll(double dt);
  // Waits up to maxWaitMs for network work, then runs what is ready (tools and tests only).
  void pollWaiting(int maxWaitMs);

  const std::string& host() const;
  std::uint16_t port() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
