/*
 * Makes cells that hold no index until a table places them.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

std::shared_ptr<TableViewCell> TableViewCell::create() {
  return std::make_shared<TableViewCell>();
}

}  // namespace engine
