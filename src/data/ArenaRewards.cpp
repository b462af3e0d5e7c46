/*
 * Finds the table row that pays a ranking place and turns such a row into a list of rewards. The
 * overloads that take rows do the searching; those that take only a type or a place fetch the
 * table and pass it on. A caller first gets a row and then hands it to rankRewards, except for the
 * weekly ranking, which goes from place to rewards in one call. No state is kept between calls.
 */
#include "src/data/ArenaRewards.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/RankRange.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace ArenaRewards {
namespace {

json::Value rowForPlace(const json::Value& rankingRows, std::string_view column, int place) {
  // The index counts within the rows that were searched, so it must be applied to this same
  // filtered array and not to the whole table.
  auto at = RankRange::findRow(rankingRows, column, place);
  return at ? rankingRows[*at] : json::Value::object();
}

}  // namespace

json::Value rankRewardRow(const json::Value& rows, int type, int place) {
  return rowForPlace(table_rows::rowsWhere(rows, "type", type), "order", place);
}

RewardList rankRewards(const json::Value& row) {
  RewardList out;
  const std::pair<const char*, int> currencies[] = {{"rewardingot", RewardEntry::kIngot},
                                                    {"rewardgold", RewardEntry::kGold},
                                                    {"rewardjade", RewardEntry::kFeicui}};
  for (const auto& [column, type] : currencies) {
    double amount = json::getNumber(row, column);
    // An amount below 1 adds no entry. Currencies go in before the items, so the list order is
    // fixed.
    if (amount >= 1) out.push_back({.rewardtype = type, .num = amount});
  }
  for (const auto& e : RewardString::readF8(row, {"reward%type", "reward%id", "reward%num", 2})) {
    out.push_back(e);
  }
  return out;
}

json::Value asuraPlaceRow(const json::Value& rows, int place) {
  // The place ranges of the asura mode end closed: a bare number is one place only.
  json::Value ranking = table_rows::rowsWhere(rows, "rewardtype", 1);
  for (const auto& row : ranking) {
    auto range = RankRange::parse(json::member(row, "rewardcanshu"));
    // The first matching row wins; a cell that does not parse as a range is passed over.
    if (range && range->contains(place)) return row;
  }
  return json::Value::object();
}

RewardList weeklyRankRewards(int type, int week, int place) {
  json::Value row = table_rows::findOne("RankAllReward", {{"type", type}, {"week", week}});
  return RewardString::rewardsForPlace(json::member(row, "rewards"), place);
}

json::Value division(std::int64_t divisionId) {
  return table_rows::findOne("ArenaRankList", {{"id", divisionId}});
}

json::Value rankRewardRow(int type, int place) {
  return rankRewardRow(gameData().getDataFromCSV("rankreward"), type, place);
}

json::Value asuraPlaceRow(int place) {
  return asuraPlaceRow(gameData().getDataFromCSV("XiuluoReward"), place);
}

}  // namespace ArenaRewards
