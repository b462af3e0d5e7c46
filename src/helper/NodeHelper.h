// The utility globals that work on nodes: frame animations from numbered images, opacity
// passed down a whole tree, a call on every node of a tree, a node centred on another, and the
// distance of two points.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Animate.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

// Shows prefix + index + ".png" for index first..last, `delay` seconds each.
std::shared_ptr<engine::Animate> getAnimation(const std::string& prefix, int first, int last,
                                              double delay);
// The same over sprite frames already in the frame cache.
std::shared_ptr<engine::Animate> getAnimationBySpriteFrame(const std::string& prefix, int first,
                                                           int last, double delay);

// Makes the node and every descendant pass its opacity on, so that fading the node fades all.
void setAllChildrenCascadeOpacityEnabled(engine::Node* node);

// Calls `fn` on the node and on every descendant, parents before children.
void doFuncForAllChild(engine::Node* node, const std::function<void(engine::Node*)>& fn);

float getDistance(engine::Vec2 a, engine::Vec2 b);

// Adds `node` to `background` at the centre of its content; gives the background.
engine::Node* getCompositeNodeWithNode(engine::Node* background,
                                       const std::shared_ptr<engine::Node>& node);
