// DBTableHeroSkill: each owned hero's skill levels in the local store: one field per skill slot
// followed by "lv" (talentlv, skillidlv, skillid0lv ... skillid3lv), 0 for a skill not learned.
// Replies bring them as one text of six levels (HttpEndpoints::kHeroSkillLevels).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"

class DBTableHeroSkill {
 public:
  using Value = engine::json::Value;
  // The highest level a skill can reach: the last row of SkillUpList.
  static constexpr int kMaxLevel = 220;

  // That hero's skill record ({talentlv, skillidlv, ..., skillid3lv}); empty when none.
  static Value getData(const Value& userId, const Value& condition);
  // The level a skill record holds for a slot ("talent" .. "skillid3"); nothing when the record
  // has none or holds no whole number from 0 to kMaxLevel.
  static std::optional<int> levelOf(const Value& record, std::string_view slot);
  // Replaces a hero's skill record.
  static bool saveData(const Value& userId, const Value& heroId, const Value& record);

  // The six levels of a reply's text ("1#5#5#5#5#0", slot order); nothing unless it is a text
  // of exactly six whole numbers from 0 to kMaxLevel.
  static std::optional<std::array<int, 6>> readLevels(const Value& text);
  // Replaces the hero's skill record by the levels `holder` (a reply's hero record, or a star-up
  // reply) carries under HttpEndpoints::kHeroSkillLevels. A holder without them keeps the stored
  // record; malformed levels are refused with a printed line and store nothing. True when a
  // record was stored.
  static bool saveFromReply(const Value& userId, const Value& heroId, const Value& holder);
};
