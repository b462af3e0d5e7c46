/*
 * Turns one stage row into a pop-up and, on the fight button, into the record the line-up screen
 * starts from. The row arrives in the params and is read twice: once when the panel is built and
 * again on the tap, when the battle data is put together from the row, the monster table and the
 * player's stamina. No stamina is spent here; the amount in the record is only a forecast.
 */
#include "src/layer/stageChapterLayer/StageLayer.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/IdList.h"
#include "src/data/WaveMonsterList.h"
#include "src/framework/Functions.h"
#include "src/init/GameConstants.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"

namespace json = engine::json;

std::shared_ptr<StageLayer> StageLayer::create(const StagePopParams& params) {
  auto pop = std::shared_ptr<StageLayer>(new StageLayer());
  pop->init({.isRemoveLayout = true});
  pop->setName(kName);
  // build() reads the row from _params, so the params must be stored before it runs.
  pop->_params = params;
  pop->build();
  pop->show();
  return pop;
}

void StageLayer::build() {
  const auto& row = _params.data;
  auto& panel = stagePop::addPanel(*this, json::getString(row, "name"));
  const float h = stagePop::kPanelSize.height;
  stagePop::addLine(panel, json::getString(row, "description"), h - 90, "stageDescription");
  stagePop::addLine(
      panel, std::string(LANGUAGE_STAGE_TILI_COST) + std::to_string(json::getInt(row, "hpcost", 0)),
      h - 130, "stageTili");
  RewardList drops;
  // The items are ids joined by #. A part that does not read as an integer above 0 gives no icon,
  // so 301#0#302 shows two drops.
  for (const auto& part : framework::split(json::getString(row, "items"), "#")) {
    auto id = json::toInteger<std::int64_t>(json::Value(part));
    if (id && *id > 0) drops.push_back({.rewardtype = 4, .id = *id});
  }
  stagePop::addRewardRow(panel, LANGUAGE_STAGE_DROPS, drops, h - 200, "stageDrops");
  stagePop::addButton(
      *this, panel, LANGUAGE_STAGE_FIGHT,
      [](VXPopLayer& self) { static_cast<StageLayer&>(self).openLineup(); }, "stageFight");
}

void StageLayer::openLineup() {
  // When the screen lookup fails the tap ends here, before any battle data is built.
  if (!vx::hasScreen(kName, kLineupPath)) return;
  const BattleType type =
      _params.stageType == ChapterType::ELite ? BattleType::ELITE_PVE : BattleType::PVE;
  // The line-up of a stage is made from the record {battle_type, instancingid, rewardData}.
  json::Value record = {{"battle_type", static_cast<int>(type)},
                        {"instancingid", json::member(_params.data, "instancingid")},
                        {"rewardData", battleData(_params.data)}};
  auto lineup = vx::createScreen(kLineupPath, {.data = record, .type = static_cast<int>(type)});
  if (lineup) LayerManager::pushModule(lineup);
}

json::Value StageLayer::battleData(const json::Value& row) {
  json::Value waves = json::Value::array();
  for (const auto& wave :
       WaveMonsterList::parse(json::member(row, "monsterID"), json::member(row, "storyID"))) {
    json::Value monsters = json::Value::array();
    for (auto id : wave.monsters) {
      auto monster = gameData().getDataFromCSV("MonsterList", json::Value{{"monsterid", id}});
      // An id without a row is skipped, but its wave is still added below, even when empty, so
      // later waves keep their position.
      if (!monster.is_object() || monster.empty()) continue;
      monster["curHp"] = json::member(monster, "hp");
      monsters.push_back(std::move(monster));
    }
    waves.push_back(std::move(monsters));
  }
  json::Value items = json::Value::array();
  for (const auto& id : IdList::entries(json::member(row, "items"))) items.push_back(id + ",1");
  const auto cost = json::getInt(row, "hpcost", 0);
  const double tili = gameUser().getTiliNow();
  const auto effects = json::getString(row, "fieldbuff");
  // Stamina is cut to a whole number before the cost comes off: 12.7 with cost 6 gives 6, and 4
  // with cost 6 gives 0 instead of -2.
  return {{"itemReward", std::move(items)},
          {"tili", std::max<std::int64_t>(0, static_cast<std::int64_t>(tili) - cost)},
          {"monsters", std::move(waves)},
          {"effects", effects.empty() || effects == "0" ? std::string("0#0#0") : effects}};
}
