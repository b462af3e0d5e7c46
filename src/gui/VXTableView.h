// VXTableView: the table view of every list and pager (VXTableViewCell makes its cells). Data
// come from handlers by kind (count, cell size, cell, touched, scrolled, touch ended, after
// sliding); with auto-align it settles on a whole cell after a drag and reports that cell.
// Order of the reports: a move reports its scroll before the view asks for the cells of its
// new offset; a move without animation reports its scroll and then its settle before it
// returns; a touch end reports the touched cell and the touch end before the settle it causes.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace vx {

class VXTableView : public engine::TableView {
 public:
  using Cell = engine::TableViewCell;

  static std::shared_ptr<VXTableView> create(engine::Size viewSize);

  // Handler kinds of vxtech: 8, 6, 7, 2, 0, 4, 3.
  void setNumberOfCellsHandler(std::function<long(VXTableView&)> fn);
  // The size of the cell at an index.
  void setCellSizeHandler(std::function<engine::Size(VXTableView&, long)> fn);
  // The cell at an index (from 0); reuse dequeueCell() when it gives one.
  void setCellAtIndexHandler(std::function<std::shared_ptr<Cell>(VXTableView&, long)> fn);
  void setCellTouchedHandler(std::function<void(VXTableView&, Cell&)> fn);
  void setScrollHandler(std::function<void(VXTableView&)> fn) { _onScroll = std::move(fn); }
  void setTouchEndedHandler(std::function<void(VXTableView&)> fn);
  // After a drag has come to rest (and, with auto-align, settled on a cell): the cell there.
  void setAfterSlidingHandler(std::function<void(VXTableView&, Cell*)> fn) {
    _onAfterSliding = std::move(fn);
  }

  void setAutoAlign(bool on) { _autoAlign = on; }
  bool isAutoAlign() const { return _autoAlign; }
  // The index of the cell the view is aligned on (the first one at its leading edge).
  long getCurrentPage() const;
  // Brings a cell to the view's leading edge (as far as the edges allow); with auto-align the
  // after-sliding handler then hears of that cell (at once, or when an animated scroll ends).
  void scrollToCell(long idx, bool animated);
  void scrollToLastCell(bool animated) { scrollToCell(numberOfCells() - 1, animated); }
  void reloadDataAndScrollToCurrentCell();

 protected:
  VXTableView() = default;
  void onScrolled() override;
  void onStopped() override;
  void onTouchEnded(engine::Touch& t) override;

 private:
  engine::Vec2 offsetForCell(long idx) const;
  void afterSliding();

  DataSource _data;
  std::function<void(VXTableView&)> _onScroll;
  std::function<void(VXTableView&, Cell*)> _onAfterSliding;
  bool _autoAlign = false;
  bool _inTouchEnd = false;
  bool _settleAfterTouchEnd = false;
};

class VXTableViewCell {
 public:
  static std::shared_ptr<engine::TableViewCell> create(engine::Size size = {});
};

}  // namespace vx
