#include "src/layer/activity_layer/OnlineRewardRecords.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/SignInRewards.h"
#include "src/data/ValueBounds.h"
#include "src/macro/PropertyHelpers.h"

namespace onlineReward {

namespace json = engine::json;

namespace {

constexpr std::size_t kCumulativeRows = 3;

// The rows as the shared cumulative rules read them ({rewardday} = the flip count).
std::vector<Value> asThresholds(const std::vector<Value>& rows) {
  std::vector<Value> out;
  for (const auto& r : rows) out.push_back(Value{{"rewardday", json::getInteger<int>(r, "needTimes")}});
  return out;
}

std::optional<RewardEntry> grantedOf(const Value& cell) {
  if (json::isEmpty(cell)) return std::nullopt;
  std::vector<std::string> parts;
  std::stringstream in(json::toText(cell));
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  auto at = [&parts](std::size_t i, double def) {
    return i < parts.size() ? json::toNumber(Value(parts[i])).value_or(def) : def;
  };
  // The amount is one a reward can have, or there is nothing to show.
  auto num = parts.size() > 2 ? ValueBounds::kCount.read(Value(parts[2])) : std::nullopt;
  if (!num) {
    std::printf("online reward: curReward %.40s has no amount a reward can have; not shown\n",
                json::toText(cell).c_str());
    return std::nullopt;
  }
  return RewardEntry{.rewardtype = json::toInteger<int>(at(0, 4)).value_or(4),
                     .id = json::toInteger<std::int64_t>(at(1, 1)).value_or(1),
                     .num = static_cast<double>(*num)};
}

// The wait of a record or reply, seconds; nothing when absent or out of the countdown range.
std::optional<int> countdownOf(const Value& record) {
  auto seconds = ValueBounds::kCountdown.member(record, "surplusTime");
  if (!seconds) return std::nullopt;
  return static_cast<int>(*seconds);
}

}  // namespace

FlipTable FlipTable::load() { return split(gameData().getDataFromCSV("TimeReward")); }

FlipTable FlipTable::split(const Value& rows) {
  FlipTable t;
  if (!rows.is_array() || rows.size() <= kCumulativeRows) return t;
  const std::size_t n = rows.size();
  const std::size_t scheduleEnd = n - kCumulativeRows - 1;
  for (std::size_t i = 0; i < n - 1; ++i) {
    (i < scheduleEnd ? t.schedule : t.cumulative).push_back(rows[i]);
  }
  return t;
}

int FlipCounts::lastTurnCount(std::size_t scheduleRows) const {
  if (surplusTime && *surplusTime < 0) return 0;
  return std::max(0, static_cast<int>(scheduleRows) - freeFlipsMade());
}

int FlipCounts::nextWait(const FlipTable& table) const {
  const int k = totalChouPai - ingotChouPai + 1;
  if (k < 1 || k > static_cast<int>(table.schedule.size())) return kDefaultWait;
  auto minutes = json::toInteger<int>(json::member(table.schedule[static_cast<std::size_t>(k - 1)], "needTime"));
  return minutes ? *minutes * 60 : kDefaultWait;
}

TabRecord TabRecord::parse(const Value& record) {
  TabRecord r;
  r.counts.surplusTime = countdownOf(record);
  r.counts.totalChouPai = json::getInteger<int>(record, "totalChouPai");
  r.counts.ingotChouPai = json::getInteger<int>(record, "ingotChouPai");
  const Value& list = json::member(record, "list");
  if (list.is_array()) {
    for (const auto& v : list) {
      if (auto n = json::toInteger<int>(v)) r.claimed.insert(*n);
    }
  }
  r.times = json::member(record, "times");
  return r;
}

FlipReply FlipReply::parse(const Value& reply, int touched) {
  FlipReply r;
  r.counts.surplusTime = countdownOf(reply).value_or(0);
  r.counts.totalChouPai = json::getInteger<int>(reply, "totalChouPai");
  r.counts.ingotChouPai = json::getInteger<int>(reply, "ingotChouPai");
  const Value& list = json::member(reply, "rewardList");
  std::vector<Card> cards;
  if (list.is_array()) {
    for (const auto& e : list) {
      if (!e.is_object()) continue;
      Card c;
      c.index = std::clamp(json::getInteger<int>(e, "index", 1), 1, kCards);
      c.reward = {.rewardtype = json::getInteger<int>(e, "rewardType", 1),
                  .id = json::getInteger<std::int64_t>(e, "rewardId"),
                  .num = json::getNumber(e, "rewardSum")};
      const Value& state = json::member(e, "state");
      c.buyable = !state.is_null() && json::toInteger<int>(state) == 0;
      cards.push_back(c);
    }
  }
  std::stable_partition(cards.begin(), cards.end(), [touched](const Card& c) { return c.index == touched; });
  r.cards = std::move(cards);
  r.granted = grantedOf(json::member(reply, "curReward"));
  return r;
}

Prompt promptOf(std::optional<int> surplusTime, bool turning) {
  if (!surplusTime) return Prompt::Over;
  if (*surplusTime < 1 && turning) return Prompt::Window;
  if (*surplusTime == 0) return Prompt::Due;
  if (*surplusTime < 1) return Prompt::Over;
  return Prompt::Wait;
}

std::string waitText(int seconds) { return vx::getTimeHMS(seconds, true); }

CumulativeBox cumulativeBox(const std::vector<Value>& rows, int flips, const std::set<int>& claimed) {
  const auto thresholds = asThresholds(rows);
  CumulativeBox box{.target = SignInRewards::cumulativeTarget(thresholds, flips, claimed).value_or(0)};
  for (const auto& t : thresholds) {
    if (json::getInteger<int>(t, "rewardday") == box.target) {
      box.claimable = SignInRewards::cumulativeClaimable(t, flips, claimed);
      break;
    }
  }
  return box;
}

Value cumulativeRows(const std::vector<Value>& rows, int flips, const std::set<int>& claimed) {
  Value out = Value::array();
  for (const auto& row : rows) {
    const int need = json::getInteger<int>(row, "needTimes");
    Value r = row;
    r["rewardState"] = flips < need ? "cannotReward" : claimed.count(need) ? "Rewarded" : "canReward";
    out.push_back(std::move(r));
  }
  return out;
}

RewardEntry cumulativeReward(const Value& row) {
  return {.rewardtype = json::getInteger<int>(row, "reward1", 1),
          .id = json::getInteger<std::int64_t>(row, "reward1id", 1),
          .num = json::getNumber(row, "reward1num")};
}

}  // namespace onlineReward
