// TimerSpec: how a scheduler entry runs: the interval between calls, how many calls, the delay
// before the first one, and the tag that names it for replacement and stopping.
#pragma once

#include <string>

namespace engine {

struct TimerSpec {
  static constexpr unsigned kForever = 0;

  // Seconds between calls; 0 calls once every frame.
  double interval = 0;
  // How many calls in all; kForever never stops by itself.
  unsigned times = kForever;
  // Seconds before the first call; below 0 means one interval after scheduling.
  double delay = -1;
  // Identifies the entry for replacement and stopping; empty tags are never matched.
  std::string tag;
};

}  // namespace engine
