// TableView: a scroll view of cells in one direction, made on demand from a data source, with
// a queue of reusable cells.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

// TableView: a scroll view of cells in one direction, made on demand from a data source: only
// the cells in view exist; cells that leave the view go to a queue for reuse. Vertical tables
// fill top-down (cell 0 at the top) or bottom-up. A touch that ends without having moved
// beyond the tap distance touches the cell under it.
class TableView : public ScrollView {
 public:
  enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

  struct DataSource {
    std::function<long(TableView&)> numberOfCells;
    // Size of the cell at an index; its length along the direction is what counts.
    std::function<Size(TableView&, long)> cellSizeForIndex;
    // The cell for an index, from dequeueCell() when one is queued, else a new one.
    std::function<std::shared_ptr<TableViewCell>(TableView&, long)> cellAtIndex;
  };

  static std::shared_ptr<TableView> create(Size viewSize, DataSource source = {});

  void setDataSource(DataSource source) { _source = std::move(source); }
  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

  // Asks the data source again for everything; the content offset stays (within the edges).
  void reloadData();
  // Asks the data source again for one cell.
  void updateCellAtIndex(long idx);
  // The cell in use for an index, or null when it is not in view.
  TableViewCell* cellAtIndex(long idx) const;
  // A queued cell to reuse, or null.
  std::shared_ptr<TableViewCell> dequeueCell();
  long numberOfCells() const { return _count; }
  std::size_t cellsInUse() const { return _used.size(); }
  std::size_t queuedCells() const { return _queue.size(); }
  // Where a cell lies in the container.
  Vec2 offsetFromIndex(long idx) const;
  // The index of the cell at a point of the container, or -1.
  long indexFromOffset(Vec2 containerPoint) const;

  void setCellTouchedCallback(std::function<void(TableView&, TableViewCell&)> fn) {
    _onCellTouched = std::move(fn);
  }
  void setTouchEndedCallback(std::function<void(TableView&)> fn) { _onTouchEnded = std::move(fn); }
  void setAfterSlidingCallback(std::function<void(TableView&)> fn) {
    _onAfterSliding = std::move(fn);
  }

 protected:
  TableView() = default;
  void onScrolled() override;
  void onTouchEnded(Touch& t) override;
  void onStopped() override;

 private:
  bool vertical() const { return getDirection() != Direction::HORIZONTAL; }
  void layoutPositions();
  void refreshVisible();
  void placeCell(TableViewCell& cell, long idx);
  void enqueue(long idx);

  DataSource _source;
  VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
  long _count = 0;
  std::vector<float> _starts;  // cumulative lengths; _starts[i] is where cell i begins
  std::map<long, std::shared_ptr<TableViewCell>> _used;
  std::vector<std::shared_ptr<TableViewCell>> _queue;
  std::function<void(TableView&, TableViewCell&)> _onCellTouched;
  std::function<void(TableView&)> _onTouchEnded;
  std::function<void(TableView&)> _onAfterSliding;
};

}  // namespace engine
