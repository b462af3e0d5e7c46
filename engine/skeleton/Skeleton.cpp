/*
 * Holds the changeable half of a skeleton: a pose and a shown attachment for each slot, in arrays
 * indexed like the slots of the shared descriptor data. Construction resolves each slot's bone,
 * then fills both arrays through the setup-pose reset. The name-based calls look the slot up in
 * the data first.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>(SkeletonData::empty())) {
  // The pointers lead into the bones of data_, which this object co-owns and which is const, so
  // they stay valid.
  slotBones_.reserve(data_->slots().size());
  for (const SlotData& slot : data_->slots())
    slotBones_.push_back(slot.bone >= 0 ? &data_->bones()[slot.bone] : nullptr);
  setToSetupPose();
}

void Skeleton::setToSetupPose() {
  const auto& slots = data_->slots();
  poses_.resize(slots.size());
  attachments_.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    poses_[i] = slots[i].setup;
    attachments_[i] = slots[i].attachment;
  }
}

const std::string& Skeleton::attachment(std::string_view slot) const {
  // Static, so that the returned reference outlives the call.
  static const std::string kNone;
  int i = findSlot(slot);
  return i < 0 ? kNone : attachments_[i];
}

bool Skeleton::setAttachment(std::string_view slot, std::string_view name) {
  int i = findSlot(slot);
  if (i < 0) {
    std::printf("skeleton %s: no slot '%.*s'\n", data_->path().c_str(), int(slot.size()),
                slot.data());
    return false;
  }
  const auto& listed = data_->slots()[i].attachments;
  if (!name.empty() && std::find(listed.begin(), listed.end(), name) == listed.end()) {
    std::printf("skeleton %s: slot '%.*s' has no attachment '%.*s'\n", data_->path().c_str(),
                int(slot.size()), slot.data(), int(name.size()), name.data());
    return false;
  }
  attachments_[i] = std::string(name);
  return true;
}

}  // namespace engine
