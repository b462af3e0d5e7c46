/*
 * Reads award cells in their two forms, plain ids or type#id#count triples. The cell readers do
 * not check which form they are given, so holdsRewards has to be asked about the stage row before
 * choosing between awardIds and the triple readers. rewardList builds on rewards and changes only
 * the entry type.
 */
#include "src/data/AwardIdList.h"

#include <optional>

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/data/IdList.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

namespace {

std::optional<AwardIdList::Reward> triple(const std::string& entry) {
  auto parts = framework::split(entry, "#");
  // Exactly three parts are required, so both "1#2" and "1#2#3#4" are refused.
  if (parts.size() != 3) return std::nullopt;
  auto type = cellText::wholeNumber(parts[0]);
  auto id = cellText::wholeNumber(parts[1]);
  auto count = cellText::wholeNumber(parts[2]);
  if (!type || !id || !count) return std::nullopt;
  return AwardIdList::Reward{*type, *id, *count};
}

}  // namespace

std::vector<long long> AwardIdList::awardIds(const json::Value& cell) {
  std::vector<long long> ids;
  for (auto id : IdList::ids(cell)) {
    if (id > 0) ids.push_back(id);
  }
  return ids;
}

std::vector<AwardIdList::Reward> AwardIdList::rewards(const json::Value& cell) {
  std::vector<Reward> list;
  for (const auto& entry : framework::split(json::toText(cell), ",")) {
    if (auto reward = triple(entry)) list.push_back(*reward);
  }
  return list;
}

RewardList AwardIdList::rewardList(const json::Value& cell) {
  RewardList list;
  for (const auto& r : rewards(cell)) {
    list.push_back(
        {.rewardtype = static_cast<int>(r.type), .id = r.id, .num = static_cast<double>(r.count)});
  }
  return list;
}

bool AwardIdList::holdsRewards(const json::Value& stageRow) {
  // A row without a bossid reads as 0 and so counts as a treasure point.
  return json::getNumber(stageRow, "bossid", 0) <= 0;
}
