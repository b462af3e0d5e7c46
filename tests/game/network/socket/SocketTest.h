// SocketTest: the fixture of the socket suites: a clean engine, a loopback socket server whose
// address the player record names, the session's hooks recorded, and a log of the events the
// session and its stores raise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/network/socket/MsgCenter.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/SocketFrames.h"

namespace vxtest {

class SocketTest : public EngineTest {
 protected:
  using Value = engine::json::Value;

  void SetUp() override;
  void TearDown() override;

  // Names the loopback server as the socket address of the login.
  void useServerAddress();
  // Loads the shipped tables (pushes naming buildings or heroes are checked against them); the
  // tear-down drops them.
  void loadTables();
  // Steps frames of the virtual clock (timers such as a reconnection's wait run) with network
  // work between them, until `done` holds or `frames` have passed.
  bool stepUntil(const std::function<bool()>& done, int frames);
  // Lets network work happen until `done` holds, within a bounded number of rounds.
  bool pump(const std::function<bool()>& done, int rounds = 400);
  // Runs network work for a few rounds (to let something that should not happen show up).
  void settle();
  // Sets the session up against the loopback server and waits for the connection.
  void connectSession();
  // Connects, answers with 5000 and 5001 (accepted) and waits for the login frame.
  void loginSession(const std::string& uuid = "uuid-1");
  // Sends bytes to the client and waits until `done` holds (by default: until a new event was
  // logged), then lets a few more rounds pass.
  void push(const Bytes& bytes, const std::function<bool()>& done = nullptr);
  // The frames the server received so far, cut by their length fields; then clears them.
  std::vector<Bytes> takeReceived();

  // The events logged so far, then an empty log.
  std::vector<std::string> takeEvents();

  LoopbackSocketServer server;
  std::vector<std::string> events;
  std::vector<std::string> toasts;
  std::vector<bool> logouts;
  int payFinishes = 0;
  struct PingCall {
    std::function<void(const Value&)> reply;
    std::function<void()> fail;
  };
  std::vector<PingCall> pings;
};

}  // namespace vxtest
