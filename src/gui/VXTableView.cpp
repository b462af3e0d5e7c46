/*
 * Adapts the engine's table view to one handler per kind and adds alignment to whole cells. The
 * data handlers are collected in one data source, which is handed to the base again after each
 * change. For alignment, every index maps to a clamped content offset, and the current page is the
 * index whose offset is nearest to the present one. When movement stops the view scrolls to that
 * offset, and afterSliding reports the cell.
 */
#include "src/gui/VXTableView.h"

#include <algorithm>
#include <cmath>

namespace vx {

std::shared_ptr<VXTableView> VXTableView::create(engine::Size viewSize) {
  std::shared_ptr<VXTableView> table(new VXTableView());
  table->init(viewSize, nullptr);
  table->setDirection(Direction::VERTICAL);
  return table;
}

void VXTableView::setNumberOfCellsHandler(std::function<long(VXTableView&)> fn) {
  // The cast holds because this source is given only to this table. An empty handler counts as no
  // cells.
  _data.numberOfCells = [fn = std::move(fn)](engine::TableView& t) {
    return fn ? fn(static_cast<VXTableView&>(t)) : 0;
  };
  setDataSource(_data);
}

void VXTableView::setCellSizeHandler(std::function<engine::Size(VXTableView&, long)> fn) {
  _data.cellSizeForIndex = [fn = std::move(fn)](engine::TableView& t, long i) {
    return fn ? fn(static_cast<VXTableView&>(t), i) : engine::Size{};
  };
  setDataSource(_data);
}

void VXTableView::setCellAtIndexHandler(
    std::function<std::shared_ptr<Cell>(VXTableView&, long)> fn) {
  _data.cellAtIndex = [fn = std::move(fn)](engine::TableView& t, long i) {
    return fn ? fn(static_cast<VXTableView&>(t), i) : nullptr;
  };
  setDataSource(_data);
}

void VXTableView::setCellTouchedHandler(std::function<void(VXTableView&, Cell&)> fn) {
  setCellTouchedCallback([fn = std::move(fn)](engine::TableView& t, Cell& c) {
    if (fn) fn(static_cast<VXTableView&>(t), c);
  });
}

void VXTableView::setTouchEndedHandler(std::function<void(VXTableView&)> fn) {
  setTouchEndedCallback([fn = std::move(fn)](engine::TableView& t) {
    if (fn) fn(static_cast<VXTableView&>(t));
  });
}

void VXTableView::onScrolled() {
  if (_onScroll) _onScroll(*this);
  TableView::onScrolled();
}

void VXTableView::onTouchEnded(engine::Touch& t) {
  // The base's touch end may lead to afterSliding before it has finished its own reports. While
  // this flag is set, afterSliding only notes that a report is due.
  _inTouchEnd = true;
  _settleAfterTouchEnd = false;
  TableView::onTouchEnded(t);
  // Cleared before the held report is made, or afterSliding would put it off again.
  _inTouchEnd = false;
  if (_settleAfterTouchEnd) {
    _settleAfterTouchEnd = false;
    afterSliding();
  }
}

engine::Vec2 VXTableView::offsetForCell(long idx) const {
  const engine::Vec2 cell = offsetFromIndex(idx);
  const engine::Size view = getViewSize();
  if (getDirection() == Direction::HORIZONTAL) return clampOffset({-cell.x, 0});
  // The cell's top at the view's top.
  const float h = _data.cellSizeForIndex
                      ? _data.cellSizeForIndex(const_cast<VXTableView&>(*this), idx).height
                      : 0;
  // Offsets grow from the bottom: with a view 400 high and a cell 100 high at y 900, its top is at
  // 1000 and the offset is 400 - 1000 = -600, before clamping.
  return clampOffset({0, view.height - (cell.y + h)});
}

long VXTableView::getCurrentPage() const {
  const long count = numberOfCells();
  if (count <= 0) return -1;
  // The cell whose aligned offset is nearest to the current one.
  const engine::Vec2 now = getContentOffset();
  long best = 0;
  float bestDist = INFINITY;
  for (long i = 0; i < count; ++i) {
    const engine::Vec2 o = offsetForCell(i);
    const float d = std::hypot(o.x - now.x, o.y - now.y);
    // With the strict comparison a tie goes to the lowest index. This matters at the end of the
    // table, where clamping can give several cells the same offset.
    if (d < bestDist) bestDist = d, best = i;
  }
  return best;
}

void VXTableView::scrollToCell(long idx, bool animated) {
  // std::clamp needs a lower bound not above the upper one, so an empty table must leave first.
  // This also covers scrollToLastCell, which then passes -1.
  if (numberOfCells() <= 0) return;
  idx = std::clamp(idx, 0L, numberOfCells() - 1);
  setContentOffset(offsetForCell(idx), animated);
  if (!_autoAlign) return;
  // An aligned view reports the cell it settles on also after a scroll it was told to make.
  if (!animated) return afterSliding();
  // Waits one frame at 60 per second beyond the scroll time, so that the cell is looked up after
  // the animation has reached its target.
  scheduleOnce([this](float) { afterSliding(); }, kAnimatedScrollTime + 1.0 / 60, "autoAlign");
}

void VXTableView::reloadDataAndScrollToCurrentCell() {
  // Read before the reload, while the offset still belongs to the old data. If the table shrank,
  // scrollToCell clamps the page: 9 becomes 4 when 5 cells are left.
  const long page = getCurrentPage();
  reloadData();
  if (page >= 0) scrollToCell(page, false);
}

void VXTableView::onStopped() {
  if (!_autoAlign) {
    afterSliding();
    return;
  }
  const long page = getCurrentPage();
  if (page < 0) return;
  const engine::Vec2 target = offsetForCell(page);
  // Already aligned, so no scroll is needed and the report is made at once.
  if (target == getContentOffset()) {
    afterSliding();
    return;
  }
  setContentOffset(target, true);
  scheduleOnce([this](float) { afterSliding(); }, kAnimatedScrollTime + 1.0 / 60, "autoAlign");
}

void VXTableView::afterSliding() {
  if (_inTouchEnd) {
    _settleAfterTouchEnd = true;
    return;
  }
  if (!_onAfterSliding) return;
  // Without auto-align the handler gets a null cell and must allow for it.
  Cell* cell = _autoAlign ? cellAtIndex(getCurrentPage()) : nullptr;
  _onAfterSliding(*this, cell);
}

std::shared_ptr<engine::TableViewCell> VXTableViewCell::create(engine::Size size) {
  auto cell = engine::TableViewCell::create();
  cell->setContentSize(size);
  return cell;
}

}  // namespace vx
