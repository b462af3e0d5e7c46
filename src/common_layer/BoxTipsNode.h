// BoxTipsNode: the tip the main city's currency bar shows while a box is pressed: what the
// resource of the box is and how much of it the player has; for stamina also its cap and the
// time to the next point. Box positions: 1 stamina, 2 gold, 3 jade, 4 diamonds.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"

class BoxTipsNode : public engine::Node {
 public:
  static std::shared_ptr<BoxTipsNode> create(int index);
  // The text the tip shows for a box, read from the player record now.
  static std::string tipText(int index);

  int getIndex() const { return _index; }

 private:
  BoxTipsNode() = default;
  int _index = 1;
};
