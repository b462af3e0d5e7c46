// RedPointManage: the red-point calculator of the main city and the hero screens. Reads the owned
// heroes, item stacks, worn items and hero skills from the local store and tells what can be
// improved or composed with what the player holds now.
//
// The rules, per owned hero:
// - advance: the hero's next HeroAdvancedList step exists, the hero has its `needlevel`, and the
//   bag holds its `itemid1count` of `itemid1` and the player its `feicuicost` in jade;
// - star-up: the hero's next star (HeroStarupList) is paid by the shards (or evolution stones)
//   in the bag and the player's jade;
// - skill-up: the player has skill points left and a learned skill is below the hero's level;
// - strengthen: a worn piece is below the player's level and its next step's gold (and item, when
//   the step asks for one) is at hand;
// - equip: a slot (1 to 6) is empty and the bag holds a piece that fits it and that the hero's
//   level allows;
// - level-up: the hero is below the level cap of the player's level and the bag holds an item
//   that gives hero experience.
// The hero button lights when any hero can do any of these; the equipment button when any hero
// can strengthen or equip. Composing (forge, equipment) needs the player level of the recipe,
// its material in the bag and its gold and jade; the equipment compose dot shows only up to
// player level 30. Player figures are read at each recomputation.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/JsonValue.h"

// What one hero can do now.
struct HeroOperateState {
  bool isCanAdvance = false;
  bool isCanStarUp = false;
  bool isCanSkillUp = false;
  bool isCanStreng = false;
  bool isCanEquip = false;
  bool isCanLevelUp = false;

  bool any() const {
    return isCanAdvance || isCanStarUp || isCanSkillUp || isCanStreng || isCanEquip || isCanLevelUp;
  }
  bool operator==(const HeroOperateState&) const = default;
};

class RedPointManage {
 public:
  using Value = engine::json::Value;

  static constexpr int kEquipSlots = 6;
  static constexpr int kEquipComposeTopLevel = 30;

  static RedPointManage& getInstance();
  static void resetInstance();

  // Reads the static rows the rules use and the player's local-store data, then computes.
  void create();
  // Re-reads the local store and recomputes (each entry into the main city).
  void startSetRedpoint();

  bool getHeroRedPointState() const { return heroDot_; }
  bool getComposeRedPointState() const { return composeDot_; }
  bool getEquipRedPointState() const { return equipDot_; }
  bool getEquipComposeRedPointState() const { return equipComposeDot_; }
  // All false for a hero not owned.
  HeroOperateState getTheHeroAllOperateRedPointState(std::int64_t heroId) const;

  // Re-read everything the rules use from the local store, and recompute.
  void setDynamicData();
  // Re-read one part (owned heroes; item stacks; hero skills; heroes with their worn items),
  // and recompute.
  void getDynamicHeroData();
  void getDynamicItemData();
  void getDynamicDBHeroSkillData();
  void reFreshDynamicHeroData();

 private:
  RedPointManage() = default;
  void readStatic();
  void readHeroes();
  void readItems();
  void readSkills();
  void readWorn();
  void recompute();

  HeroOperateState heroState(const Value& hero) const;
  bool canAdvance(const Value& hero) const;
  bool canStarUp(const Value& hero) const;
  bool canSkillUp(const Value& hero) const;
  bool canStrengthen(std::int64_t heroId) const;
  bool canEquip(const Value& hero) const;
  bool canLevelUp(const Value& hero) const;
  bool canCompose(const Value& recipes) const;
  double owned(std::int64_t itemId) const;

  bool staticRead_ = false;
  Value starUp_ = Value::object();  // hero id text -> HeroStarupList row
  std::map<std::string, std::map<std::string, Value>> advance_;  // hero -> rank -> row
  Value foundation_ = Value::object();  // hero id text -> HeroFoundationList row
  Value equipRows_ = Value::object();   // item id text -> ItemEquipList row
  Value itemRows_ = Value::object();    // item id text -> ItemInfoList row
  Value equipUp_ = Value::array();
  Value playerInfo_ = Value::array();
  Value compose_ = Value::array();
  Value equipCompose_ = Value::array();

  Value heroes_ = Value::array();
  Value worn_ = Value::array();
  std::map<std::int64_t, Value> skills_;
  std::map<std::int64_t, double> counts_;  // item id -> count over its stacks
  std::map<std::int64_t, std::int64_t> held_;  // item id -> its stacks
  std::map<std::int64_t, std::int64_t> wornStacks_;  // item id -> its stacks a hero wears

  std::map<std::int64_t, HeroOperateState> states_;
  bool heroDot_ = false;
  bool composeDot_ = false;
  bool equipDot_ = false;
  bool equipComposeDot_ = false;
};
