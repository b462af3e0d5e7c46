// The developer loopback server's returning player as it plays (`make run` and the returning
// player's tests): every request gets its feature fixture reply (ReturningPlayer.h) made to
// follow the player, and the socket session gets what a live server pushes.
// - Replies: balances and stack counts move from what the player holds now (FixtureReply.h), a
//   draw grants a hero only while it is not owned, a box's use answers with that box (its
//   `when` reply), the choose-one box grants the pick the request names, a reply that a payment
//   or a spin changes takes the place of the first one (LaterReply).
// - Pushes: the claim flags (5012) after the login and after each claim, a win notice (5055)
//   now and then, the payment over (5052) after a desktop purchase.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/devserver/SocketGreeter.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocketServer.h"

namespace vxtest::returning {

// The returning player's values as the server keeps them, and the replies made to follow them.
class PlayerState {
 public:
  PlayerState();

  // Makes `body`, the fixture reply to `request`, follow the player, and moves the player on.
  void follow(const RecordedRequest& request, std::string& body);

  // The claim flags (positions 1 to 8): 1 where something is left to claim.
  std::vector<int> claimFlags() const;
  // What the socket owes the client since the last call: the claim flags, the payment over.
  bool takeClaimFlagsDue();
  bool takePaymentDue();

  long long balance(int code) const;
  bool owns(int heroId) const { return owned_.count(heroId) > 0; }

 private:
  struct Stack {
    long long itemId = 0;
    long long atLogin = 0;
    long long now = 0;
  };
  Stack& stack(long long dbId, long long itemId);
  // The stack holding `itemId`, else `fallback` or the next id after it that no other item has.
  long long stackOf(long long itemId, long long fallback) const;

  std::map<int, long long> atLogin_;   // property code -> the login record's value
  std::map<int, long long> balances_;  // property code -> the player's value now
  std::map<long long, Stack> stacks_;  // by the server's stack id
  std::set<int> owned_;
  int claimable_[8] = {};
  std::set<std::string> requested_;  // the paths asked so far (for the later replies)
  bool claimFlagsDue_ = false;
  bool paymentDue_ = false;
};

class StandIn {
 public:
  // Scripts `http` with the returning player's replies, naming `socket` in its login record.
  StandIn(LoopbackHttpServer& http, LoopbackSocketServer& socket,
          std::function<void(const std::string&)> log = {});
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  // Greets and accepts the socket session and sends what is due; call it often.
  void poll();
  // Sends the next win notice of the fixture's list.
  void pushWinNotice();
  int loginsAccepted() const { return greeter_.loginsAccepted(); }
  // A copy of the player's values now.
  PlayerState player() const;

  static constexpr std::chrono::seconds kWinNoticeEvery{8};

 private:
  struct Shared;
  void pushClaimFlags();

  LoopbackHttpServer& http_;
  LoopbackSocketServer& socket_;
  SocketGreeter greeter_;
  std::function<void(const std::string&)> log_;
  std::shared_ptr<Shared> shared_;  // also held by the reply rewrite on the server's thread
  std::size_t nextNotice_ = 0;
  std::chrono::steady_clock::time_point lastNotice_;
};

}  // namespace vxtest::returning
