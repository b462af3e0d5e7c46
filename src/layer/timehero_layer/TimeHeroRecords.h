// The limited-time hero records: the wheel's list ("limitPetList?") with its eight slots and its
// cumulative reward rows, the spin and claim replies, the offer of "exchangeLimitPet?", the
// ServerReward form of reply rewards, and the wheel's turn (rotation, steps, step times). Each
// reply is decoded once where it arrives; a malformed list gives empty slots or rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/ItemId.h"
#include "src/data/RewardEntry.h"

namespace TimeHero {

inline constexpr int kSlots = 8;
inline constexpr std::size_t kMaxRows = 50;  // a longer reward list is cut
inline constexpr std::size_t kMaxRewards = 50;

// One reward of a reply list {rewardType, rewardId, rewardSum or rewardCount}: the amount key is
// the list's own. Nothing for an entry that is no record or whose amount is none a reward can
// have (ValueBounds::kCount: absent, below 0, too large, a fraction).
std::optional<RewardEntry> serverReward(const engine::json::Value& entry,
                                        std::string_view amountKey, bool isLightAct);
// Every reward of a list, as the reward pop-up takes them ({rewardtype, id, num, isLightAct}).
engine::json::Value rewardPopList(const engine::json::Value& list, std::string_view amountKey);

struct Slot {
  int itemType = 0;
  std::int64_t itemId = 0;
  std::int64_t itemCount = 0;
  bool isXiyou = false;
};

struct RewardRow {
  static constexpr int kNotEarned = 0;
  static constexpr int kClaimed = 1;
  static constexpr int kClaimable = 2;
  std::int64_t configId = 0;
  std::int64_t times = 0;
  int state = kNotEarned;
  std::optional<RewardEntry> first;  // the row's first reward (amount key rewardCount)
};

// The "limitPetList?" reply.
struct WheelList {
  std::int64_t diffTime = 0;  // seconds left; 0 (ended) when absent or out of kCountdown
  std::int64_t turnCount = 0;
  std::vector<std::optional<Slot>> slots;  // always eight; an entry the reply lacks is empty
  std::vector<RewardRow> rows;
  std::optional<std::int64_t> price;  // one spin: costItemCount of the first slot (in kPrice)

  static WheelList parse(const engine::json::Value& reply);
  // Rows not yet earned whose threshold the count reaches become claimable.
  void reach(std::int64_t count);
};

// The "turnLimitPet?" reply.
struct SpinReply {
  bool ok = false;
  std::string msg;
  engine::json::Value ingot, silver, feicui;  // null when absent
  std::optional<std::int64_t> turnCount;
  std::optional<int> index;      // the stop slot 0..7; nothing when absent or out of range
  engine::json::Value configs;   // reward pop-up list
  engine::json::Value bagItems;  // always a list

  static SpinReply parse(const engine::json::Value& reply);
};

// The "getLimitReward?" reply.
struct ClaimReply {
  bool ok = false;
  std::string msg;
  engine::json::Value configs;
  engine::json::Value bagItems;

  static ClaimReply parse(const engine::json::Value& reply);
};

// One turn of the arrow from the last stop (0: the arrow still points up) to slot `target`.
struct Turn {
  double rotation = 0;  // degrees, clockwise
  int steps = 0;        // of 22.5 degrees each
  static Turn between(int lastTar, int target);
  // The time of step j (1..steps).
  double stepSeconds(int j) const;
  double seconds() const;
};
inline constexpr double kStepDegrees = 22.5;
inline constexpr double kEndPause = 0.5;

// The offer data: entry 1 of `list` and the event's dates.
struct Offer {
  std::int64_t configId = 0;
  std::int64_t petId = 1;
  int costType = 0;
  std::int64_t costItemId = ItemId::kHeroExchangeStone;
  std::int64_t costItemSum = 0;
  std::int64_t surplusCount = 0;
  std::string actTimeStr;  // "M.D-M.D"; empty without the four date keys

  static Offer parse(const engine::json::Value& data);
};

}  // namespace TimeHero
