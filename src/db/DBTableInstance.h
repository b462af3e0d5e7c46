// DBTableInstance: per elite stage, how many resets of its daily attempts the player used today.
#pragma once

#include "engine/platform/JsonFwd.h"

class DBTableInstance {
 public:
  using Value = engine::json::Value;

  // Sets the reset count of one elite stage, or of every stored elite stage when `stageId` is
  // empty (the daily reset passes none and 0).
  static bool updateEliteResetTimes(const Value& userId, const Value& stageId, int count);
  // The reset count of a stage (0 when none is stored).
  static int getEliteResetTimes(const Value& userId, const Value& stageId);
};
