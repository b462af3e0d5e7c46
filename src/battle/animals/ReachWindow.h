// A hero's own spell out of reach: untargetable and unhurtable from `open` until `close`. The
// move that opens it is a set of animations; the start of any other animation on the hero (idle
// after the move, the hit reaction, the stun loop, death, running at a wave change, the victory)
// closes the window, so that a cut move never leaves the hero out of reach. Closing gives both
// flags back once; closing a window that is not open changes nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "src/battle/Animal.h"

namespace animals {

class ReachWindow {
 public:
  explicit ReachWindow(std::initializer_list<std::string_view> move)
      : _move(move.begin(), move.end()) {}

  void open(Animal& unit) {
    unit.setTargetable(false);
    unit.setHurtable(false);
    _open = true;
  }
  void close(Animal& unit) {
    if (!_open) return;
    _open = false;
    unit.setTargetable(true);
    unit.setHurtable(true);
  }
  // Called at every animation start of the unit.
  void animationStarted(Animal& unit, std::string_view animation) {
    for (const std::string& name : _move) {
      if (name == animation) return;
    }
    close(unit);
  }
  bool isOpen() const { return _open; }

 private:
  std::vector<std::string> _move;
  bool _open = false;
};

}  // namespace animals
