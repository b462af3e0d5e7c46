// DBUserTeamData: the last attack line-ups: one for stage battles (heroid1..heroid5, teamid 1)
// and a list of teams for player battles (heroid1..5, itemid1.., teamid = position). Every team
// keeps all five hero fields, 0 for an empty place.
#pragma once

#include "engine/platform/JsonFwd.h"

class DBUserTeamData {
 public:
  using Value = engine::json::Value;

  static bool UpdatePVETeamData(const Value& team);
  static bool UpdatePVPTeamData(const Value& teams);
  // The saved line-ups (an empty record / empty list when none was saved).
  static Value getPVETeamData();
  static Value getPVPTeamData();

  // A team in stored form: the five hero fields (missing ones 0), its item fields in order.
  static Value normalizeTeam(const Value& team, int teamId);
};
