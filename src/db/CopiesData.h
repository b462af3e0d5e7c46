// CopiesData: the player's stage records for the chapter maps (stars and attempts left per stage
// won, per chapter kind), and the nightmare copy's record as the server last sent it.
#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"

class CopiesData {
 public:
  using Value = engine::json::Value;

  // Stores a won stage: {type = a ChapterType, instancingid, star, surplusCount (0 if absent)}.
  static bool refreshDataBase(const Value& record);
  // Stars of a normal / elite stage; nothing for a stage never won.
  static std::optional<int> GetNormalStar(const Value& stageId);
  static std::optional<int> GetEliteStar(const Value& stageId);
  static std::optional<int> getStar(std::string_view chapterType, const Value& stageId);
  // The stored record of a stage (empty record when none).
  static Value getRecord(std::string_view chapterType, const Value& stageId);
  // Keeps the whole "diffcultyEctypeRecord?" reply for the nightmare chapter view.
  static bool UpdateInstancingData(const Value& reply);
  static Value getInstancingData();
};
