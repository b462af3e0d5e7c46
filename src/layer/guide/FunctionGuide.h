// FunctionGuide: the function announcer behind the main city's new-goal board. From the
// function rows it gathers, per player level and per cleared normal stage, the function that
// opens there (its unlock tip as the condition, its name), and the highest level and stage any
// goal needs.
#pragma once

#include <map>

#include "engine/platform/JsonValue.h"

struct FunctionGoal {
  int id = 0;
  std::string info1;  // the condition; "*" marks a line break
  std::string info2;  // the function's name
};

struct FunctionGoals {
  int maxBlock = 0;
  int maxLevel = 0;
  std::map<int, FunctionGoal> blockData;  // by the stage whose clearing opens it
  std::map<int, FunctionGoal> levelData;  // by the player level that opens it
};

class FunctionGuide {
 public:
  static FunctionGuide& getInstance();
  static void resetInstance();

  // Reads the goals from the function rows (`FunctionInfoList`); without rows there are none.
  void formatDatas();
  void formatDatas(const engine::json::Value& functionRows);
  // Nothing before formatDatas found any goal.
  const std::optional<FunctionGoals>& funcDatas() const { return _funcDatas; }

 private:
  std::optional<FunctionGoals> _funcDatas;
};
