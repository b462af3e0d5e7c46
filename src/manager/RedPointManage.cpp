/*
 * Works out which upgrade hints apply to the player's heroes and whether anything can be composed.
 * readStatic loads the configuration tables; the other read methods copy the player's heroes,
 * items, skills and worn gear into members. recompute runs the can checks over both and stores the
 * answers, which getTheHeroAllOperateRedPointState merely looks up. Tables must be loaded before a
 * recompute, and heroes before skills. Level, gold, jade and skill points are taken from gameUser
 * during the checks, so a change in them shows after the next recompute.
 */
#include "src/manager/RedPointManage.h"

#include <set>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"
#include "src/data/EquipRules.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/HeroStarUp.h"
#include "src/data/HeroTableGroups.h"
#include "src/data/ItemInfo.h"
#include "src/data/PlayerLevel.h"
#include "src/data/SkillLevelList.h"
#include "src/data/ValueBounds.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Tables are keyed by text, so a numeric id such as 101 is looked up as "101".
const Value& row(const Value& keyed, const Value& key) {
  return json::member(keyed, json::toText(key));
}

int intOf(const Value& record, std::string_view field) {
  return json::getInteger<int>(record, field);
}

}  // namespace

RedPointManage& RedPointManage::getInstance() {
  return engine::Singleton<RedPointManage>::get([] { return new RedPointManage(); });
}

void RedPointManage::resetInstance() {
  engine::Singleton<RedPointManage>::reset();
}

void RedPointManage::create() {
  readStatic();
  setDynamicData();
}

// Reads the tables just the first time, while create reads them again on each call.
void RedPointManage::startSetRedpoint() {
  if (!staticRead_) readStatic();
  setDynamicData();
}

void RedPointManage::readStatic() {
  auto& data = gameData();
  starUp_ = data.getDataFromCSVWithPrimaryKey("HeroStarupList");
  advance_ = HeroTableGroups::advanceSteps(data.getDataFromCSV("HeroAdvancedList"));
  foundation_ = data.getDataFromCSVWithPrimaryKey("HeroFoundationList");
  equipRows_ = data.getDataFromCSVWithPrimaryKey("ItemEquipList");
  itemRows_ = data.getDataFromCSVWithPrimaryKey("ItemInfoList");
  equipUp_ = data.getDataFromCSV("ItemEquipUp");
  playerInfo_ = data.getDataFromCSV("PlayerInfoList");
  compose_ = data.getDataFromCSV("ItemComposeList");
  equipCompose_ = data.getDataFromCSV("ItemEquipComposeList");
  staticRead_ = true;
}

void RedPointManage::readHeroes() {
  heroes_ = DBTableHero::getData(gameUser().getUserId());
}

void RedPointManage::readItems() {
  // Cleared before the store is opened, so a player whose store cannot be used is left with no
  // items instead of the previous ones.
  held_.clear();
  counts_.clear();
  if (!LocalStore::getInstance().use(gameUser().getUserId())) return;
  for (const auto& holding : DBTableItem::holdings()) {
    // Two numbers per item: three stacks of 10 give 3 in held_, which canEquip uses, and 30 in
    // counts_, which the cost checks use.
    held_[holding.itemid] = holding.stacks;
    counts_[holding.itemid] = static_cast<double>(holding.units);
  }
}

void RedPointManage::readSkills() {
  skills_.clear();
  Value userId = gameUser().getUserId();
  // Walks the heroes as last read, so readHeroes has to run first when the roster may have
  // changed.
  for (const auto& hero : heroes_) {
    std::int64_t id = json::getInt(hero, "heroid");
    skills_[id] = DBTableHeroSkill::getData(userId, Value{{"heroid", id}});
  }
}

void RedPointManage::readWorn() {
  worn_ = DBTableEquipment::getData(gameUser().getUserId());
  // A worn piece the bag lists too is no stack to put on.
  wornStacks_.clear();
  std::set<std::int64_t> seen;
  for (const auto& piece : worn_) {
    const Value& dbid = json::member(piece, "dbid");
    // A dbid listed twice among the worn pieces is counted once; otherwise wornStacks_ would take
    // too many stacks off what canEquip can offer.
    if (!seen.insert(json::getInt(piece, "dbid")).second) continue;
    if (auto stack = DBTableItem::stackOf(dbid)) ++wornStacks_[stack->itemid];
  }
}

