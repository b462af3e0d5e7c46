// Node queries for tests: find nodes below a root by name or tag, searching the whole subtree
// in draw order (the root included), or the label showing a text; and where a node lies on the
// screen, for layout checks.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace vxtest {

engine::Node* findByName(engine::Node* root, std::string_view name);
engine::Node* findByTag(engine::Node* root, int tag);
std::vector<engine::Node*> findAllByName(engine::Node* root, std::string_view name);

// The running scene first, then the notification node.
engine::Node* findOnScreenByName(std::string_view name);
engine::Node* findOnScreenByTag(int tag);

// The first label whose text is `text` (exactly), below a root or on screen.
engine::Node* findByText(engine::Node* root, std::string_view text);
engine::Node* findOnScreenByText(std::string_view text);

// A node's content rectangle in world space (scale and rotation by quarter turns applied).
engine::Rect worldRect(const engine::Node& n);
// The union of the world rectangles of a node and its visible descendants that have a size: all
// a composed widget (a speech bubble, a panel) draws.
engine::Rect drawnRect(const engine::Node& n);
// Whether two rectangles share more than an edge.
bool overlaps(const engine::Rect& a, const engine::Rect& b);
// Whether two rectangles keep at least `by` apart, half a point of slack.
bool keepApart(const engine::Rect& a, const engine::Rect& b, float by);
// Whether `in` lies inside `out`, half a point of slack on each edge.
bool inside(const engine::Rect& in, const engine::Rect& out);

}  // namespace vxtest
