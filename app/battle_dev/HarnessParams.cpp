/*
 * Turns hero, monster and stage ids into the BattleParams of a fight. Both builders start from
 * base, which sets the battle kind, the duration and the left team, then add backgrounds and the
 * waves on the right: manualParams from a given list, stageParams from a table row. Hero and
 * monster ids are passed on without a check that such units exist.
 */
#include "app/battle_dev/HarnessParams.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/IdList.h"
#include "src/data/WaveMonsterList.h"

namespace harness {

std::vector<std::int64_t> idsOfBoxes(const std::vector<std::string>& boxes) {
  std::vector<std::int64_t> ids;
  for (const auto& text : boxes) {
    auto n = engine::json::toNumber(engine::json::Value(text));
    auto id = n ? engine::json::toInteger<std::int64_t>(*n) : std::nullopt;
    // Comparing the id with the parsed number keeps fractions out: no whole id equals 2.5, so that
    // box is skipped.
    if (id && *id >= 1 && static_cast<double>(*id) == *n) ids.push_back(*id);
  }
  return ids;
}

namespace {

BattleParams base(const std::vector<std::int64_t>& heroes) {
  BattleParams p;
  p.battleType = BattleType::PVE;
  p.battleTime = kBattleTime;
  std::vector<UnitParams> team;
  for (auto id : heroes) team.push_back({.id = id, ._type = ANIMAL_TYPE::PLAYER});
  // Without heroes the list stays empty instead of holding an empty team, because nothingToFight
  // looks only at the outer lists.
  if (!team.empty()) p.teamListLeft.push_back(std::move(team));
  return p;
}

std::vector<UnitParams> monstersOf(const std::vector<std::int64_t>& ids) {
  std::vector<UnitParams> team;
  for (auto id : ids) team.push_back({.id = id, ._type = ANIMAL_TYPE::MONSTER});
  return team;
}

}  // namespace

BattleParams manualParams(const std::vector<std::int64_t>& heroes,
                          const std::vector<std::int64_t>& monsters) {
  BattleParams p = base(heroes);
  for (int i = 10; i <= 14; ++i) p.bgList.push_back("res/background/bg_" + std::to_string(i) + ".jpg");
  p.teamListRight.push_back({.team = monstersOf(monsters)});
  return p;
}

BattleParams stageParams(const std::vector<std::int64_t>& heroes, const std::string& stageId) {
  BattleParams p = base(heroes);
  const auto row = GameData::getInstance().getDataFromCSV(
      "StageInfoList", engine::json::Value{{"instancingid", stageId}});
  // An unknown stage still returns the hero team, but no background and no wave.
  if (!row.is_object() || row.empty()) return p;
  // The cell can name several backgrounds; an entry 12 becomes res/background/bg_12.jpg.
  for (const auto& id : IdList::entries(engine::json::member(row, "background")))
    p.bgList.push_back("res/background/bg_" + id + ".jpg");
  for (const auto& wave : WaveMonsterList::parse(engine::json::member(row, "monsterID"),
                                                 engine::json::member(row, "storyID"))) {
    WaveEntry entry{.team = monstersOf(wave.monsters)};
    // A wave without a story leaves storyId unset.
    if (wave.storyId) entry.storyId = std::to_string(*wave.storyId);
    p.teamListRight.push_back(std::move(entry));
  }
  return p;
}

bool nothingToFight(const BattleParams& params) {
  return params.teamListLeft.empty() && params.teamListRight.empty();
}

}  // namespace harness
