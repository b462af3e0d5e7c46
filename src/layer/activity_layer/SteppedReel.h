// SteppedReel: the stepped motion the number and word reels of the chance games share. A reel
// keeps a counter S, the next addition A and a delay D (starting at 0, 0 and 0.03 s). Each step:
// when S has reached the stop distance the run is over; otherwise it waits D, adds A to S and
// asks its band rule for the move, the next addition, the next delay and (rarely) a corrected
// counter, then moves the reel by the move. The counter trails the reel by one move.
//
// `plan` gives the whole run without time passing (tests, and the stop check); `run` drives a
// move callback by a chain of one-shot timers bound to a node, so it stops with that node.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace chance {

struct ReelBand {
  double move = 0;      // px the reel moves in this step
  double addition = 0;  // what the next step adds to the counter
  double delay = 0;     // s before the next step
  double counter = 0;   // the counter after this step
};

// The band of the counter after its addition; `addition` is the one just added.
using BandRule = std::function<ReelBand(double counter, double addition)>;

struct ReelStep {
  int index = 0;          // from 1
  double at = 0;          // seconds of delays waited up to and with this step
  double counter = 0;     // S after the step
  double position = 0;    // the reel's distance after the move
  double move = 0;
};

class SteppedReel {
 public:
  static constexpr double kFirstDelay = 0.03;

  SteppedReel(double stop, BandRule band) : _stop(stop), _band(std::move(band)) {}

  // Every step of a run, in order (at most `limit`: a rule that never reaches the stop).
  std::vector<ReelStep> plan(int limit = 2000) const;

  // Starts the run on `owner`: `onStep` after each move (with the step), `onEnd` when the stop
  // is reached. A run already going on the owner under `tag` is replaced.
  void run(engine::Node& owner, std::string tag, std::function<void(const ReelStep&)> onStep,
           std::function<void()> onEnd) const;

 private:
  struct Running;
  static void next(engine::Node& owner, const std::shared_ptr<Running>& r);

  double _stop;
  BandRule _band;
};

}  // namespace chance
