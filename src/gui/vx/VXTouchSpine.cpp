/*
 * Builds a hero skeleton inside a touchable wrapper node: it takes the data from the files or from
 * `reuse`, refuses an empty skeleton, sizes the wrapper to the skeleton's box and attaches the
 * touch behaviour last.
 */
#include "src/gui/vx/VXTouchSpine.h"

std::shared_ptr<VXTouchSpine> VXTouchSpine::create(int heroId, std::string_view jsonPath,
                                                   std::string_view atlasPath, float scale,
                                                   const engine::SkeletonAnimation* reuse) {
  auto skeleton = reuse ? engine::SkeletonAnimation::createWithData(reuse->getSharedData())
                        : engine::SkeletonAnimation::create(jsonPath, atlasPath, scale);
  const auto& data = skeleton->getSkeletonData();
  if (data.slots().empty() && data.animations().empty()) return nullptr;
  // Only the create from files is given the scale, so shared data gets it here, before the box is
  // read.
  if (reuse) skeleton->setScale(scale);
  std::shared_ptr<VXTouchSpine> spine(new VXTouchSpine());
  spine->heroid = heroId;
  spine->_scale = scale;
  // The node covers the skeleton's box, so the touch area is the box by default.
  const engine::Rect box = skeleton->getBoundingBox();
  spine->setContentSize(box.size);
  spine->setAnchorPoint({0.5f, 0.f});
  // Cancels the box's origin: an origin of (-40, -5) puts the skeleton at (40, 5) in the wrapper.
  skeleton->setPosition(-box.origin.x, -box.origin.y);
  spine->_skeleton = skeleton;
  spine->addChild(skeleton);
  spine->_touch = VXTouch::attach(*spine, true);
  return spine;
}
