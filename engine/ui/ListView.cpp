/*
 * Stacks nodes from top to bottom inside a scroll container. Each change to the item list or
 * margin runs layout, which resizes the container and places the items, and then sets a clamped
 * offset. Positions count up from the container's bottom, so a change at the bottom end shifts the
 * lines above and needs an offset correction, while one at the top does not.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

std::shared_ptr<ListView> ListView::create(Size viewSize) {
  auto l = std::shared_ptr<ListView>(new ListView());
  l->init(viewSize, nullptr);
  l->setDirection(Direction::VERTICAL);
  l->jumpToTop();
  return l;
}

float ListView::itemHeight(const Node& n) const {
  return std::max(0.f, n.getContentSize().height * n.getScaleY());
}

// With heights 30 and 20 and a margin of 5 the container is 55 high; the first item's bottom lands
// at 25 and the second's at 0.
void ListView::layout() {
  float total = 0;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    total += itemHeight(*_items[i]) + (i ? _margin : 0);
  }
  setContainerSize({getViewSize().width, total});
  float top = total;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto& n = *_items[i];
    if (i) top -= _margin;
    float h = itemHeight(n);
    Vec2 a = n.getAnchorPoint();
    // Shifts by the anchor so that the item's left edge is at 0 and its bottom at top - h,
    // whatever its anchor point.
    n.setPosition(a.x * n.getContentSize().width * n.getScaleX(), top - h + a.y * h);
    top -= h;
  }
}

void ListView::refreshView() {
  layout();
  setContentOffset(clampOffset(getContentOffset()));
}

void ListView::pushBackItem(std::shared_ptr<Node> item) {
  if (!item) return;
  // The new line at the bottom: the container grows downwards, so the lines above stay by
  // moving the container down with it.
  float grow = itemHeight(*item) + (_items.empty() ? 0 : _margin);
  // Must come before the move below, which leaves item empty.
  getContainer()->addChild(item);
  _items.push_back(std::move(item));
  layout();
  Vec2 o = getContentOffset();
  setContentOffset(clampOffset({o.x, o.y - grow}));
}

void ListView::insertItemAtTop(std::shared_ptr<Node> item) {
  if (!item) return;
  getContainer()->addChild(item);
  _items.insert(_items.begin(), std::move(item));
  // Measured from the container's bottom, the lines below keep their places.
  refreshView();
}

void ListView::removeItem(std::size_t index) {
  if (index >= _items.size()) return;
  // Measured while the item is still in the list; a margin goes with it only if another item
  // remains.
  float shrink = itemHeight(*_items[index]) + (_items.size() > 1 ? _margin : 0);
  bool last = index + 1 == _items.size();
  _items[index]->removeFromParent();
  _items.erase(_items.begin() + static_cast<long>(index));
  layout();
  Vec2 o = getContentOffset();
  // Dropping the bottom line lowers everything above it; lifting the container keeps it still.
  if (last) o.y += shrink;
  setContentOffset(clampOffset(o));
}

void ListView::removeLastItem() {
  if (!_items.empty()) removeItem(_items.size() - 1);
}

void ListView::removeAllItems() {
  for (auto& i : _items) i->removeFromParent();
  _items.clear();
  refreshView();
}

Node* ListView::getItem(std::size_t index) const {
  return index < _items.size() ? _items[index].get() : nullptr;
}

void ListView::setItemsMargin(float m) {
  _margin = std::max(0.f, m);
  refreshView();
}

void ListView::jumpToTop() {
  setContentOffset(clampOffset({0, minContainerOffset().y}));
}

void ListView::jumpToBottom() {
  setContentOffset(clampOffset({0, 0}));
}

}  // namespace engine
