// The data side of the hero details screen: the hero list, the cached store and table data,
// and the refreshes that re-read the store after a change and redraw.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/HeroTableGroups.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableItem.h"
#include "src/db/HeroDataInit.h"
#include "src/init/CustomEvent.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/manager/RedPointManage.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Turns a map of grouped rows into one object under the same keys, so a group is looked up with
// json::member like a row of the keyed tables.
Value groupsAsValue(const std::map<std::string, Value>& groups) {
  Value map = Value::object();
  for (const auto& [key, rows] : groups) map[key] = rows;
  return map;
}

}  // namespace

void HeroInfoLayer::getDynamicDBData() {
  getDynamicDBItemData();
  getDynamicDBEquipmentData();
}

// Rebuilds two views of the store in one pass: ownedItems counts every holding, while
// dynamicItemData takes stacks of equipment only. The static tables must be loaded first, since an
// item with no row in staticItemEquipListData is counted but offers no stack.
void HeroInfoLayer::getDynamicDBItemData() {
  ownedItems.clear();
  dynamicItemData = Value::array();
  std::vector<Value> offered;
  for (const auto& held : DBTableItem::holdings()) {
    ownedItems[held.itemid] = static_cast<double>(held.units);
    // Only equipment goes into a slot, and of an item no more pieces than the chooser shows: a
    // hero's fitness is the same for all its pieces, so the best of each item hold the slot's
    // best. The other stacks are counted, not read.
    const std::string id = std::to_string(held.itemid);
    if (!json::member(staticItemEquipListData, id).is_object()) continue;
    const double rank = json::getNumber(json::member(staticItemData, id), "rank", 0);
    for (auto& stack : DBTableItem::bestStacksOf(held.itemid, rank, heroInfo::kChooserRows)) {
      offered.push_back(std::move(stack));
    }
  }
  // In stored order, as equal candidates are listed.
  std::sort(offered.begin(), offered.end(), [](const Value& a, const Value& b) {
    return json::getNumber(a, "dbid", 0) < json::getNumber(b, "dbid", 0);
  });
  for (auto& stack : offered) dynamicItemData.push_back(std::move(stack));
}

// An item the player does not hold has no entry in ownedItems and counts as 0.
double HeroInfoLayer::ownedCount(long long itemId) const {
  auto it = ownedItems.find(itemId);
  return it == ownedItems.end() ? 0 : it->second;
}

void HeroInfoLayer::getDynamicDBEquipmentData() {
  dynamicEquipmentData = heroInfo::asList(DBTableEquipment::getData(gameUser().getUserId()));
}

// Most tables are kept as objects under their primary key; GodBeastUpgrade alone is kept as a
// list. This has to run before getDynamicDBItemData, which looks up ranks and equipment rows here.
void HeroInfoLayer::getStaticDBData() {
  auto& tables = gameData();
  staticItemData = tables.getDataFromCSVWithPrimaryKey("ItemInfoList");
  staticEquipStrengData = tables.getDataFromCSVWithPrimaryKey("ItemEquipUp");
  staticEquipAdvanceData = tables.getDataFromCSVWithPrimaryKey("ItemEquipAdvance");
  staticFunctionInfoListData = tables.getDataFromCSVWithPrimaryKey("FunctionInfoList");
  staticHeroStarupListData = tables.getDataFromCSVWithPrimaryKey("HeroStarupList");
  staticHeroSkillListData = tables.getDataFromCSVWithPrimaryKey("HeroSkillList");
  staticSkillUpListData = tables.getDataFromCSVWithPrimaryKey("SkillUpList");
  staticPlayerInfoListData = tables.getDataFromCSVWithPrimaryKey("PlayerInfoList");
  staticItemEquipListData = tables.getDataFromCSVWithPrimaryKey("ItemEquipList");
  staticGodbeastData = heroInfo::asList(tables.getDataFromCSV("GodBeastUpgrade"));
}

void HeroInfoLayer::setOtherStaticDBData() {
  auto& tables = gameData();
  otherStaticSkillData = tables.getDataFromCSVWithPrimaryKey("SkillInfoList");
  otherStaticAdvanceData =
      groupsAsValue(HeroTableGroups::byHero(tables.getDataFromCSV("HeroAdvancePlusList")));
  otherStaticHeroGrowData =
      groupsAsValue(HeroTableGroups::byHero(tables.getDataFromCSV("HeroGrowupList")));
  getStaticDBHeroAdvancedListData();
}

