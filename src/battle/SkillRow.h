// The battle's typed copies of the skill and buff table rows a unit fights with, decoded once when
// the unit is built. A unit owns its copies, so the scene may change one unit's values (the reach
// of a back-row normal attack) without touching another's. Empty numeric cells count as 0.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/platform/JsonFwd.h"
#include "src/data/DamageCap.h"
#include "src/data/HitSplit.h"

// One SkillBuffList row.
struct BuffRow {
  long long buffid = 0;
  int type = 0;        // 1 beneficial; any other value harmful
  int buffeffect = 0;  // the effect code
  int argumenttype = 0;
  double argument = 0;
  double triggertimingmax = 0;   // chance in 1/10000 when the target's level is low enough
  double triggertimingmin = 0;   // otherwise
  double triggeroppotunity = 0;  // tick interval, ms
  double recovertime = 0;        // ms
  double duration = 0;           // ms
  int superpositiontimes = 0;    // stack limit; 0 and 1 keep one
  // The growth values of the skill slot that lands it, written before each landing.
  double buffprobabilitygrow = 0;
  double buffbasicgrow = 0;

  // Nothing for a row without a buff id above 0.
  static std::optional<BuffRow> parse(const engine::json::Value& row);
};

// One of a skill's three buff slots.
struct SkillBuffSlot {
  long long id = 0;
  int targettype = 0;  // 1 the caster, 2 the skill's targets
  double probabilitygrow = 0;
  double basicgrow = 0;
};

// One SkillInfoList row with the unit's level and its buff rows.
struct SkillRow {
  long long skillid = 0;  // 0 for the empty record of a slot whose id has no row
  std::optional<int> level;
  double coldtime = 0;  // ms
  double hpcost = 0;    // percent of maximum HP
  double hptrigger = 0;
  double range = 0;              // reach, px
  double attackrange = 0;        // splash radius, px
  double attacktimesNumber = 0;  // the `attacktimes` cell as a number (1: full at every hit)
  HitSplit attacktimes;
  int timing = 0;
  int targettype = 0;  // 1 own side
  int target = 0;      // the target rule
  int skilleffect = 0;
  DamageCap maxdamage;
  int calculatetype = 0;  // 1 physical, any other magic
  int hittype = 0;
  int datatype = 0;
  double basedata = 0;
  double levelupbase = 0;
  double levelupgrow = 0;
  std::array<SkillBuffSlot, 3> buffSlots{};
  std::string sound;
  std::string sound_hit;
  double sound_delay = 0;  // ms
  std::string hit_effect;  // "-1" none, "0" the default folder, else a folder name
  int max_effectframe = 0;
  double effectspeed = 0;  // ms per frame
  // Positions 1 to 3 of the row: the buff rows of buff1id .. buff3id.
  std::array<std::optional<BuffRow>, 3> _buffData{};

  bool empty() const { return skillid == 0; }

  // Nothing for a row without a skill id above 0. Buff rows are not looked up here.
  static std::optional<SkillRow> parse(const engine::json::Value& row);
};
