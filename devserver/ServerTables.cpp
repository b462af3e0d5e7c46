/*
 * Copies a fixed list of static tables out of the client's table store once, then serves lookups
 * by table name and by column value from those copies. The constructor fills the shared store and
 * resets it afterwards only if it found it empty. A lookup that finds nothing gives an empty list
 * or object, which the rules test with empty().
 */
#include "devserver/ServerTables.h"

#include "engine/platform/FileUtils.h"
#include "src/data/GameData.h"

namespace devserver {

namespace {

namespace json = engine::json;

// Every table a server rule reads.
constexpr const char* kTables[] = {
    "levelreaword",
    "signinB",
    "FirstTime",
    "chargeForOne",
    "StageInfoList",
    "EliteStageInfoList",
    "StageChaptersList",
    "EliteStageChaptersList",
    "HeroFoundationList",
    "LeiJiChongZhi",
    "LianXuChongZhi",
    "vipGongZi",
    "RecruitList",
    "RecruitInfoList",
    "TimeReward",
    "LuckTurnTable",
    "SevenDayTask",
    "ItemEquipUp",
    "ItemInfoList",
    "GongXiFaCai",
    "CutFeicui",
    "TimeHeroTurnLayerItem",
    "TimeHeroTurnLayerReward",
    "Mywish",
    "TeGift",
    "recharge",
    "loginrewordB",
    "HeroStarupList",
    "HeroExpList",
    "HeroGrowupList",
    "PlayerInfoList",
    "HeroAdvancePlusList",
    "VipInfoList",
    "ItemEquipList",
    "StageDropList",
};

}  // namespace

const ServerTables& ServerTables::get() {
  // Built by the first call, and the language runs that construction once even when threads arrive
  // together.
  static const ServerTables tables;
  return tables;
}

ServerTables::ServerTables() {
  // The client's store may already hold the tables (a running client in the same process); it
  // is left as it was found.
  GameData& store = gameData();
  const bool loaded = store.loadedFileCount() > 0;
  if (!loaded) {
    store.firstInit((engine::FileUtils::sourceResourceRoot() / "staticdata").string());
  }
  for (const char* table : kTables) {
    json::Value rows = store.getDataFromCSV(table);
    // Anything but an array is kept as an empty list, so rows() can be looped over without a
    // check.
    tables_.emplace(table, rows.is_array() ? std::move(rows) : json::Value::array());
  }
  // Must come after the loop, which still reads from the store.
  if (!loaded) GameData::reset();
}

const json::Value& ServerTables::rows(std::string_view table) const {
  static const json::Value kNone = json::Value::array();
  auto it = tables_.find(table);
  return it == tables_.end() ? kNone : it->second;
}

json::Value ServerTables::rowWhere(std::string_view table, std::string_view column,
                                   long long value) const {
  for (const auto& row : rows(table)) {
    // The cell is converted first, so the text "12" matches 12, and a cell that is no integer
    // matches nothing.
    if (json::toInteger<long long>(json::member(row, std::string(column))) == value) return row;
  }
  return json::Value::object();
}

}  // namespace devserver
