// BackKey: the back key (Escape on the desktop). One listener offers it to the screens on the
// running scene, topmost first; the first visible screen that answers it handles it: a pop-up
// or dialog closes as its close button does (a modal dialog without one keeps the key from what
// lies under it), a page or the line-up goes back as its back button does, the battle pauses,
// the main city asks whether to leave the game. Screens answer by deriving from BackKeyTarget.
#pragma once

namespace engine {
class Node;
}

class BackKeyTarget {
 public:
  virtual ~BackKeyTarget() = default;
  // The back key for this screen; false lets it go on to the screens below.
  virtual bool onBackKey() = 0;
};

namespace backKey {

// Listens for the back key on the running director's dispatcher; once per dispatcher (the stack
// calls it whenever it makes a module).
void install();
// Offers the back key to the visible targets under `root` in reverse drawing order (topmost
// first); true when one handled it.
bool dispatch(engine::Node& root);

}  // namespace backKey
