// The replies of the daily-welfare tabs decoded once: the month of the daily check-in
// ("getCheckInDailyList?" and every "doCheckInDaily?" reply), the login record of the
// consecutive login tab ("loginRecord?") with the states of its day tiles and of its reward box,
// and the claimed levels of the level reward tab ("levelRewardRecord?").
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"

namespace dailyWelfare {

using Value = engine::json::Value;

// --- Daily check-in ---

// One day tile: its reward, the day a claim sends back and its status (0 not yet signable,
// 1 signed, 2 missed and can be made up, 3 today; any other value is drawn and handled as 0).
struct CheckInDay {
  int type = 0;
  Value id = 0;
  Value count = 0;  // null when the reply's is none a reward can have (ValueBounds::kCount)
  Value day;
  int status = 0;

  // The tile's reward; nothing when its count is null.
  std::optional<RewardEntry> reward() const;
  // The same as the claim's pop-up takes it: one entry or none.
  RewardList rewards() const;
};

struct CheckInMonth {
  int month = 0;          // 1 to 12; 0 when the reply gives none in range
  Value cost = 0;         // diamonds of one make-up
  Value checkedDays = 0;  // days signed this month
  std::vector<CheckInDay> days;
  // The full-attendance rewards (type, id, count): the first vx::kMaxItemEntries of the list,
  // as a reward list holds at most.
  std::vector<CheckInDay> allDuty;

  static CheckInMonth parse(const Value& reply);
  // The position (from 1) of the last day with status 3; 0 when none.
  int todayPosition() const;
  // Rows of five tiles.
  int gridRows() const;
  // The full-attendance entries as RewardEntry records, in list order (those with a count).
  RewardList allDutyRewards() const;
};

inline constexpr int kCheckInTilesPerRow = 5;
// The longest month: the check-in table gives each month 31 day rewards. A longer day list is cut.
inline constexpr std::size_t kCheckInMaxDays = 31;
// Today beyond this day: the grid opens scrolled to its end.
inline constexpr int kCheckInScrollDay = 24;

// --- Consecutive login ---

enum class LoginDayState { Claimed, Claimable, Locked };

struct LoginRecord {
  std::optional<int> totalDay;  // absent: no threshold counts as reached
  int continueDay = 1;
  int highestClaimedDay = 0;
  std::set<int> claimedThresholds;

  static LoginRecord parse(const Value& reply);
  // Claimed up to the highest claimed day, then claimable up to continueDay, then locked.
  LoginDayState dayState(int day) const;
  // Replaces the claimed days from a claim reply; an empty or absent list keeps them.
  void takeClaimedDays(const Value& list);
};

// The cumulative box: the threshold it shows and whether it can be claimed now.
struct LoginBox {
  int shownThreshold = 0;
  bool claimable = false;
};
LoginBox loginBox(const std::vector<Value>& thresholds, const LoginRecord& record);
// "canReward", "Rewarded" or "cannotReward" for a threshold row.
std::string thresholdState(const Value& threshold, const LoginRecord& record);
// The reward of a streak day or threshold row for the pop-up: type and id 1 when absent, as the
// tab has always shown them.
RewardEntry loginPopUpReward(const Value& row);

// --- Level reward ---

// The levels `levelReward` reports claimed.
std::set<int> claimedLevels(const Value& reply);
// The pop-up of a claimed level: every slot whose amount is above 0, in slot order, also past
// a slot the row shows empty.
RewardList levelClaimRewards(const Value& row);

}  // namespace dailyWelfare
