/*
 * Searches node trees through one depth-first walk that takes a predicate, and measures nodes as
 * world rectangles for layout checks. The on-screen queries run that walk over the running scene
 * and, if it finds nothing, over the notification node. The rectangle tests work on plain values,
 * so they combine with either measuring function.
 */
#include "tests/support/NodeQuery.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"

namespace vxtest {

namespace {
// A node is tested before its children and the first hit ends the search, so a parent wins over a
// descendant that also matches.
engine::Node* firstMatch(engine::Node* root, const std::function<bool(engine::Node&)>& match) {
  if (!root) return nullptr;
  if (match(*root)) return root;
  for (const auto& child : root->getChildren())
    if (engine::Node* found = firstMatch(child.get(), match)) return found;
  return nullptr;
}

engine::Node* onScreen(const std::function<bool(engine::Node&)>& match) {
  engine::Director* d = engine::Director::instanceIfAny();
  if (!d) return nullptr;
  if (engine::Node* found = firstMatch(d->getRunningScene(), match)) return found;
  return firstMatch(d->getNotificationNode(), match);
}
bool showsText(engine::Node& n, std::string_view text) {
  // Nodes that are not labels give null here and never match.
  auto* label = dynamic_cast<engine::Label*>(&n);
  return label && label->getString() == text;
}
}  // namespace

engine::Node* findByText(engine::Node* root, std::string_view text) {
  return firstMatch(root, [&](engine::Node& n) { return showsText(n, text); });
}

engine::Node* findOnScreenByText(std::string_view text) {
  return onScreen([&](engine::Node& n) { return showsText(n, text); });
}

engine::Node* findByName(engine::Node* root, std::string_view name) {
  return firstMatch(root, [&](engine::Node& n) { return n.getName() == name; });
}

engine::Node* findByTag(engine::Node* root, int tag) {
  return firstMatch(root, [&](engine::Node& n) { return n.getTag() == tag; });
}

std::vector<engine::Node*> findAllByName(engine::Node* root, std::string_view name) {
  std::vector<engine::Node*> found;
  if (root)
    root->forSelfAndDescendants([&](engine::Node& n) {
      if (n.getName() == name) found.push_back(&n);
    });
  return found;
}

engine::Node* findOnScreenByName(std::string_view name) {
  return onScreen([&](engine::Node& n) { return n.getName() == name; });
}

engine::Node* findOnScreenByTag(int tag) {
  return onScreen([&](engine::Node& n) { return n.getTag() == tag; });
}

engine::Rect worldRect(const engine::Node& n) {
  const auto size = n.getContentSize();
  // Turning can swap the two corners, hence the minimum and the absolute difference. A 100 by 50
  // node turned a quarter clockwise about a corner at (0, 0) has its far corner at (50, -100),
  // giving origin (0, -100) and size 50 by 100.
  const auto a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({size.width, size.height});
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

engine::Rect drawnRect(const engine::Node& n) {
  // Until the first rectangle is taken, the zeros below must not enter the union, or it would
  // stretch to the world origin.
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // A lambda can't name itself, so it receives itself as an argument in order to recurse.
  auto add = [&](const engine::Node& node, auto& self) -> void {
    // A hidden node takes its whole subtree out, whereas one without a size is skipped but its
    // children still count.
    if (!node.isVisible()) return;
    const auto size = node.getContentSize();
    if (size.width > 0 && size.height > 0) {
      const auto r = worldRect(node);
      minX = any ? std::min(minX, r.minX()) : r.minX();
      minY = any ? std::min(minY, r.minY()) : r.minY();
      maxX = any ? std::max(maxX, r.maxX()) : r.maxX();
      maxY = any ? std::max(maxY, r.maxY()) : r.maxY();
      any = true;
    }
    for (const auto& child : node.getChildren()) self(*child, self);
  };
  add(n, add);
  // If nothing was measured, this is an empty rectangle at the origin.
  return {{minX, minY}, {maxX - minX, maxY - minY}};
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool keepApart(const engine::Rect& a, const engine::Rect& b, float by) {
  // With by = 10, a grows by 9.5 on each side: if it ends at x = 100, a neighbour starting at
  // 109.5 passes and one at 109 fails, provided they also overlap vertically. At 0.5 or less, the
  // check is just that they don't overlap.
  const float g = std::max(0.f, by - 0.5f);
  const engine::Rect grown{{a.origin.x - g, a.origin.y - g},
                           {a.size.width + 2 * g, a.size.height + 2 * g}};
  return !overlaps(grown, b);
}

bool inside(const engine::Rect& in, const engine::Rect& out) {
  return in.minX() >= out.minX() - 0.5f && in.maxX() <= out.maxX() + 0.5f &&
         in.minY() >= out.minY() - 0.5f && in.maxY() <= out.maxY() + 0.5f;
}

}  // namespace vxtest
