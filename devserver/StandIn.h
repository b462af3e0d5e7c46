// The developer game server's player as it plays (`make run` and the screens' tests): one
// player, returning (ReturningPlayer.h) or new (GameLoopReplies.h), kept as a live server keeps
// it, and every request answered from the game's static tables (ServerTables.h) and that state.
// - Rules (ServerRules.h; a file for each thing they serve: claims, chance games, payments,
//   stages, heroes, the bag): a claim pays the row it names and marks it claimed, a second claim
//   of a row is refused with a `msg`; the validation judges the record it is sent and pays the
//   stage; the starter pick grants the hero picked. docs/DESIGN.md lists the rules chosen.
// - Other requests get their feature fixture reply made to follow the player: balances and stack
//   counts move from what the player holds now (FixtureReply.h), a stack of an item the player
//   holds grows that stack, a draw grants a hero only while it is not owned, a box's use answers
//   with that box (its `when` reply), the choose-one box grants the pick the request names, a
//   reply that a payment or a spin changes takes the place of the first one (LaterReply).
// - Pushes: the claim flags (5012) after the login and after each claim, a win notice (5055)
//   now and then, the payment over (5052) after a desktop purchase, a chat line sent comes back
//   as the chat message (5003).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Namespace.h"
#include "devserver/SocketGreeter.h"
#include "engine/platform/JsonValue.h"
#include "src/data/PrivilegeGift.h"
#include "src/data/RewardEntry.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocketServer.h"

namespace devserver::returning {

using vxtest::LoopbackHttpServer;
using vxtest::LoopbackSocketServer;
using vxtest::RecordedRequest;
using vxtest::ScriptedReply;

// The returning player's values as the server keeps them, and the replies made to follow them.
enum class Player { New, Returning };

class PlayerState {
 public:
  explicit PlayerState(Player player = Player::Returning);

  // Makes `body`, the fixture reply to `request`, follow the player, and moves the player on.
  void follow(const RecordedRequest& request, std::string& body);

  // The claim flags (positions 1 to 8): 1 where something is left to claim.
  std::vector<int> claimFlags() const;
  // What the socket owes the client since the last call: the claim flags, the payment over.
  bool takeClaimFlagsDue();
  bool takePaymentDue();

  long long balance(int code) const;
  bool owns(int heroId) const { return owned_.count(heroId) > 0; }
  // How many of `itemId` the player holds, over every stack of it, and in how many stacks.
  long long itemCount(long long itemId) const;
  int stacksOf(long long itemId) const;
  int level() const { return level_; }
  // An owned hero's stars and power as the server keeps them (0 for a hero not owned).
  int heroStar(int id) const;
  long long heroPower(int id) const;
  // The level-up wheel's spins the player has (`levelZhuanPanPoint`).
  int wheelPoints() const { return wheelPoints_; }
  // The server's clock (real time unless a test sets its own).
  void setClock(std::function<std::chrono::steady_clock::time_point()> clock) {
    clock_ = std::move(clock);
    staminaFrom_ = clock_();
  }
  // Stamina: one point comes back every `staminaEvery` up to the cap, PlayerInfoList
  // `maxphysical` of the player's level (stamina above it, from an item, stays but does not
  // grow); the countdown to the next point is 0 at the cap.
  void setStaminaEvery(std::chrono::seconds every);
  long long stamina() const;
  long long staminaCap() const;
  long long staminaCountdown() const;
  // True once when the stamina or its cap changed since the last call (the 5006 push is due).
  bool takeStaminaDue();
  // What the stamina push carries; the purchases a day the VIP level allows (VipInfoList).
  struct StaminaState {
    long long now = 0;
    long long cap = 0;
    long long countdown = 0;
    int purchasesAllowed = 0;
  };
  StaminaState staminaState() const;

  // A stage's attempts a day; the claim flag positions whose claimables the rules count.
  static constexpr long long kStageAttemptsPerDay = 5;
  static constexpr int kCheckInClaimFlag = 1;
  static constexpr int kLoginClaimFlag = 2;
  static constexpr int kOnlineClaimFlag = 3;
  static constexpr int kLevelClaimFlag = 4;
  static constexpr int kTotalPayClaimFlag = 5;
  static constexpr int kContinuousPayClaimFlag = 6;
  static constexpr int kVipSalaryClaimFlag = 8;
  static constexpr std::uint32_t kDrawSeed = 20261228;
  // A free single draw comes again this long after the last one.
  static constexpr std::chrono::seconds kFreeDrawEvery{86400};
  // A stamina point comes back this often unless the server is told otherwise.
  static constexpr std::chrono::seconds kStaminaEvery{300};
  // The server's ids of the stacks it creates.
  static constexpr long long kNewStackIdBase = 90001;

