// luckyDrawPop: the lucky draw's prize list: one row per GongXiFaCai prize, in table order,
// with its word and its reward icon, in a scrollable list on a modal panel.
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"

namespace vx {
class VXTableView;
}

class luckyDrawPop : public VXPopLayer {
 public:
  static constexpr const char* kName = "luckyDrawPop";

  // Built and shown; the caller opens it through LayerManager::addLayout.
  static std::shared_ptr<luckyDrawPop> create();

  vx::VXTableView* list() const { return _list.get(); }
  std::size_t rowCount() const { return _rows; }

 private:
  luckyDrawPop() = default;
  void build();

  std::shared_ptr<vx::VXTableView> _list;
  std::size_t _rows = 0;
};
