// The tutorial step table as the guide manager reads it: every NewGuide row filed under its
// (group, step), and the trigger map that names the group a player level or a cleared stage
// starts. Built once from the whole table and kept for the process.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/JsonValue.h"

class GuideTriggerMap {
 public:
  // How a group starts: at a player level, or when a normal stage is cleared.
  enum TriggerKind { kTriggerLevel = 1, kTriggerStage = 2 };

  GuideTriggerMap() = default;
  // Files the rows in table order. A group is recorded under the (trigger, condition) of the
  // first row of each run of its rows; a later group with the same pair replaces an earlier one.
  explicit GuideTriggerMap(const engine::json::Value& rows);
  // The map of the shipped NewGuide table.
  static GuideTriggerMap fromGameData();

  // The row of step `step` of `group`; an empty record when there is none.
  const engine::json::Value& row(int group, int step) const;
  bool hasRow(int group, int step) const;

  // The group that the trigger starts; 0 when none (also for kinds other than 1 and 2).
  int groupFor(int kind, std::int64_t condition) const;
  // The step a triggered group opens at: 2 when its first row's `pic` is not 0 (the new-function
  // announcement stands for step 1), else 1; 0 when the group has no step 1.
  int startStep(int group) const;
  // The step a login restored at (group, step) resumes at: the row's `parameter` when it is not
  // 0, else the step itself.
  int resumeStep(int group, int step) const;
  // The group's highest step; 0 for a group without rows.
  int lastStep(int group) const;

  // The words of a step's speech bubble; nothing when the cell is empty or reads as the number 0.
  static std::optional<std::string> bubbleWords(const engine::json::Value& row);
  // The voice line played as the bubble opens: "res/sound/talk/" + `sound` + ".mp3"; empty when
  // the step shows no bubble or names no voice.
  static std::string voiceLine(const engine::json::Value& row);

 private:
  std::map<std::pair<int, int>, engine::json::Value> rows_;
  std::map<std::pair<int, std::int64_t>, int> triggers_;
};
