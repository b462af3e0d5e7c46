// What an animation state reports to its listeners: an animation's start, end (finished or cut),
// completion of one pass, and the frame events authored inside it with their payloads.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class SkeletonEventType { Start, End, Complete, Event };

struct SkeletonEvent {
  SkeletonEventType type = SkeletonEventType::Start;
  int trackIndex = 0;
  std::string animation;  // the animation the event belongs to
  int loopCount = 0;      // passes completed so far (for Complete: including this one)
  // Frame events only: the event's name and payload.
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

using SkeletonListener = std::function<void(const SkeletonEvent&)>;

}  // namespace engine