void RedPointManage::setDynamicData() {
  readHeroes();
  readItems();
  readSkills();
  readWorn();
  recompute();
}

// Skills are not read again here, so a hero new to the list has no skill hint until readSkills
// runs.
void RedPointManage::getDynamicHeroData() {
  readHeroes();
  recompute();
}

void RedPointManage::getDynamicItemData() {
  readItems();
  recompute();
}

void RedPointManage::getDynamicDBHeroSkillData() {
  readSkills();
  recompute();
}

void RedPointManage::reFreshDynamicHeroData() {
  readHeroes();
  readSkills();
  readWorn();
  recompute();
}

void RedPointManage::recompute() {
  // Starting empty drops heroes that are no longer in the list.
  states_.clear();
  heroDot_ = false;
  equipDot_ = false;
  for (const auto& hero : heroes_) {
    HeroOperateState state = heroState(hero);
    states_[json::getInt(hero, "heroid")] = state;
    heroDot_ = heroDot_ || state.any();
    // Strengthening and equipping also count in any(), so they can light both dots.
    equipDot_ = equipDot_ || state.isCanStreng || state.isCanEquip;
  }
  composeDot_ = canCompose(compose_);
  // Above the top level the recipes are not even looked at.
  equipComposeDot_ = gameUser().getLevel() <= kEquipComposeTopLevel && canCompose(equipCompose_);
}

HeroOperateState RedPointManage::getTheHeroAllOperateRedPointState(std::int64_t heroId) const {
  auto it = states_.find(heroId);
  // An unknown hero gets a default state, not an error.
  return it == states_.end() ? HeroOperateState{} : it->second;
}

HeroOperateState RedPointManage::heroState(const Value& hero) const {
  return {
      .isCanAdvance = canAdvance(hero),
      .isCanStarUp = canStarUp(hero),
      .isCanSkillUp = canSkillUp(hero),
      .isCanStreng = canStrengthen(json::getInt(hero, "heroid")),
      .isCanEquip = canEquip(hero),
      .isCanLevelUp = canLevelUp(hero),
  };
}

double RedPointManage::owned(std::int64_t itemId) const {
  auto it = counts_.find(itemId);
  return it == counts_.end() ? 0 : it->second;
}

bool RedPointManage::canAdvance(const Value& hero) const {
  auto steps = advance_.find(json::toText(json::member(hero, "heroid")));
  if (steps == advance_.end()) return false;
  // An advance level no hero can have has no next step.
  const auto advance = ValueBounds::kAdvance.member(hero, "advance");
  if (!advance) return false;
  // Steps are keyed by the level they lead to: a hero at advance 2 looks for "3". No such key
  // means there is nothing further to reach.
  auto next = steps->second.find(std::to_string(*advance + 1));
  if (next == steps->second.end()) return false;
  const Value& step = next->second;
  return intOf(hero, "level") >= intOf(step, "needlevel") &&
         owned(json::getInt(step, "itemid1")) >= json::getNumber(step, "itemid1count") &&
         gameUser().getFeicui() >= json::getNumber(step, "feicuicost");
}

bool RedPointManage::canStarUp(const Value& hero) const {
  const Value& starRow = row(starUp_, json::member(hero, "heroid"));
  // A hero without a row in the star table cannot star up.
  if (!starRow.is_object() || starRow.empty()) return false;
  auto cost = HeroStarUp::nextCost(starRow, intOf(hero, "heroid"), intOf(hero, "star"),
                                   intOf(hero, "advance"));
  return cost && HeroStarUp::affordable(*cost, owned(cost->itemId), gameUser().getFeicui());
}

