/*
 * Computes the numbers and choices the chance games display, as functions of their arguments
 * alone, apart from a small back-off counter. The wheel part covers multiplier positions, prize
 * rows and the arrow's angles; spinAngle drives the free spin and stopTurn takes over from
 * whatever angle was reached. The wish part picks a hint, sums claimed rows and spaces out
 * repeated fetches.
 */
#include "src/layer/activity_layer/LuckGamesRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/ValueBounds.h"

namespace json = engine::json;
using Value = json::Value;

namespace luckTurn {

int multiplierOf(int rateNum) {
  switch (rateNum) {
    case 2:
      return 10;
    case 3:
      return 100;
    case 4:
      return 1000;
    default:
      return 1;
  }
}

int rateNumOf(const Value& rate) {
  switch (json::toInteger<int>(rate).value_or(1)) {
    case 10:
      return 2;
    case 100:
      return 3;
    case 1000:
      return 4;
    default:
      return 1;
  }
}

int vipGroup(int vip) {
  // VIP 0 and 1 both give group 1, 5 gives 4 / 4 + 1 = 2, and 13 and above stay at 4.
  return std::clamp(std::abs(vip - 1) / 4 + 1, 1, 4);
}

std::string starChanceText(int luckyStar) {
  const int stars = std::clamp(luckyStar, 0, kSlots);
  return json::numberText(100.0 - stars * 100.0 / kSlots) + "%";
}

int collectedStars(const Value& starList) {
  if (!starList.is_array()) return 0;
  int n = 0;
  // An unreadable entry defaults to 1, a star still on the wheel, so it is not counted as
  // collected.
  for (const auto& s : starList) n += json::toInteger<int>(s).value_or(1) == 0 ? 1 : 0;
  return n;
}

Value sortedRewards(const Value& rewardList) {
  if (!rewardList.is_array()) return Value::array();
  std::vector<Value> rows;
  for (const auto& r : rewardList) {
    if (r.is_object()) rows.push_back(r);
  }
  // The stable sort keeps rows with equal groupId in the order they arrived.
  std::stable_sort(rows.begin(), rows.end(), [](const Value& a, const Value& b) {
    return json::getNumber(a, "groupId") < json::getNumber(b, "groupId");
  });
  Value out = Value::array();
  for (auto& r : rows) out.push_back(std::move(r));
  return out;
}

std::optional<RewardEntry> prizeOf(const Value& row) {
  if (!row.is_object()) return std::nullopt;
  // Starting from 0 separates an absent count, which is a valid 0, from a present one that kCount
  // refuses, which drops the prize.
  std::optional<std::int64_t> count = 0;
  if (json::has(row, "rewardCount")) count = ValueBounds::kCount.member(row, "rewardCount");
  if (!count) return std::nullopt;
  return RewardEntry{.rewardtype = json::getInteger<int>(row, "rewardType", 1),
                     .id = json::getInteger<std::int64_t>(row, "rewardId", 0),
                     .num = static_cast<double>(*count)};
}

double spinAngle(double seconds) {
  if (seconds <= 0) return 0;
  // With power 1.5 the speed at 2 s is 1080 × 1.5 / 2 = 810 degrees a second, equal to
  // kCruiseSpeed, so the arrow passes into the cruise without a jerk.
  if (seconds < kSpinUpSeconds) return kSpinUpDegrees * std::pow(seconds / kSpinUpSeconds, 1.5);
  return kSpinUpDegrees + kCruiseSpeed * (seconds - kSpinUpSeconds);
}

double normalised(double angle) {
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360;
  // A tiny negative angle plus 360 can round to exactly 360, which lies outside the promised
  // range.
  return a >= 360 ? 0 : a;
}

double stopTurn(double angle, int slot) {
  double t = 360 - normalised(angle) + slotAngle(std::clamp(slot, 1, kSlots));
  t = std::fmod(t, 360.0);
  // A short turn gets a full extra round: from 0 to slot 4 is 135, so the arrow turns 495.
  return t < 180 ? t + 360 : t;
}

}  // namespace luckTurn

namespace stoneCut {

int multiplierOf(int rateNum) {
  switch (rateNum) {
    case 2:
      return 10;
    case 3:
      return 100;
    default:
      return 1;
  }
}

}  // namespace stoneCut

namespace prayer {

int openDay(const Value& record) {
  return std::clamp(json::getInteger<int>(record, "openDay", 1), 1, kDays);
}

Hint hintOf(int level, int curWishPoint, int dayRevert) {
  if (level < kHintLevel) return Hint::LevelTooLow;
  if (curWishPoint >= kPointCap) return Hint::Hidden;
  if (dayRevert == kPointCap) return Hint::DayLimit;
  return Hint::Countdown;
}

Value summedRewards(const Value& mywish, const Value& wished) {
  struct Sum {
    int type = 0;
    int id = 0;
    double num = 0;
  };
  std::vector<Sum> currencies, items;
  if (!mywish.is_array() || !wished.is_array()) return Value::array();
  for (const auto& w : wished) {
    const auto pos = json::toInteger<int>(w);
    if (!pos || *pos < 1 || *pos > static_cast<int>(mywish.size())) continue;
    const Value& row = mywish[static_cast<std::size_t>(*pos - 1)];
    const int type = json::getInteger<int>(row, "typeA");
    const int id = json::getInteger<int>(row, "itemID");
    const double num = json::getNumber(row, "itemnum");
    // Type 4 rows are matched by item id, other types by type alone.
    auto& list = type == 4 ? items : currencies;
    auto found = std::find_if(list.begin(), list.end(), [&](const Sum& s) {
      return type == 4 ? s.id == id : s.type == type;
    });
    if (found == list.end()) {
      list.push_back({type, id, num});
    } else {
      found->num += num;
    }
  }
  Value out = Value::array();
  for (const auto& s : currencies) out.push_back(Value{{"rewardtype", s.type}, {"num", s.num}});
  for (const auto& s : items) out.push_back(Value{{"rewardtype", 4}, {"id", s.id}, {"num", s.num}});
  return out;
}

void ZeroCountdownBackoff::onCountdown(int seconds) {
  _zeroRuns = seconds > 0 ? 0 : _zeroRuns + 1;
}

double ZeroCountdownBackoff::nextDelay() {
  if (_zeroRuns <= 1) return 0;
  // The second zero in a row waits 5 s, the third 10 s, and the sixth reaches 80 s.
  return std::min(kMax, kFirst * std::pow(2.0, _zeroRuns - 2));
}

}  // namespace prayer
