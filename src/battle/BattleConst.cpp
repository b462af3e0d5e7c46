/*
 * Gives the battle's enum values their texts and turns numeric ids into module paths. Nothing here
 * keeps state: each function picks a string literal, so the returned views stay valid for the
 * whole run and need no copy. The two halves treat an unknown input differently: the `toText`
 * overloads fall back to a text, while the lookups in `vx::battle` return an empty optional that
 * the caller has to test before using it.
 */
#include "src/battle/BattleConst.h"

#include <algorithm>
#include <array>
#include <utility>

std::string_view toText(BATTLE_DIRECTION d) {
  return d == BATTLE_DIRECTION::LEFT ? "left" : "right";
}

// Shares its two words with the facing overload, but the values are independent: the player's team
// stands on side "left" and starts out facing "right".
std::string_view toText(BATTLE_SIDE s) {
  return s == BATTLE_SIDE::LEFT ? "left" : "right";
}

// Tests for MONSTER, so a value that is neither enumerator reads "player". The battle report
// stores this text as the type of each unit line.
std::string_view toText(ANIMAL_TYPE t) {
  return t == ANIMAL_TYPE::MONSTER ? "monster" : "player";
}

// These are status texts, not animation names, and only some coincide: SUPER gives "super" while
// its animation is "atk0", and DIZZ gives "dizz" while its animation is "vertigo". Passing the
// result to an animation call would therefore miss for several statuses. The switch has no default
// label, which lets a compiler that checks enum switches point out a status added without a text.
std::string_view toText(BATTLE_STATUS s) {
  switch (s) {
    case BATTLE_STATUS::IDLE:
      return "idle";
    case BATTLE_STATUS::RUN:
      return "run";
    case BATTLE_STATUS::WALK:
      return "walk";
    case BATTLE_STATUS::SUPER:
      return "super";
    case BATTLE_STATUS::DEAD:
      return "dead";
    case BATTLE_STATUS::DEFENSE:
      return "defense";
    case BATTLE_STATUS::ATTACK:
      return "atk";
    case BATTLE_STATUS::ATK1:
      return "atk1";
    case BATTLE_STATUS::ATK2:
      return "atk2";
    case BATTLE_STATUS::ATK3:
      return "atk3";
    case BATTLE_STATUS::DIZZ:
      return "dizz";
    case BATTLE_STATUS::BIAN:
      return "yd_bian";
    case BATTLE_STATUS::ATKDONE:
      return "atkdone";
    case BATTLE_STATUS::ADDICT:
      return "addict";
    case BATTLE_STATUS::INVINCIBLE:
      return "invincible";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "idle";
}

namespace vx::battle {

namespace {

// The 45 scripted heroes, then the monster models.
constexpr std::array<std::pair<long long, std::string_view>, 69> kAnimalScripts = {{
    {1, "src/battle/animals/Panda"},
    {3, "src/battle/animals/Monkey"},
    {4, "src/battle/animals/Peacock"},
    {5, "src/battle/animals/Raccoon"},
    {6, "src/battle/animals/Tiger"},
    {7, "src/battle/animals/Crane"},
    {8, "src/battle/animals/Rhino"},
    {9, "src/battle/animals/SnowLeopard"},
    {12, "src/battle/animals/Fox"},
    {13, "src/battle/animals/Yak"},
    {15, "src/battle/animals/Tortoise"},
    {17, "src/battle/animals/MechanicalPig"},
    {20, "src/battle/animals/Walrus"},
    {21, "src/battle/animals/Penguin"},
    {22, "src/battle/animals/Pangolin"},
    {24, "src/battle/animals/Shark"},
    {25, "src/battle/animals/Koala"},
    {26, "src/battle/animals/Giraffe"},
    {27, "src/battle/animals/Butterfly"},
    {28, "src/battle/animals/Wolf"},
    {29, "src/battle/animals/Mantis"},
    {30, "src/battle/animals/Rat"},
    {31, "src/battle/animals/Elephant"},
    {32, "src/battle/animals/Horse"},
    {34, "src/battle/animals/Ape"},
    {35, "src/battle/animals/Deer"},
    {36, "src/battle/animals/Toad"},
    {37, "src/battle/animals/Chameleon"},
    {39, "src/battle/animals/Snake"},
    {40, "src/battle/animals/Hippo"},
    {41, "src/battle/animals/Kangaroo"},
    {42, "src/battle/animals/SnowMonster"},
    {44, "src/battle/animals/Hedgehog"},
    {46, "src/battle/animals/Goat"},
    {47, "src/battle/animals/Tiger1"},
    {48, "src/battle/animals/SnowLeopard1"},
    {49, "src/battle/animals/Fox1"},
    {50, "src/battle/animals/Ape1"},
    {51, "src/battle/animals/Tortoise1"},
    {52, "src/battle/animals/Butterfly1"},
    {53, "src/battle/animals/Peacock1"},
    {54, "src/battle/animals/Walrus1"},
    {55, "src/battle/animals/Horse1"},
    {56, "src/battle/animals/Snake1"},
    {57, "src/battle/animals/Goat1"},
    {301, "src/battle/animals/monster/bull/Bull301"},
    {302, "src/battle/animals/monster/crocodile/Crocodile302"},
    {303, "src/battle/animals/monster/boar/Boar303"},
    {304, "src/battle/animals/monster/pig/Pig304"},
    {305, "src/battle/animals/monster/wolf/Wolf305"},
    {306, "src/battle/animals/monster/bear/Bear306"},
    {307, "src/battle/animals/monster/bull/Bull307"},
    {308, "src/battle/animals/monster/bull/Bull308"},
    {309, "src/battle/animals/monster/pig/Pig309"},
    {310, "src/battle/animals/monster/pig/Pig310"},
    {311, "src/battle/animals/monster/wolf/Wolf311"},
    {312, "src/battle/animals/monster/boar/Boar312"},
    {313, "src/battle/animals/monster/duck/Duck313"},
    {314, "src/battle/animals/monster/duck/Duck314"},
    {315, "src/battle/animals/monster/duck/Duck315"},
    {316, "src/battle/animals/monster/wolf/Wolf316"},
    {317, "src/battle/animals/monster/crocodile/Crocodile317"},
    {318, "src/battle/animals/monster/bear/Bear318"},
    {319, "src/battle/animals/monster/bear/Bear319"},
    {320, "src/battle/animals/monster/boar/Boar320"},
    {321, "src/battle/animals/monster/crocodile/Crocodile321"},
    {322, "src/battle/animals/monster/monkey/Monkey322"},
    {801, "src/battle/animals/monster/octopus/Octopus801"},
    {10801, "src/battle/animals/monster/octopus/Octopus801"},
}};

}  // namespace

// Scans the table from the front and takes the first match, so the rows need no particular order
// and a duplicated id would hide the later row. For example 801 is found, while 2 has no row and
// gives nothing. The array size is written out as 69: adding a row without raising it does not
// compile, and raising it without a row leaves a zero-filled pair that id 0 would match.
std::optional<std::string_view> getAnimalPathByHeroId(long long heroId) {
  auto it = std::find_if(kAnimalScripts.begin(), kAnimalScripts.end(),
                         [&](const auto& e) { return e.first == heroId; });
  if (it == kAnimalScripts.end()) return std::nullopt;
  return it->second;
}

// The ids start at 1, so 0 gives nothing just as 4 does.
std::optional<std::string_view> getWorldBuffByTypeId(long long typeId) {
  switch (typeId) {
    case 1:
      return "src/battle/worldBuffs/PoisonFog";
    case 2:
      return "src/battle/worldBuffs/Lightning";
    case 3:
      return "src/battle/worldBuffs/Thorn";
    default:
      return std::nullopt;
  }
}

// A missing kind and an unknown kind end differently. `value_or` turns a missing one into
// TYPE_NORMAL before the switch, so it yields the normal background, whereas 3 reaches the default
// label and yields nothing.
std::optional<std::string_view> getBattleBgByTypeId(std::optional<long long> typeId) {
  switch (typeId.value_or(BATTLE_GUIDEBG_TYPE::TYPE_NORMAL)) {
    case BATTLE_GUIDEBG_TYPE::TYPE_NORMAL:
      return "src/battle/backgrounds/BgNormal";
    case BATTLE_GUIDEBG_TYPE::TYPE_BRIDGE:
      return "src/battle/backgrounds/BgBridge";
    case BATTLE_GUIDEBG_TYPE::TYPE_SHIP:
      return "src/battle/backgrounds/BgShip";
    default:
      return std::nullopt;
  }
}

}  // namespace vx::battle
