// Real touches for tests: sent through the Director's event dispatcher at a node's centre in
// world space, exactly as the platform's input would send them.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace vxtest {

// The centre of the node's content in world space.
engine::Vec2 worldCentre(const engine::Node& node);

// Touch down and up at the node's centre.
void tap(const engine::Node& node);
// Touch down at the node's centre, move by `delta` in `steps` equal moves, lift at the end.
void drag(const engine::Node& node, engine::Vec2 delta, int steps = 4);

// Touch down and up at a world point.
void tapAt(engine::Vec2 world);

}  // namespace vxtest
