// A skeleton in the scene graph: heroes, monsters and effects alike. Plays its animations in the
// node's per-frame update, so it pauses with its node; keeps child nodes on named slots while the
// slots move; its content rectangle is the descriptor's bounding box.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/skeleton/AnimationState.h"

namespace engine {

class SkeletonAnimation : public Node {
 public:
  // A skeleton from `jsonPath` (our descriptor) and `atlasPath` at `scale`. Missing or malformed
  // files give a skeleton with no slots or animations (the path is printed); never null.
  static std::shared_ptr<SkeletonAnimation> create(std::string_view jsonPath,
                                                   std::string_view atlasPath, float scale = 1);
  // A skeleton over data already loaded (another skeleton's, for instance).
  static std::shared_ptr<SkeletonAnimation> createWithData(
      std::shared_ptr<const SkeletonData> data);

  // Made through create or createWithData only, which also start its per-frame update.
  class Token {
    friend class SkeletonAnimation;
    Token() = default;
  };
  SkeletonAnimation(Token, std::shared_ptr<const SkeletonData> data);

  const SkeletonData& getSkeletonData() const { return _state.data(); }
  std::shared_ptr<const SkeletonData> getSharedData() const {
    return _state.skeleton().sharedData();
  }

  // --- Playback (see AnimationState) ---
  bool setAnimation(int track, std::string_view name, bool loop);
  bool addAnimation(int track, std::string_view name, bool loop);
  void clearTrack(int track = 0);
  void clearTracks();
  // The animation playing on `track` now, "" when none.
  const std::string& getCurrentAnimationName(int track = 0) const {
    return _state.currentAnimation(track);
  }
  bool hasAnimation(std::string_view name) const { return _state.hasAnimation(name); }
  void setTimeScale(float scale) { _state.setTimeScale(scale); }
  float getTimeScale() const { return _state.timeScale(); }
  void setToSetupPose();

  // One listener of each kind; a new one replaces the old, an empty one removes it.
  void setStartListener(SkeletonListener fn) { setListener(SkeletonEventType::Start, fn); }
  void setEndListener(SkeletonListener fn) { setListener(SkeletonEventType::End, fn); }
  void setCompleteListener(SkeletonListener fn) { setListener(SkeletonEventType::Complete, fn); }
  void setEventListener(SkeletonListener fn) { setListener(SkeletonEventType::Event, fn); }
  void setListener(SkeletonEventType type, SkeletonListener fn);
  void clearListeners() { _state.clearListeners(); }

  // --- Slots ---
  bool hasSlot(std::string_view slot) const { return _state.skeleton().findSlot(slot) >= 0; }
  // A child node kept on the slot's position, rotation and scale; the same node at every call
  // (made on the first), null for a slot the skeleton lacks.
  Node* getNodeForSlot(std::string_view slot);
  // Where the slot stands now in this node's space; nothing for an unknown slot.
  std::optional<Vec2> getSlotPosition(std::string_view slot) const;

  // Shows an attachment in a slot; "" leaves the slot empty. A number names the slot of its
  // decimal text. An unknown slot or attachment is printed and changes nothing.
  bool setAttachment(std::string_view slot, std::string_view attachment);
  bool setAttachment(long long slot, std::string_view attachment) {
    return setAttachment(std::to_string(slot), attachment);
  }
  const std::string& getAttachment(std::string_view slot) const {
    return _state.skeleton().attachment(slot);
  }

  AnimationState& getAnimationState() { return _state; }

  void update(float dt) override;

 protected:
  // For node kinds built on a skeleton: their constructor passes this token on; their own
  // create function must start the per-frame update (scheduleUpdate) as createWithData does.
  static Token token() { return Token(); }

 private:
  // Skeleton space to this node's space: the content rectangle starts at the box's corner.
  Vec2 toNodeSpace(float x, float y) const { return {x - _origin.x, y - _origin.y}; }
  void placeSlotNodes();

  AnimationState _state;
  Vec2 _origin;  // the skeleton-space point at this node's origin
  struct SlotNode {
    int slot;
    std::shared_ptr<Node> node;
  };
  std::vector<SlotNode> _slotNodes;  // in the order they were asked for
};

}  // namespace engine