bool RedPointManage::canSkillUp(const Value& hero) const {
  if (gameUser().getSkillPointNow() <= 0) return false;
  auto it = skills_.find(json::getInt(hero, "heroid"));
  if (it == skills_.end()) return false;
  int level = intOf(hero, "level");
  const Value skillRow =
      gameData().getRowByPrimaryKey("HeroSkillList", json::getString(hero, "heroid"));
  for (auto slot : SkillLevelList::kSlots) {
    if (SkillLevelList::emptySlot(skillRow, slot)) continue;
    int skillLevel = intOf(it->second, std::string(slot) + "lv");
    // One skill behind the hero's level is enough. For a hero at level 20, a skill at 19 counts,
    // one at 20 is full, and one at 0 is passed over.
    if (skillLevel > 0 && skillLevel < level) return true;
  }
  return false;
}

bool RedPointManage::canStrengthen(std::int64_t heroId) const {
  int playerLevel = static_cast<int>(gameUser().getLevel());
  double gold = gameUser().getGold();
  for (const auto& piece : worn_) {
    if (json::getInt(piece, "heroid") != heroId) continue;
    int level = intOf(piece, "strengLevel");
    int quality = intOf(piece, "quality");
    // A piece that carries no quality of its own takes the rank from its item row, since the cost
    // depends on it.
    if (quality <= 0) quality = intOf(row(itemRows_, json::member(piece, "itemid")), "rank");
    auto cost = EquipRules::strengthenCost(EquipRules::strengthenRow(equipUp_, level), quality,
                                           level, playerLevel);
    // Each piece is weighed alone against the full gold and materials; one affordable piece
    // settles it.
    if (cost && gold >= cost->gold && owned(cost->itemId) >= cost->itemCount) return true;
  }
  return false;
}

bool RedPointManage::canEquip(const Value& hero) const {
  std::int64_t heroId = json::getInt(hero, "heroid");
  // A set of slot numbers, so two pieces recorded in one slot fill it once.
  std::set<int> filled;
  for (const auto& piece : worn_) {
    if (json::getInt(piece, "heroid") == heroId) filled.insert(intOf(piece, "bagindex"));
  }
  if (static_cast<int>(filled.size()) >= kEquipSlots) return false;
  int heroType = intOf(row(foundation_, json::member(hero, "heroid")), "type");
  int level = intOf(hero, "level");
  // Each item held once: its stacks that no hero wears are what it offers.
  for (const auto& [itemId, stacks] : held_) {
    auto worn = wornStacks_.find(itemId);
    // With 3 stacks held and 2 of them worn, one is left to offer; with 2 and 2 the item is
    // skipped.
    if (stacks - (worn == wornStacks_.end() ? 0 : worn->second) <= 0) continue;
    const Value key(itemId);
    const Value& equipRow = row(equipRows_, key);
    int slot = EquipRules::slot(equipRow);
    // Besides full slots, this drops items whose slot lies outside 1 to kEquipSlots.
    if (slot < 1 || slot > kEquipSlots || filled.count(slot)) continue;
    if (EquipRules::fitsSlot(equipRow, heroType, slot) &&
        EquipRules::wearableAtLevel(row(itemRows_, key), level)) {
      return true;
    }
  }
  return false;
}

bool RedPointManage::canLevelUp(const Value& hero) const {
  int cap = PlayerLevel::heroLevelCap(playerInfo_, static_cast<int>(gameUser().getLevel()));
  // The cap follows from the player's level, so a hero at it gets no hint however many experience
  // items are held.
  if (intOf(hero, "level") >= cap) return false;
  for (const auto& [itemId, count] : counts_) {
    if (count <= 0) continue;
    ItemInfo info = ItemInfo::read(row(itemRows_, itemId));
    if (info.effectType == ItemEffectType::kHeroExperience) return true;
  }
  return false;
}

bool RedPointManage::canCompose(const Value& recipes) const {
  if (!recipes.is_array()) return false;
  double level = gameUser().getLevel();
  double gold = gameUser().getGold();
  double jade = gameUser().getFeicui();
  for (const auto& recipe : recipes) {
    double need = json::getNumber(recipe, "num1");
    // A recipe needing zero units is skipped, because owning none would already satisfy it.
    // Recipes are checked one by one against the full stock, and the first that can be paid for
    // decides.
    if (level >= json::getNumber(recipe, "needlv") && need > 0 &&
        owned(json::getInt(recipe, "need1")) >= need &&
        gold >= json::getNumber(recipe, "needgold") && jade >= json::getNumber(recipe, "needfc")) {
      return true;
    }
  }
  return false;
}
