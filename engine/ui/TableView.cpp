/*
 * Works out which cells the scroll offset brings into view and keeps just those in the container.
 * reloadData measures the cells through layoutPositions, corrects the offset and then leads to
 * refreshVisible, which queues cells that left the view and asks the source for missing ones;
 * later scrolling comes back there through onScrolled. The lengths in _starts run in index order,
 * so a top-down table is mirrored when converting to or from container y. A new data source
 * changes nothing already measured until reloadData runs.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The table starts with no cells measured: _count stays 0 until reloadData is called.
std::shared_ptr<TableView> TableView::create(Size viewSize, DataSource source) {
  auto t = std::shared_ptr<TableView>(new TableView());
  t->init(viewSize, nullptr);
  t->setDirection(Direction::VERTICAL);
  t->_source = std::move(source);
  return t;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (_fillOrder == order) return;
  _fillOrder = order;
  // _starts does not depend on the fill order, so with no cell in use there is nothing to move.
  if (!_used.empty()) reloadData();
}

void TableView::layoutPositions() {
  _count = _source.numberOfCells ? std::max(0L, _source.numberOfCells(*this)) : 0;
  // One entry more than there are cells, so _starts[i + 1] is the end of cell i and the last entry
  // the total: lengths 50, 30, 20 give 0, 50, 80, 100.
  _starts.assign(static_cast<std::size_t>(_count) + 1, 0);
  for (long i = 0; i < _count; ++i) {
    Size s = _source.cellSizeForIndex ? _source.cellSizeForIndex(*this, i) : Size{};
    float len = vertical() ? s.height : s.width;
    // Keeps _starts from decreasing, which the binary searches over it rely on.
    if (!std::isfinite(len) || len < 0) len = 0;
    _starts[i + 1] = _starts[i] + len;
  }
  Size view = getViewSize();
  float total = _starts.back();
  setContainerSize(vertical() ? Size{view.width, total} : Size{total, view.height});
}

Vec2 TableView::offsetFromIndex(long idx) const {
  if (idx < 0 || idx >= _count) return {};
  if (!vertical()) return {_starts[idx], 0};
  if (_fillOrder == VerticalFillOrder::BOTTOM_UP) return {0, _starts[idx]};
  // Top-down mirrors the position, as y grows upward: with lengths 50, 30, 20, cell 0 gets y = 100
  // - 50 = 50 and cell 2 gets y = 0.
  return {0, _starts.back() - _starts[idx + 1]};
}

long TableView::indexFromOffset(Vec2 p) const {
  float total = _starts.empty() ? 0 : _starts.back();
  float along = !vertical() ? p.x : (_fillOrder == VerticalFillOrder::TOP_DOWN ? total - p.y : p.y);
  if (_count == 0 || along < 0 || along >= total) return -1;
  // Finds the first start beyond the point and steps back one. A point on a boundary goes to the
  // higher index: with starts 0, 50, 80, 100, along = 50 gives cell 1.
  auto it = std::upper_bound(_starts.begin(), _starts.end(), along);
  return static_cast<long>(it - _starts.begin()) - 1;
}

void TableView::placeCell(TableViewCell& cell, long idx) {
  cell.setIdx(idx);
  cell.setAnchorPoint({0, 0});
  cell.setPosition(offsetFromIndex(idx));
}

void TableView::enqueue(long idx) {
  auto it = _used.find(idx);
  if (it == _used.end()) return;
  // This reference keeps the cell alive once the map and the parent let go of it.
  auto cell = it->second;
  _used.erase(it);
  cell->removeFromParent(false);
  cell->reset();
  _queue.push_back(std::move(cell));
}

std::shared_ptr<TableViewCell> TableView::dequeueCell() {
  if (_queue.empty()) return nullptr;
  auto cell = std::move(_queue.back());
  _queue.pop_back();
  return cell;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
  auto it = _used.find(idx);
  return it == _used.end() ? nullptr : it->second.get();
}

void TableView::refreshVisible() {
  if (_count == 0) {
    while (!_used.empty()) enqueue(_used.begin()->first);
    return;
  }
  Vec2 off = getContentOffset();
  Size view = getViewSize();
  float total = _starts.back();
  float lo, hi;  // the visible stretch along the direction, in cell order
  if (!vertical()) {
    lo = -off.x, hi = -off.x + view.width;
  } else if (_fillOrder == VerticalFillOrder::BOTTOM_UP) {
    lo = -off.y, hi = -off.y + view.height;
  } else {
    // For total 1000, view height 200 and offset y -800, the stretch is 0 to 200 top-down, while
    // bottom-up it is 800 to 1000.
    lo = total - (-off.y + view.height), hi = total - (-off.y);
  }
  auto indexAt = [&](float along) {
    auto it = std::upper_bound(_starts.begin(), _starts.end(), along);
    // Scrolling past an edge gives a place outside the cells; clamping keeps the nearest end cell
    // in use.
    return std::clamp(static_cast<long>(it - _starts.begin()) - 1, 0L, _count - 1);
  };
  // The small step back leaves out a cell that begins exactly where the view ends.
  long first = indexAt(lo), last = indexAt(std::max(lo, hi - 0.001f));
  // Indices are collected first because enqueue erases from _used, which would break the loop over
  // it.
  std::vector<long> gone;
  for (auto& [idx, cell] : _used) {
    if (idx < first || idx > last) gone.push_back(idx);
  }
  // Queuing before creating lets the source reuse these cells in the same pass.
  for (long idx : gone) enqueue(idx);
  for (long idx = first; idx <= last; ++idx) {
    if (_used.count(idx) || !_source.cellAtIndex) continue;
    auto cell = _source.cellAtIndex(*this, idx);
    // An index without a cell stays unfilled and is asked for again at the next refresh.
    if (!cell) continue;
    std::erase(_queue, cell);  // a source may hand back a queued cell without dequeuing it
    placeCell(*cell, idx);
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
    _used[idx] = std::move(cell);
  }
}

void TableView::reloadData() {
  bool topDown = vertical() && _fillOrder == VerticalFillOrder::TOP_DOWN;
  bool first = _starts.empty();
  // Must be read before layoutPositions changes the container size. If the minimum y then goes
  // from -800 to -1000, an offset of -700 becomes -900, still 100 from the top.
  float fromTop = getContentOffset().y - minContainerOffset().y;
  Vec2 keep = getContentOffset();
  while (!_used.empty()) enqueue(_used.begin()->first);
  layoutPositions();
  // What the player sees stays: for a top-down table the distance from the top.
  if (topDown) keep.y = minContainerOffset().y + (first ? 0 : fromTop);
  Vec2 target = clampOffset(keep);
  if (target == getContentOffset()) {
    // All cells were queued above, so they must be brought back even when the offset does not
    // change.
    refreshVisible();
  } else {
    setContentOffset(target);  // refreshes through onScrolled
  }
}

void TableView::updateCellAtIndex(long idx) {
  if (idx < 0 || idx >= _count) return;
  // Taking the cell out of use makes refreshVisible ask for it again if it is in view. Sizes are
  // not measured again, so a changed length needs reloadData.
  enqueue(idx);
  refreshVisible();
}

void TableView::onScrolled() {
  refreshVisible();
}

void TableView::onTouchEnded(Touch& t) {
  // Both answers are taken before the base class handles the end of the touch, as that may change
  // the state they depend on.
  bool tap = !isTouchMoved();
  bool inside = getClippingRegion().containsPoint(convertToNodeSpace(t.location));
  ScrollView::onTouchEnded(t);
  if (tap && inside && _onCellTouched) {
    long idx = indexFromOffset(getContainer()->convertToNodeSpace(t.location));
    if (auto* cell = cellAtIndex(idx)) _onCellTouched(*this, *cell);
  }
  if (_onTouchEnded) _onTouchEnded(*this);
}

void TableView::onStopped() {
  if (_onAfterSliding) _onAfterSliding(*this);
}

}  // namespace engine
