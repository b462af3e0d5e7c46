// The typed records of the line-up screens: a hero of the list or of a team, a team, a figure to
// place at opening and the battle-type groups. Hero ids may come as numbers or as their decimal
// text; every record holds them as numbers, so both forms match.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/init/GameConstants.h"

// A hero id read from a number or a numeric text; nothing for anything else.
std::optional<long long> lineupHeroId(const engine::json::Value& v);
// A whole number from a reply or a table (no fraction); nothing for anything else.
std::optional<std::int64_t> lineupWholeNumber(const engine::json::Value& v);

// One entry of the hero list and of a team.
struct LineupHero {
  long long heroid = 0;
  int star = 0;
  int level = 0;
  int advance = 0;  // the grade; `rank` when `advance` is absent
  double power = 0;
  double attackrange = 0;
  bool isHelp = false;          // an aid hero of the stage; always counts as selected
  bool isInit = false;          // an aid hero that joins later, and has joined
  bool isForcedCannot = false;  // may not be picked
  bool isForcedCan = false;     // must stay

  // From a record with `heroid` (or `petId`), `star`, `level`, `advance` (or `rank`), `power`
  // and `attackrange`; nothing without a hero id.
  static std::optional<LineupHero> fromJson(const engine::json::Value& record);
  // The owned hero's record of the local store filled into an entry, its attack range from the
  // hero table; nothing when the hero is not owned.
  static std::optional<LineupHero> owned(long long heroId);
};

// One team being edited: its heroes in order and the items stored with it.
struct LineupTeam {
  std::vector<LineupHero> heroes;
  engine::json::Value items = engine::json::Value::array();

  bool holds(long long heroId) const;
};

// A figure placed when the screen opens: the hero id and, for an aid hero, its record.
struct PresetFigure {
  long long id = 0;
  engine::json::Value data;  // null for an own hero
};

namespace lineup {

// The `result` of a stage start the server refuses for want of stamina (its error code 2003,
// "体力不足"): the line-up then offers more stamina.
inline constexpr int kNoStaminaResult = 2003;

constexpr bool isStageType(BattleType t) {
  return t == BattleType::PVE || t == BattleType::ELITE_PVE || t == BattleType::DIFFCULTY_COPY;
}

constexpr bool isAttackType(BattleType t) {
  switch (t) {
    case BattleType::PVP_CHALLENGE:
    case BattleType::PVP_LADDER:
    case BattleType::PVP_FRIEND:
    case BattleType::PVP_CUTGOODS:
    case BattleType::CAMP_PVP:
    case BattleType::CASTELLAN_FIGHT:
    case BattleType::CAMP_TEAMCOMPARE:
    case BattleType::ZHENQI_FIGHT_ROB:
    case BattleType::ZHENQI_FIGHT_OCCUPY:
      return true;
    default:
      return false;
  }
}

// The types that save a team and start no battle.
constexpr bool isTeamSettingType(BattleType t) {
  return isDefenceBattle(t) || t == BattleType::GUILDWAR_TEAM;
}

constexpr bool isTeamType(BattleType t) { return isAttackType(t) || isTeamSettingType(t); }

constexpr bool isEscortDefence(BattleType t) {
  return t == BattleType::PVP_DART_DEFENCE || t == BattleType::ZHENQI_DEFENCE;
}

// The types whose heroes may be limited by star and escort conditions handed in.
constexpr bool takesDefenceLimits(BattleType t) {
  return t == BattleType::PVP_DEFENCE || t == BattleType::PVP_LADDER_DEFENCE || isEscortDefence(t);
}

// The attack types that show the enemy bar.
constexpr bool hasEnemyBar(BattleType t) {
  return isTeamType(t) && !isTeamSettingType(t) && t != BattleType::CASTELLAN_FIGHT;
}

constexpr bool hasAutoStart(BattleType t) {
  return t == BattleType::PVP_CHALLENGE || t == BattleType::PVP_LADDER;
}

}  // namespace lineup
