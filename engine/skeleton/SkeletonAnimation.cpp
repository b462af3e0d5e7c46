/*
 * Puts a skeleton into the scene graph by joining an animation state to a node. Each frame
 * advances the state and then moves the child nodes tied to slots, so they follow the new pose.
 * Calls that change the pose at once place those children again without waiting for the next
 * frame. Positions pass from skeleton space to node space by subtracting the corner of the
 * bounding box.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/skeleton/SkeletonCache.h"

namespace engine {

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::create(std::string_view jsonPath,
                                                             std::string_view atlasPath,
                                                             float scale) {
  return createWithData(SkeletonCache::getInstance().load(jsonPath, atlasPath, scale));
}

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::createWithData(
    std::shared_ptr<const SkeletonData> data) {
  auto node = std::make_shared<SkeletonAnimation>(Token(), std::move(data));
  node->scheduleUpdate();
  return node;
}

SkeletonAnimation::SkeletonAnimation(Token, std::shared_ptr<const SkeletonData> data)
    : _state(std::move(data)) {
  // The content rectangle is the bounding box, anchored at the skeleton's origin, so that the
  // node's position is the skeleton's origin and its bounding box and touch area are the box's.
  const BoundsData& box = getSkeletonData().bounds();
  // A box with x -50 and width 100 gives origin -50 and anchor 0.5: skeleton x 0 becomes node x
  // 50, which is the anchor point. An axis without size takes 0 for both, which avoids dividing by
  // zero.
  _origin = {box.width > 0 ? box.x : 0, box.height > 0 ? box.y : 0};
  setContentSize({box.width, box.height});
  setAnchorPoint(
      {box.width > 0 ? -box.x / box.width : 0, box.height > 0 ? -box.y / box.height : 0});
}

bool SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
  bool ok = _state.setAnimation(track, name, loop);
  // Done whether or not the animation was accepted; the caller still gets the state's own answer.
  placeSlotNodes();
  return ok;
}

bool SkeletonAnimation::addAnimation(int track, std::string_view name, bool loop) {
  bool ok = _state.addAnimation(track, name, loop);
  placeSlotNodes();
  return ok;
}

void SkeletonAnimation::clearTrack(int track) {
  _state.clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
  _state.clearTracks();
}

void SkeletonAnimation::setToSetupPose() {
  _state.setToSetupPose();
  placeSlotNodes();
}

void SkeletonAnimation::setListener(SkeletonEventType type, SkeletonListener fn) {
  _state.setListener(type, std::move(fn));
}

Node* SkeletonAnimation::getNodeForSlot(std::string_view slot) {
  int index = _state.skeleton().findSlot(slot);
  if (index < 0) return nullptr;
  for (const SlotNode& s : _slotNodes)
    if (s.slot == index) return s.node.get();
  auto node = Node::create();
  // This list shares ownership with the child list, so the returned raw pointer stays valid as
  // long as this skeleton node lives.
  _slotNodes.push_back({index, node});
  addChild(node);
  placeSlotNodes();
  return node.get();
}

std::optional<Vec2> SkeletonAnimation::getSlotPosition(std::string_view slot) const {
  int index = _state.skeleton().findSlot(slot);
  if (index < 0) return std::nullopt;
  SlotPose pose = _state.skeleton().slotWorldPose(index);
  return toNodeSpace(pose.x, pose.y);
}

bool SkeletonAnimation::setAttachment(std::string_view slot, std::string_view attachment) {
  return _state.skeleton().setAttachment(slot, attachment);
}

void SkeletonAnimation::update(float dt) {
  // A listener may take this node out of the scene graph: the scheduler that calls this keeps
  // the node alive to the end of the step.
  _state.update(dt);
  // Must follow the state's update, or the children would trail the slots by one frame.
  placeSlotNodes();
}

void SkeletonAnimation::placeSlotNodes() {
  const Skeleton& skeleton = _state.skeleton();
  // slotWorldPose does not check its index; the list holds indices that findSlot has accepted.
  // Bones only translate, so rotation and scale are passed on unchanged.
  for (const SlotNode& s : _slotNodes) {
    SlotPose pose = skeleton.slotWorldPose(s.slot);
    Node& node = *s.node;
    node.setPosition(toNodeSpace(pose.x, pose.y));
    node.setRotation(pose.rotation);
    node.setScale(pose.scaleX, pose.scaleY);
  }
}

}  // namespace engine
