// The rules the chance games and the wish page show by: the lucky wheel's multiplier positions,
// VIP group, star chance and arrow turns; the stone cutting's multipliers; the wish page's day,
// hint and claim summing, and the back-off of its zero countdowns. Plain values, no views; the
// server decides every outcome, these only show it.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"

namespace luckTurn {

inline constexpr int kSlots = 8;
inline constexpr int kRates = 4;
inline constexpr double kSpinUpSeconds = 2;
inline constexpr double kSpinUpDegrees = 3 * 360;
inline constexpr double kCruiseSpeed = 810;  // degrees a second after the spin-up
inline constexpr double kStopSpeed = 540;    // degrees a second of the stop and the return

// The multiplier of a position 1 to 4 (1, 10, 100, 1000); 1 for any other position.
int multiplierOf(int rateNum);
// The position of a reply's multiplier: 10 gives 2, 100 gives 3, 1000 gives 4, else 1.
int rateNumOf(const engine::json::Value& rate);
// floor(|vip - 1| / 4) + 1 within 1 to 4.
int vipGroup(int vip);
// The share of slots still holding a star, shortest decimal and "%" ("87.5%").
std::string starChanceText(int luckyStar);
// Stars collected: the 0 entries of a star list (no list: none).
int collectedStars(const engine::json::Value& starList);
// The prize rows sorted by groupId ascending, compared as numbers; no list gives an empty one.
engine::json::Value sortedRewards(const engine::json::Value& rewardList);
// A prize row's reward {rewardType (1 when absent), rewardId, rewardCount (0 when absent)};
// nothing for a row that is no record or whose count no reward can have (ValueBounds::kCount):
// its slot shows no prize and a claim leaves it out.
std::optional<RewardEntry> prizeOf(const engine::json::Value& row);

// The arrow's angle `seconds` after the spin press while no reply has come.
double spinAngle(double seconds);
// An angle within [0, 360).
double normalised(double angle);
// The clockwise stop turn from `angle` onto slot k (1 to 8): 180 to 675 degrees.
double stopTurn(double angle, int slot);
// The slot's angle, 45 × (k − 1).
inline double slotAngle(int slot) { return 45.0 * (slot - 1); }

}  // namespace luckTurn

namespace stoneCut {

inline constexpr int kRates = 3;
// The multiplier of a position 1 to 3 (1, 10, 100); 1 for any other position.
int multiplierOf(int rateNum);

}  // namespace stoneCut

namespace prayer {

inline constexpr int kSlotsPerDay = 10;
inline constexpr int kBoardSlots = 10;
inline constexpr int kDays = 7;
inline constexpr int kHintLevel = 30;
inline constexpr int kPointCap = 10;

// The activity day held within 1 to 7 (1 when absent or no number).
int openDay(const engine::json::Value& record);

enum class Hint { LevelTooLow, Hidden, DayLimit, Countdown };
Hint hintOf(int level, int curWishPoint, int dayRevert);

// The claim's pop-up list from the wished rows (positions from 1 in the whole Mywish list):
// every non-item type summed by type, then items summed by id, each in order of first wish.
// Positions outside the table are left out.
engine::json::Value summedRewards(const engine::json::Value& mywish, const engine::json::Value& wished);

// The pause before a fetch started by a countdown that ran out: none after a countdown above 0
// and for the first countdown of 0, then 5 s doubling up to 80 s while the server keeps
// answering with a countdown of 0; a countdown above 0 starts again from none.
class ZeroCountdownBackoff {
 public:
  static constexpr double kFirst = 5;
  static constexpr double kMax = 80;
  // The record's countdown has arrived.
  void onCountdown(int seconds);
  // Seconds to wait before the next fetch of a countdown that has run out.
  double nextDelay();

 private:
  int _zeroRuns = 0;
};

}  // namespace prayer
