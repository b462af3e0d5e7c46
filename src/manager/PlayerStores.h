// PlayerStores: the one owner of a logged-in player's process state. Every store that keeps
// something of the player between screens is listed once in PlayerStores.cpp; the return to the
// login screen, the account logout and the tests all reset through resetAll, so nothing of one
// account is left for the next. A new store adds its one line to that list.
#pragma once

#include <string_view>
#include <vector>

class PlayerStores {
 public:
  struct Store {
    std::string_view name;
    void (*reset)();
  };

  // Every store, in the order resetAll resets them.
  static const std::vector<Store>& all();
  // Back to the state before any login: every store of the list reset, in order.
  static void resetAll();
};
