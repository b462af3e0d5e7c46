// A small descriptor shared by the skeleton suites, and a recorder of the events an animation
// state reports, written as short lines ("start atk", "event atk onAtkDone", "complete idle 2").
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"

namespace skeleton_test {

// idle: a 1 s loop with "tick" at 0 and "half" at 0.5.
// atk: 0.8 s, "onAtkDone" at 0.4 (with a payload) and 0.6, "last" at its very end.
// hit: 0.3 s moving the slot "midPoint" from (0, 40) to (30, 70).
// flash: 0 s.
inline constexpr const char* kDescriptor = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 0, "y": 40}
  ],
  "slots": [
    {"name": "midPoint", "bone": "body"},
    {"name": "firePoint", "bone": "body", "x": 30, "y": 10},
    {"name": 7, "attachments": ["a", "b"]},
    {"name": "weapon", "attachments": ["sword", "axe"], "attachment": "axe"}
  ],
  "bounds": {"x": -20, "y": 0, "width": 40, "height": 100},
  "animations": {
    "idle": {"duration": 1, "events": [{"name": "half", "time": 0.5}, {"name": "tick", "time": 0}]},
    "atk": {
      "duration": 0.8,
      "events": [
        {"name": "onAtkDone", "time": 0.4, "int": 3, "float": 0.5, "string": "first"},
        {"name": "onAtkDone", "time": 0.6},
        {"name": "last", "time": 0.8}
      ]
    },
    "hit": {
      "duration": 0.3,
      "slots": {"midPoint": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 30, "y": 30}]}
    },
    "flash": {"duration": 0}
  }
})";

class Recorder {
 public:
  // Installs a listener of every kind on `state`.
  void listen(engine::AnimationState& state) {
    using T = engine::SkeletonEventType;
    for (T type : {T::Start, T::End, T::Complete, T::Event}) {
      state.setListener(type, [this](const engine::SkeletonEvent& e) { record(e); });
    }
  }

  void record(const engine::SkeletonEvent& e) {
    using T = engine::SkeletonEventType;
    std::string line;
    switch (e.type) {
      case T::Start:
        line = "start " + e.animation;
        break;
      case T::End:
        line = "end " + e.animation;
        break;
      case T::Complete:
        line = "complete " + e.animation + " " + std::to_string(e.loopCount);
        break;
      case T::Event:
        line = "event " + e.animation + " " + e.name;
        break;
    }
    if (e.trackIndex != 0) line += " @" + std::to_string(e.trackIndex);
    lines.push_back(line);
    events.push_back(e);
  }

  // The lines recorded since the last call.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }

  std::vector<std::string> lines;
  std::vector<engine::SkeletonEvent> events;
};

}  // namespace skeleton_test