 private:
  // The reply a server rule decides for `request` (ServerRules.h); nothing for a path the
  // rules leave to the fixture reply.
  std::optional<engine::json::Value> answerByRule(const RecordedRequest& request);
  // Pays `rewards` into the player and writes what changed into `reply`: the balances under
  // `propertyKey` as "code,value" texts, each stack of an item (merged into the one the player
  // holds) under `itemsKey`.
  void grant(const RewardList& rewards, engine::json::Value& reply,
             const char* propertyKey = "property", const char* itemsKey = "items");
  // Marks `key` of a claim path claimed; false when it already was.
  bool claimOnce(const std::string& path, long long key);
  bool claimed(const std::string& path, long long key) const;
  // How many rows of each claim flag position the player can claim now.
  int claimableAt(int position) const;
  long long newStackId();
  // The recruitment's countdowns to the next free single draw (hero, treasure) as the replies
  // send them, and the price of a draw taken into its fixture reply; a refusal when the draw
  // cannot be paid.
  long long secondsUntil(std::chrono::steady_clock::time_point at) const;
  engine::json::Value recruitCountdowns() const;
  std::optional<engine::json::Value> priceDraw(const RecordedRequest& request,
                                               engine::json::Value& reply);
  // The cards of `times` draws of `kind` from RecruitInfoList into the reply (its heroes, cards
  // and stacks); the fixture's cards stay for a kind the table has no rows of.
  void drawCards(int kind, int times, engine::json::Value& reply);
  // A hero a reply grants (a draw's, the offer's), owned from now on as the reply sends it.
  void keepHero(const engine::json::Value& pet);
  // The pieces a login record's hero wears (`petItems` of {`petId`, `petItems`}); the one-key
  // strengthen's plan, as the hero screen's dialog counts it, taken into its fixture reply (a
  // refusal when nothing can be raised).
  void wearPieces(const engine::json::Value& reply);
  std::optional<engine::json::Value> strengthen(const RecordedRequest& request,
                                                engine::json::Value& reply);
  int highestStreakClaim() const;
  struct Rules;  // ServerRules.h
  friend struct Rules;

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
  // The owned heroes' stars, advance ranks and power, as the star-up changes them, and their
  // levels and experience, as won stages raise them; its attributes follow from them
  // (LevelRules.h).
  struct Hero {
    int star = 1;
    int advance = 1;
    long long power = 0;
    int level = 1;
    long long exp = 0;
  };
  std::map<int, Hero> heroes_;
  // An owned hero's record; one drawn since the login stands at its HeroFoundationList stars,
  // level 1, as the draw gave it.
  Hero& heroOf(int id);
  // Pays a won stage's experience (`firstexperience` on its first win, else `experience`) to the
  // player and its `heroexperience` to each own hero of `fought`, raising levels (LevelRules.h):
  // the player's values go into `reply`'s `property` beside what `grant` wrote there, each
  // hero's into `petProperties` ({`petId`, `petProperty`}).
  void payExperience(const engine::json::Value& stage, bool first, const std::vector<int>& fought,
                     engine::json::Value& reply);
  // Everything the player has now written over the login record (PlayerLogin.cpp), so that a
  // second login finds what the first session paid and gained: the balances, stamina, level,
  // experience and wheel spins; the bag; the heroes with their stars, power, levels, attributes
  // and the pieces they wear; the stage progress (the highest cleared stages, the stage
  // records with their best stars, the chapter star boxes taken) and the tutorial position.
  void intoLogin(engine::json::Value& record) const;
  void bagIntoLogin(engine::json::Value& record) const;
  void heroesIntoLogin(engine::json::Value& record) const;
  engine::json::Value wornIntoLogin(int heroId) const;
  void progressIntoLogin(engine::json::Value& record) const;
  // The power of the pieces a hero wears, together.
  long long wornPower(int heroId) const;
  Player player_;
  int level_ = 0;
  std::map<std::string, std::set<long long>> claimed_;  // claim path -> the keys claimed
  int loginDays_ = 0;   // total login days
  int loginStreak_ = 0;  // days of the current streak
  int firstPayState_ = 0;  // 0 none made, 1 claimable, 2 claimed
  std::map<int, int> singlePaid_;     // single recharge tier -> payments of its size
  std::map<int, int> singleClaimed_;  // tier -> claims granted
  long long totalPay_ = 0;     // recharged during the cumulative activity (yuanbao unit)
  long long payStreak_ = 0;    // days in a row whose recharge goal was met, before today
  long long dayTotalPay_ = 0;  // recharged today
  int vip_ = 0;
  int luckyPulls_ = 0;  // lucky-draw pulls today
  int freeCuts_ = 0;    // stone cutting: free cuts left today
  int cutsLeft_ = 0;    // cuts left today
  std::map<long long, int> heldStones_;  // stone type -> stones held
  // The month's check-in: the days' rewards as the calendar lists them, each day's status
  // (0 to come, 1 signed, 2 missed, 3 today), the next make-up's price, the full-attendance
  // rewards and whether they were paid.
  engine::json::Value checkInDays_;
  std::map<int, int> checkInStatus_;
  long long makeUpCost_ = 0;
  engine::json::Value allDuty_;
  bool allDutyPaid_ = false;
  // The wish page: points, wishes left today, the wished rows (positions in Mywish), the day.
  int wishPoints_ = 0;
  int wishesLeft_ = 0;
  std::vector<int> wished_;
  int wishDay_ = 1;
  // Payments: diamonds recharged in all, diamonds owed to the next "payFinish?".
  long long rechargedDiamonds_ = 0;
  long long pendingDiamonds_ = 0;
  std::map<long long, PrivilegeGift::PackState> packs_;  // TeGift id -> the pack's state
  // The slot machines (gold and jade, diamonds): the digits (-1 not drawn), today's spin made,
  // the prize claimed.
  struct Slot {
    std::vector<int> digits;
    bool spunToday = false;
    bool claimed = false;
  };
  Slot slots_[2];
  long long recruitTens_ = 0;  // ten-draws made
  // The lucky wheel: its prize rows, the stars on its slots (1: still there), the multiplier
  // of the stars collected, the free refreshes left.
  engine::json::Value wheelRows_;
  int wheelStars_[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  long long wheelRate_ = 1;
  int freeRefreshes_ = 0;
  // The seven-day carnival's and the daily rebate's lists as the server keeps them.
  engine::json::Value carnival_;
  engine::json::Value rebate_;
  // The pieces each hero wears: {position, dbId, itemId, power, quality, strengLevel}.
  std::map<int, std::vector<engine::json::Value>> worn_;
  // The base and phase properties of each piece of equipment (by its id), worn or in the bag,
  // as the login record and the equip replies give them.
  std::map<long long, engine::json::Value> gearProperty_;
  int wheelPoints_ = 0;  // the level-up wheel's spins
  // The online card flip: flips made (paid among them), when the next free flip is due, the
  // cards of the open deal and which are taken, the online minutes.
  long long flipsTotal_ = 0;
  long long flipsPaid_ = 0;
  std::chrono::steady_clock::time_point nextFreeFlipAt_ = {};
  RewardList flipCards_;
  std::vector<bool> flipTaken_;
  long long onlineMinutes_ = 0;
  int nianFree_ = 0;         // Nian beast: free challenges left
  long long nianKills_ = 0;  // the player's kills
  long long wheelSpins_ = 0;  // the limited-hero wheel's spins in this event
  std::chrono::steady_clock::time_point wheelEndsAt_ = {};
  // The server's own generator for what a draw gives: one seed, one sequence of prizes.
  std::mt19937 rng_{kDrawSeed};
  std::map<long long, long long> stageAttempts_;  // stage -> attempts left today
  std::set<long long> cleared_[2];  // the stages won (or box points settled): normal, elite
  std::map<long long, int> stars_[2];  // the best stars won on each stage: normal, elite
  // The tutorial position the client saved last ("updateGuide?" `guides`); null while none.
  engine::json::Value guide_;
  // The chapters whose star box was taken, with the claim mark sent: normal, elite.
  std::map<long long, std::string> boxesTaken_[2];
  // The highest stage of a kind (0 normal, 1 elite) the player has cleared; 0 for none.
  long long highestCleared(int kind) const {
    return cleared_[kind].empty() ? 0 : *cleared_[kind].rbegin();
  }
  // Stamina recovery: the interval, when the running one began (the stamina is settled up to
  // it), the stamina and cap last pushed.
  std::chrono::seconds staminaEvery_ = kStaminaEvery;
  std::chrono::steady_clock::time_point staminaFrom_ = {};
  std::pair<long long, long long> staminaPushed_ = {-1, -1};
  // Brings the stamina up to now: the whole intervals passed since `staminaFrom_`, up to the cap.
  void recoverStamina();
  bool starterPicked_ = false;
  bool tutorialDrawDue_ = false;  // the new player's first hero draw, the tutorial's, is to come
  std::function<std::chrono::steady_clock::time_point()> clock_ = std::chrono::steady_clock::now;
  std::chrono::steady_clock::time_point freeDrawAt_[2] = {};  // hero, treasure
  long long nextStackId_ = 0;
  int claimable_[8] = {};
  std::set<std::string> requested_;  // the paths asked so far (for the later replies)
  bool claimFlagsDue_ = false;
  bool paymentDue_ = false;
};

class StandIn {
 public:
  // Scripts `http` with the player's replies; the returning player's login record names
  // `socket` as its session (the new player has none).
  StandIn(LoopbackHttpServer& http, LoopbackSocketServer& socket,
          std::function<void(const std::string&)> log = {}, Player player = Player::Returning);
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
  // A stamina point comes back every `every` (PlayerState::kStaminaEvery until told).
  void setStaminaEvery(std::chrono::seconds every);
  // The player's clock (PlayerState::setClock); `clock` is called on the server's thread.
  void setClock(std::function<std::chrono::steady_clock::time_point()> clock);

  static constexpr std::chrono::seconds kWinNoticeEvery{8};

 private:
  struct Shared;
  void pushClaimFlags();
  void echoChat(const SocketGreeter::Frame& frame);

  LoopbackHttpServer& http_;
  LoopbackSocketServer& socket_;
  SocketGreeter greeter_;
  std::function<void(const std::string&)> log_;
  std::shared_ptr<Shared> shared_;  // also held by the reply rewrite on the server's thread
  std::size_t nextNotice_ = 0;
  std::chrono::steady_clock::time_point lastNotice_;
};

}  // namespace devserver::returning
