// The hero details screen's records: what an opener hands the screen (HeroInfoParams), its tabs
// and function buttons as tables, and the rules it applies to the local store's records: the
// order of the hero list, the first hero shown, the item map and the worn list with their
// fallbacks, the experience ratio and the war spirit's button art.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"

// The one argument of HeroInfoLayer::create and create2; every field is optional.
struct HeroInfoParams {
  // 1-based position in the hero list of the hero shown first; when present heroId is not read.
  // A position outside the list is taken as the nearest end.
  std::optional<int> dataNumber;
  // The heroes to page through, each with its `equipments`, used in the caller's order. Shared
  // with the caller, who sees the entries the screen rebuilds. Null or empty: every owned hero
  // in the screen's own order.
  std::shared_ptr<engine::json::Value> herosData;
  // Owned items by dbid text as the screen builds them; null or empty: built from the store.
  engine::json::Value items_data;
  // The tab opened first: "property" (also when empty), "levelup", "skill", "advance", "starup".
  std::string _type;
  // Called without arguments when the screen is cleaned up.
  std::function<void()> _closeCallback;
  // Without dataNumber: the hero shown first (number or numeric text); not found: the first.
  engine::json::Value heroId;
};

namespace heroInfo {

using Value = engine::json::Value;

// One tab of the column, top to bottom; function 0 means always shown.
struct TabSpec {
  std::string_view key;
  int functionId;
};
inline constexpr std::array<TabSpec, 5> kTabs{{{"property", 0},
                                               {"levelup", 55},
                                               {"skill", 53},
                                               {"advance", 49},
                                               {"starup", 52}}};
inline constexpr std::string_view kDefaultTab = "property";
inline constexpr std::string_view kChooseState = "choose_layer";

// The tab's key when `key` names one, else the default tab.
std::string_view tabKeyOf(std::string_view key);
// The panel state of a tab: its key followed by "_layer".
std::string stateOf(std::string_view key);

// One function button of the row under the hero, left to right.
struct FunctionButtonSpec {
  std::string_view art;  // the image key: "res/plugin/hero/hero" + art + "_normal.png" ...
  int functionId;        // the FunctionInfoList row of buttons 2 to 4; 0 for button 1
};
inline constexpr std::array<FunctionButtonSpec, 4> kFunctionButtons{
    {{"Neigong", 0}, {"Jiban", 0}, {"Jingmai", 83}, {"Shenqi", 24}}};
// The pages and the pop-up the function buttons and the reset preview open, by module path.
inline constexpr const char* kInternalStrengthPath = "src/layer/herolayer/HeroInternalStrengthLayer";
inline constexpr const char* kMeridianPath = "src/layer/herolayer/HeroMeridianLayer";
inline constexpr const char* kResetPopPath = "src/layer/herolayer/HeroResetPopLayer";
// Button 1 opens above this star.
inline constexpr int kNeigongStarAbove = 4;

// The images of a function button's state: open with its art name, or closed (the art key's
// disabled image in both states).
std::string functionButtonImage(std::string_view art, std::string_view state);

// The owned heroes (hero id text -> display record) as the list the screen pages through: each
// record with `equipments`, its worn items of `worn` in store order (an empty list when none);
// more than one hero sorted by level, then experience, both descending, then hero id
// ascending, all as numbers.
Value orderedHeroList(const Value& heroesById, const Value& worn);
// The worn items of one hero, in store order.
Value equipmentsOf(const Value& worn, long long heroId);
// A store result as a list: a bare non-empty record becomes a list of one.
Value asList(const Value& storeResult);

// The 1-based position of the first hero: dataNumber clamped to the list when given; else the
// first record whose heroid equals heroId as a number; else 1. 0 for an empty list.
int firstHeroPosition(const Value& heroes, std::optional<int> dataNumber, const Value& heroId);
// The first 1-based position whose heroid equals `heroId` as a number; 0 when none.
int positionOfHero(const Value& heroes, long long heroId);

// Adds `level`, `resourceid` and `equipment` {herotype, equippos} to each owned item (the
// items are changed in place), and `quality` from the catalogue's rank to one stored without
// it, and gives them keyed by dbid text. Missing rows: 0, 0, {1, 0}.
Value buildItemsData(Value& items, const Value& itemRows, const Value& equipRows);
// Adds `level`, `name`, `resourceid` and `herotype` to each worn item in place. Missing rows:
// 0, 0, 0, 1.
void addEquipedFields(Value& worn, const Value& itemRows, const Value& equipRows);

// 100 x curexp / maxexp rounded up, within 0 to 100; 0 when maxexp is 0 or less or either is no
// number.
int expPercent(const Value& curexp, const Value& maxexp);

// The war spirit's button art for the war spirit bound to the hero (`templateId`) and the
// GodBeastUpgrade rows in file order: "Shenqi" without a template or rows, else "Shenqi_" and
// the kind's rank among the kinds (row `_type` - row 1's `_type` + 1, at least 1; 30 for a
// missing `_type` or a template beyond the rows).
std::string shenqiName(const Value& artifact, const Value& godBeastRows);

// --- Equipment slots ---

// The candidates the equipment chooser lists for a slot, best first.
inline constexpr std::size_t kChooserRows = 6;


// The owned items (items_data) that fit slot `slot` for a hero of `heroType` (equipment's
// `equippos` is the slot and its `herotype` "#" list holds the type), each a copy with
// `equipState` 1 when the hero's level reaches the item's `level`, else 0; sorted by
// equipState x 100 + quality, then power, both descending.
Value slotCandidates(const Value& itemsData, int slot, int heroType, int heroLevel);
// Whether a "#" list of hero types (or one number) holds `heroType`.
bool holdsHeroType(const Value& heroTypes, int heroType);
// Whether the first candidate is wearable and beats the worn piece: higher quality, or the same
// quality and higher power.
bool isBetterItem(const Value& worn, const Value& candidates);

// How ready one-key strengthening is, in rising priority.
enum class StrengthReadiness { No, NoItem, NoCoin, Yes };
// The stronger of two readinesses: yes before no gold before no material before no.
StrengthReadiness strongerReadiness(StrengthReadiness a, StrengthReadiness b);

// Whether a worn piece can be strengthened one level now (ItemEquipUp keyed by `itemlevel`):
// not at or above the player's level, nor without a next row (no reason); "noCoin" without a gold cost for its quality or
// one above the gold; "noItem" short of the row's material.
struct StrengthPrompt {
  bool possible = false;
  StrengthReadiness reason = StrengthReadiness::No;  // NoCoin or NoItem when not possible
};
StrengthPrompt strengthPrompt(const Value& worn, const Value& upRows, int playerLevel, double gold,
                              const std::map<long long, double>& owned);
// Whether a worn piece can be advanced one stage now: equipment advancing open, its stage below
// the equipment's `advancetopvalue`, the next ItemEquipAdvance row present with a material for
// its quality, the gold at least the row's `goldprice` and the material owned.
bool advancePrompt(const Value& worn, const Value& equipRow, const Value& advanceRows,
                   double gold, const std::map<long long, double>& owned, bool advancingOpen);

// The rows keyed by the decimal text of `column`; a later row with the same value replaces an
// earlier one; rows without the column are left out.
Value keyedBy(const Value& rows, std::string_view column);

}  // namespace heroInfo