// Builds a lookup of two levels, hero first and rank second, so one advance step is reached as
// staticHeroAdvancedListData[hero][rank].
void HeroInfoLayer::getStaticDBHeroAdvancedListData() {
  staticHeroAdvancedListData = Value::object();
  for (const auto& [hero, steps] :
       HeroTableGroups::advanceSteps(gameData().getDataFromCSV("HeroAdvancedList"))) {
    Value byRank = Value::object();
    for (const auto& [rank, row] : steps) byRank[rank] = row;
    staticHeroAdvancedListData[hero] = std::move(byRank);
  }
}

// Reads the table again at each call and keeps the result in no member; the caller gets the rows
// keyed by the named column.
Value HeroInfoLayer::getStaticDBDataByName(std::string_view table, std::string_view column) {
  return heroInfo::keyedBy(heroInfo::asList(gameData().getDataFromCSV(table)), column);
}

// A null, non-array or empty list falls back to the player's own heroes. A list that is taken over
// stays shared with whoever else holds the pointer, so records replaced by setTheHeroData show up
// there too.
void HeroInfoLayer::setHerosData(std::shared_ptr<Value> list) {
  if (list && list->is_array() && !list->empty()) {
    herosData = std::move(list);
  } else {
    herosData = std::make_shared<Value>(getMyHerosListData());
  }
}

// Reads dynamicEquipmentData, so the worn pieces must have been loaded before the list is built.
Value HeroInfoLayer::getMyHerosListData() const {
  return heroInfo::orderedHeroList(HeroDataInit::InitHeroDataAllOwnHero(), dynamicEquipmentData);
}

// Positions count from 1: with three heroes, position 3 reads index 2, and 0 or 4 changes nothing.
// Both the position and data keep their old values when the position is refused.
void HeroInfoLayer::setShownPosition(int position) {
  const int count = herosData ? static_cast<int>(herosData->size()) : 0;
  if (position < 1 || position > count) return;
  _shownPosition = position;
  data = (*herosData)[static_cast<std::size_t>(position - 1)];
}

// Rebuilds one hero's record in the list from the store. A bad id, a hero not in the list or an
// empty record leaves the old entry in place.
void HeroInfoLayer::setTheHeroData(const Value& heroid) {
  const auto id = json::toInteger<long long>(heroid);
  if (!id || *id < 1 || !herosData) return;
  const int at = heroInfo::positionOfHero(*herosData, *id);
  if (at == 0) return;
  Value record = HeroDataInit::InitHeroDataSelectHero(*id);
  if (!record.is_object() || record.empty()) return;
  // The worn pieces come from the cached list, not from the store, so getDynamicDBEquipmentData
  // must have run after the last change.
  record["equipments"] = heroInfo::equipmentsOf(dynamicEquipmentData, *id);
  (*herosData)[static_cast<std::size_t>(at - 1)] = std::move(record);
  // Takes the shown record again, as data would otherwise keep the values from before the
  // replacement. Before a hero has been shown there is nothing to renew.
  if (_shownPosition > 0) setShownPosition(_shownPosition);
}

void HeroInfoLayer::refreshOnlyTheHeroData(const Value& heroid) {
  getDynamicDBEquipmentData();
  setTheHeroData(heroid);
}

// Joins the cached stacks with their table rows into items_data, the list from which getItemState
// picks a slot's candidates.
void HeroInfoLayer::setCurrentItemData() {
  items_data = heroInfo::buildItemsData(dynamicItemData, staticItemData, staticItemEquipListData);
}

void HeroInfoLayer::setEquipedItemData() {
  equipedItemData = dynamicEquipmentData;
  heroInfo::addEquipedFields(equipedItemData, staticItemData, staticItemEquipListData);
}

// Order matters: the store is read first, then the hero's record and items_data are derived from
// it, and only then are the slots and the info drawn. Mode "noEquipInfo" keeps equipedItemData but
// redraws the slots, "noEquip" leaves both alone, and any other mode renews everything.
void HeroInfoLayer::refreshInfoLayer(const Value& heroid, std::string_view mode) {
  const bool keepWorn = mode == "noEquipInfo" || mode == "noEquip";
  getDynamicDBData();
  RedPointManage::getInstance().setDynamicData();
  if (!keepWorn) setEquipedItemData();
  // With no hero given, the hero on screen is refreshed.
  setTheHeroData(json::isEmpty(heroid) ? json::member(data, "heroid") : heroid);
  setCurrentItemData();
  if (mode != "noEquip") reFreshHeroEquments();
  reFreshHeroInfo();
}

// The top bar is told to refresh even when no hero is shown; the rest needs a hero record.
void HeroInfoLayer::reFreshHeroDataAndLayer() {
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  if (!data.is_object() || data.empty()) return;
  refreshInfoLayer();
  reFreshLeftLayer();
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ITEMDROP_HASNUMBER);
}
