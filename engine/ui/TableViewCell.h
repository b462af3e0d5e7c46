// TableViewCell: one cell of a table view; it knows the index it shows while it is in use and
// goes back to no index when the table queues it for reuse.
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

class TableViewCell : public Node {
 public:
  static constexpr long kInvalidIndex = -1;
  static std::shared_ptr<TableViewCell> create();

  long getIdx() const { return _idx; }
  void setIdx(long idx) { _idx = idx; }
  // Back to no index when the cell goes to the reuse queue.
  void reset() { _idx = kInvalidIndex; }

 private:
  long _idx = kInvalidIndex;
};

}  // namespace engine
