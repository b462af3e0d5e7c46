// CopiesData: the one owner of the player's stage progress. It keeps, per chapter kind, a record
// for every stage won (stars and attempts left, in the per-user local store), and the
// nightmare copy's record as the server last sent it. Writing a won stage also brings the
// player record up to date: the kind's stage records (GetNormalCopiesData / GetEliteCopiesData,
// entries by stage id with `star` and `surplusCount`) and, when the stage lies beyond it, the
// kind's highest cleared stage (getInstancingId / getEliteInstancingId / the nightmare copy's).
// So the chapter map reads stars here and cleared ids from the player record, and both agree.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"

class CopiesData {
 public:
  using Value = engine::json::Value;

  // A stage's stars, and the most attempts a stage can have left (a sane bound on the server's
  // count).
  static constexpr double kMaxStars = 3;
  static constexpr double kMaxSurplusCount = 1000000;

  // Stores a won stage: {type = a ChapterType, instancingid, star, surplusCount (0 if absent)},
  // the attempts left clamped to 0..kMaxSurplusCount; a later win replaces the record but never
  // its stars with fewer (a stage keeps the best it was won with). False (nothing changed)
  // without a player or a kind, for a stage the kind's table does not have and for stars that
  // are no whole number of 0..kMaxStars (printed).
  static bool refreshDataBase(const Value& record);
  // Stores a list of won stages of one kind (the login's records, each as refreshDataBase takes
  // it, without `type`) in one transaction, and brings the player record up to them once; gives
  // how many were stored.
  static std::size_t storeWins(std::string_view kind, const Value& records);
  // Stars of a normal / elite stage; nothing for a stage never won (callers read it as 0).
  static std::optional<int> GetNormalStar(const Value& stageId);
  static std::optional<int> GetEliteStar(const Value& stageId);
  static std::optional<int> getStar(std::string_view chapterType, const Value& stageId);
  // The stored record of a stage (empty record when none).
  static Value getRecord(std::string_view chapterType, const Value& stageId);
  // Keeps the whole "diffcultyEctypeRecord?" reply for the nightmare chapter view; called before
  // that view is created.
  static bool UpdateInstancingData(const Value& reply);
  static Value getInstancingData();
};
