// The online card flip's data decoded once: the tab record ("timeRewardRecord?"), the TimeReward
// table split into the free-flip schedule and the cumulative rewards, a flip reply
// ("timeReward?") with its three cards and the reward granted, and the rules the page derives
// from them: free flips left, the card price, the prompt, the next wait and the cumulative box.
#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"

namespace onlineReward {

using Value = engine::json::Value;

inline constexpr int kCards = 3;
inline constexpr int kWindowSeconds = 30;
inline constexpr int kDefaultWait = 600;  // s, when the schedule has no row for the next flip
inline constexpr int kPricePerPaidFlip = 100;

// TimeReward by position: rows 1 to n-4 the free-flip schedule, n-3 to n-1 the cumulative
// rewards; the last row is not this page's.
struct FlipTable {
  std::vector<Value> schedule;
  std::vector<Value> cumulative;

  static FlipTable load();
  static FlipTable split(const Value& rows);
};

struct FlipCounts {
  // Seconds to the next free flip; none: the record carries none, or one out of
  // ValueBounds::kCountdown (a reply's is then 0).
  std::optional<int> surplusTime;
  int totalChouPai = 0;
  int ingotChouPai = 0;

  // Free flips left: the schedule's rows less the free flips made; 0 when negative or when no
  // free flip is left (surplusTime negative).
  int lastTurnCount(std::size_t scheduleRows) const;
  // Free flips made today (the wait line reads them out of five); never below 0.
  int freeFlipsMade() const { return std::max(0, totalChouPai - ingotChouPai); }
  // Diamonds for one card in the re-flip window.
  int price() const { return kPricePerPaidFlip * (ingotChouPai + 1); }
  // The wait before the next free flip once a re-flip window closes, in seconds.
  int nextWait(const FlipTable& table) const;
};

struct TabRecord {
  FlipCounts counts;
  std::set<int> claimed;  // cumulative rewards claimed, by their flip count
  Value times;            // online minutes

  static TabRecord parse(const Value& record);
};

struct Card {
  int index = 1;  // 1 to 3
  RewardEntry reward;
  bool buyable = false;  // state 0
};

struct FlipReply {
  FlipCounts counts;             // each 0 when absent
  std::vector<Card> cards;       // the card touched (`touched`) first, then list order
  // curReward; nothing when absent or when its amount is none a reward can have (missing,
  // out of ValueBounds::kCount, a fraction)
  std::optional<RewardEntry> granted;

  static FlipReply parse(const Value& reply, int touched);
};

// What the prompt line says, by the first row of the prompt's table that matches.
enum class Prompt { Window, Due, Over, Wait };
Prompt promptOf(std::optional<int> surplusTime, bool turning);
// A wait as the page writes it: minutes and seconds, with the hours before them from an hour
// on (125 s is "02:05", 3,661 s "01:01:01").
std::string waitText(int seconds);

// The cumulative box: the count it aims at and whether a reward can be claimed now.
struct CumulativeBox {
  int target = 0;
  bool claimable = false;
};
CumulativeBox cumulativeBox(const std::vector<Value>& rows, int flips, const std::set<int>& claimed);
// The rows as the cumulative pop-up takes them, each with its rewardState.
Value cumulativeRows(const std::vector<Value>& rows, int flips, const std::set<int>& claimed);
// The reward of a cumulative row for the pop-up (type and id 1, amount 0 when absent).
RewardEntry cumulativeReward(const Value& row);

}  // namespace onlineReward
