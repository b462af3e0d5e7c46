// MsgCenter: the socket session with the game server. Sets the connection up once after login,
// performs the socket login, lets frames out only after the server accepted it (keeping the one
// newest frame while the connection is down), reconnects with the help of an HTTP probe, hides
// the waiting indicator and ends the session on the return to the login screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/JsonFwd.h"
#include "src/network/socket/SocketTCP.h"
#include "src/utils/ByteArray.h"

class MsgCenter {
 public:
  using Value = engine::json::Value;

  static constexpr int HEADERLENGTH = 4;
  // Reconnection backs off: the first attempt after a connection drops is immediate, each
  // further one waits twice as long as the one before (from the first wait up to the longest);
  // a connection that stayed up for the longest wait starts the series again.
  static constexpr double kFirstReconnectWait = 1.0;   // seconds
  static constexpr double kLongestReconnectWait = 32.0;

  // What the session hands to modules it does not own: the probe request, the return to the
  // login screen, the toast and the payment finish go to VXHttp, LayerManager, VXTOAST and
  // vx::doPayFinish unless replaced; unset entries are skipped.
  struct Hooks {
    // Sends "pingServer?" without a loading indicator; exactly one of the two is called.
    std::function<void(std::function<void(const Value& reply)> onReply,
                       std::function<void()> onFailure)>
        pingServer;
    // The forced logout and a failed re-login; true when the server named cheating.
    std::function<void(bool cheating)> backToLoginLayer;
    std::function<void(const std::string& text)> toast;
    // The payment finish the server announced.
    std::function<void()> doPayFinish;
    // The node shown as the waiting indicator (by default a dimmed cover that takes every touch
    // when isMode is true, else a plain layer).
    std::function<std::shared_ptr<engine::Node>(bool isMode)> makeWaitingIndicator;
  };

  // The record; sets the session up on the first call after the login named a usable socket
  // address and port.
  static MsgCenter& getInstance();
  // The record without setting anything up.
  static MsgCenter& record();
  // Drops the record with its connection, listeners and probe (process reset).
  static void resetInstance();

  Hooks& hooks() { return hooks_; }

  // Sends the socket login frame for the uuid, past the gate.
  void sendLoginMsg(const std::string& uuid);
  // The gate of every frame built by SocketSend.
  void msgSend(const ByteArray& frame);
  // One connection attempt, immediate or after the back-off's wait (none while one waits);
  // when it fails, the probe.
  void doReconnect();
  // The wait before the next attempt doReconnect makes (0: immediate).
  double reconnectWait() const { return reconnectWait_; }
  // Starts the probe unless one runs.
  void pingServer();
  void showOrHideWaitting(bool isShow = false, bool isMode = false, engine::Node* target = nullptr);
  // Ends the session.
  void reset();

  // The server's answer to the socket login (message 5001).
  void onLoginResult(int result);

  bool didInit() const { return didInit_; }
  bool isSocketSafe() const { return isSocketSafe_; }
  const std::optional<ByteArray>& lastMsg() const { return lastMsg_; }
  bool isProbing() const { return pingSchedule_.active(); }
  // The connection object; null while no session is set up.
  SocketTCP* connection() { return connection_.get(); }

  MsgCenter(const MsgCenter&) = delete;
  MsgCenter& operator=(const MsgCenter&) = delete;
  ~MsgCenter();

 private:
  MsgCenter();
  void setUp();
  void onDisconnected(const Value& data);
  void probeTick();
  void probeReply(std::uint64_t generation, const Value& reply);
  void probeFailed(std::uint64_t generation);
  void endProbe();
  void reconnectNow();

  Hooks hooks_;
  bool didInit_ = false;
  bool isSocketSafe_ = false;
  std::optional<ByteArray> lastMsg_;
  std::unique_ptr<SocketTCP> connection_;
  // A connection dropped while one of its own events may be running; freed at the next set-up.
  std::unique_ptr<SocketTCP> retired_;
  engine::ScheduleHandle pingSchedule_;
  // Replies handed to the HTTP client hold a weak reference to this: a reply that comes back
  // after the record is gone does nothing.
  std::shared_ptr<MsgCenter*> self_ = std::make_shared<MsgCenter*>(this);
  engine::ScheduleHandle reconnectSchedule_;
  double reconnectWait_ = 0;
  double connectedAt_ = -1;  // Director time of the last connection; -1 while none
  // The chat history is asked once per session, however often the socket logs in again.
  bool chatFetched_ = false;
  std::uint64_t probeGeneration_ = 0;
  int probeTicks_ = 0;
  int probeGood_ = 0;
};
