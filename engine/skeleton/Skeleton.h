// One skeleton's current pose: where each slot stands now and which attachment it shows, over
// shared, read-only descriptor data. Animations write slot poses; setup-pose reset undoes them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  // Slots back to their setup positions and default attachments.
  void setToSetupPose();

  int findSlot(std::string_view name) const { return data_->findSlot(name); }

  // The pose of slot `index` relative to its bone.
  const SlotPose& slotPose(int index) const { return poses_[index]; }
  void setSlotPose(int index, const SlotPose& pose) { poses_[index] = pose; }

  // The slot's pose in skeleton space: its bone's position added to its own.
  SlotPose slotWorldPose(int index) const {
    SlotPose p = poses_[index];
    if (const BoneData* bone = slotBones_[index]) {
      p.x += bone->worldX;
      p.y += bone->worldY;
    }
    return p;
  }

  // The attachment a slot shows now, "" for none (also for an unknown slot).
  const std::string& attachment(std::string_view slot) const;

  // Shows `name` in `slot`; "" hides the slot. An unknown slot or an attachment the slot does not
  // list is refused with a printed line and changes nothing.
  bool setAttachment(std::string_view slot, std::string_view name);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<const BoneData*> slotBones_;  // each slot's bone in the shared data, null for none
  std::vector<SlotPose> poses_;
  std::vector<std::string> attachments_;
};

}  // namespace engine
