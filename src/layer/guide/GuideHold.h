// GuideHold: the layers the tutorial gives way to, a story dialog, a reward or shortage pop-up
// and a battle result. Each holds from its entry on the running scene to its exit. While any is
// held no tutorial step or chapter-one pointer is shown over it (the guide manager waits and hides
// what it had shown). The holders take their turns: a story waits, hidden and paused, while another
// story, a reward pop-up or a result is up, and a pop-up waits while a story is shown; they show
// in the order they came. So nothing hides a story the player is reading, and a tap never
// reaches a story under a pop-up. When the last holder goes, what waited shows again in the next
// frame.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Node.h"

class GuideHold {
 public:
  enum class Kind { Story, PopUp };

  // Makes the layer hold from each entry on the running scene to its exit (through its enter and
  // exit callbacks, which it must leave to this).
  static void holdWhileShown(engine::Node& layer, Kind kind);
  static void hold(engine::Node& layer, Kind kind);
  static void release(engine::Node& layer);

  // A holder is on the running scene.
  static bool isHeld();
  // Told once when the first holder comes (true) and, in the frame after, when the last one has
  // gone (false). The guide manager listens.
  static void setListener(std::function<void(bool held)> listener);
  // Forgets every holder and a pending end (what they hid stays as it is).
  static void reset();
};
