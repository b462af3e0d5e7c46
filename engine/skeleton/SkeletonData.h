// The read-only content of one skeleton descriptor: bones and slots in their setup pose, the
// attachments of each slot, a bounding box and the named animations with their frame events and
// slot movement keys. Parsed once from our own JSON format (docs/skeleton-format.md) and shared.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a slot stands and how it is turned and scaled, relative to its bone.
struct SlotPose {
  float x = 0;
  float y = 0;
  float rotation = 0;  // degrees, clockwise
  float scaleX = 1;
  float scaleY = 1;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of the parent bone, -1 for a bone under the skeleton's origin
  float x = 0;      // relative to the parent
  float y = 0;
  float worldX = 0;  // in skeleton space (bones only translate)
  float worldY = 0;
};

struct SlotData {
  std::string name;
  int bone = -1;  // -1: the slot hangs at the skeleton's origin
  SlotPose setup;
  std::vector<std::string> attachments;
  std::string attachment;  // shown in the setup pose; "" shows nothing
};

// A named moment inside an animation, with an optional payload.
struct FrameEventData {
  std::string name;
  double time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SlotKey {
  double time = 0;
  SlotPose pose;
};

// Movement of one slot during an animation: keys sorted by time, linear in between.
struct SlotTimeline {
  int slot = -1;
  std::vector<SlotKey> keys;

  SlotPose sample(double time) const;
};

struct AnimationData {
  std::string name;
  double duration = 0;
  std::vector<FrameEventData> events;  // sorted by time
  std::vector<SlotTimeline> slots;
};

struct BoundsData {
  float x = 0;  // lower-left corner in skeleton space
  float y = 0;
  float width = 0;
  float height = 0;
  // The stand-in draws the box's edge only, with no fill or caption: an effect over an icon (a
  // light, a frame, an aura) leaves the icon under it as it is.
  bool outline = false;
};

class SkeletonData {
 public:
  // Parses a descriptor; positions and the box are multiplied by `scale`. A malformed descriptor
  // gives nothing and `error` says where and why.
  static std::optional<SkeletonData> parse(std::string_view text, float scale, std::string& error);

  // What a missing or unreadable descriptor stands for: no bones, slots or animations.
  static SkeletonData empty(std::string path = "");

  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }

  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<AnimationData>& animations() const { return animations_; }
  const BoundsData& bounds() const { return bounds_; }

  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  const AnimationData* findAnimation(std::string_view name) const;

 private:
  std::string path_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<AnimationData> animations_;
  BoundsData bounds_;
};

}  // namespace engine
