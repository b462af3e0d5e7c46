// RoadPlayer: the scripted new player of `vxclient_autoplay --follow-tutorial --until-stage N`.
// Once a frame it looks at what the screen shows and, when the screen has settled (no request in
// flight, the last tap's screens opened), makes at most one real tap where a player would:
// what the shown tutorial step or a chapter-one pointer points at; otherwise the starter pick,
// the new-hero show, a story, a result, a reward pop-up, a claimable star box, the next stage of
// the map (a lost stage after one more win of the stage before it), its fight button, the
// line-up and its start, a box point's settle button, and the way back from any other screen.
// A start the server refuses for stamina is tried again after a wait in real time. It prints
// `autoplay: tutorial step G:S` for every step it follows, and is over once stage N is cleared with
// no tutorial step pending, or where the road stops (a step that stays after its tap, nothing that
// moves any more), which it prints with the step, the screens and what is on top.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "src/data/GuideTriggerMap.h"
#include "src/layer/guide/GuideMarg.h"

class SelectHeroNewLayer;
class StageChapterLayer;
namespace engine {
class Node;
}

namespace autoplay {

class RoadPlayer {
 public:
  explicit RoadPlayer(int untilStage) : untilStage_(untilStage) {}

  // One look and at most one tap; nothing once the run is over.
  void frame();
  bool over() const { return over_; }
  // 0 once stage N was cleared with no step pending, 1 where the road stopped.
  int status() const { return reached_ ? 0 : 1; }

 private:
  using Clock = std::chrono::steady_clock;

  // The first action the screen offers; false when it offers none.
  bool act();
  bool starterPick();
  bool result();
  bool storyOrPopUp();
  bool tutorialStep();
  bool chapterPointer();
  bool lineup(SelectHeroNewLayer& lineup);
  bool stagePopUps();
  bool chapterMap(StageChapterLayer& map);
  bool city();
  bool backFromScreen();

  // A start refused (the stamina pop-up, or no battle after the start): the next look waits
  // for stamina to come back in real time; too many refusals in a row end the run.
  void waitForStamina();
  // Taps the node and lets the screen settle before the next look.
  void press(engine::Node& node, int settleFrames = kSettleFrames);
  // A pop-up's action (printed as `done`) when there is one to take, else its close button;
  // false when it shows neither.
  bool actOrClose(engine::Node& popUp, engine::Node* action, const std::string& done);
  // The stage the player fights next: the map's next stage, or the one before a lost stage.
  int wantedStage(const StageChapterLayer& map) const;
  // Whether the run may end here: stage N cleared and no step pending or shown.
  bool arrived() const;
  bool stepPending() const;
  // Where the player stands: the tutorial position, the screens and what is on top.
  std::string where() const;
  void stop(const std::string& why);
  void finish();

  // Frames a screen is given after a tap, and after the last reply came in.
  static constexpr int kSettleFrames = 45;
  static constexpr int kAfterReplyFrames = 20;
  // Frames the result screen shows before its back button is tapped.
  static constexpr int kResultFrames = 90;
  // A run where nothing changes (no stage, no step, no battle) for this many frames of play and
  // this much real time has stopped; so has one with nothing to tap for as long.
  static constexpr int kStallFrames = 60 * 60 * 8;
  static constexpr std::chrono::seconds kStallTime{10};
  static constexpr int kIdleFrames = 60 * 20;
  static constexpr std::chrono::seconds kIdleTime{3};
  // A step whose target was tapped this many times with the position unchanged is a dead end,
  // as is one whose target stays hidden for as many looks; a story step may take more taps.
  static constexpr int kStepTaps = 3;
  static constexpr int kStoryTaps = 40;
  // Losses of one stage, and refused starts in a row, before the run gives up.
  static constexpr int kLosses = 4;
  static constexpr int kRefusedStarts = 40;
  // The real time waited after a start refused for stamina.
  static constexpr std::chrono::milliseconds kStaminaWait{1500};

  int untilStage_;
  GuideTriggerMap steps_;
  bool stepsRead_ = false;
  bool over_ = false;
  bool reached_ = false;

  // A moment of the run, in frames of play and in real time.
  struct Moment {
    long frame = 0;
    Clock::time_point time = Clock::now();
    bool longerThan(long frames, Clock::duration real, long nowFrame, Clock::time_point now) const {
      return nowFrame - frame > frames && now - time > real;
    }
  };
  long frames_ = 0;
  Moment moved_;  // the last change of progress
  Moment acted_;  // the last tap, or the last look that waited for something under way
  std::string progress_;
  int settle_ = 0;
  Clock::time_point waitUntil_{};

  // The tutorial step tapped last, how often in a row it stayed shown after its tap, and looks
  // at a shown step whose target is hidden.
  GuidePosition tappedStep_{-1, -1};
  int stepTaps_ = 0;
  int hiddenLooks_ = 0;

  // The stage fought last, whether its battle is under way and whether its result was read.
  int fighting_ = 0;
  bool inBattle_ = false;
  bool resultRead_ = false;
  int replayBefore_ = 0;  // a lost stage: the one before it is fought first
  int losses_ = 0;
  int lostStage_ = 0;
  int refusedStarts_ = 0;
  // Taps on each page's star box that opened nothing (a pointer masks it); tried again once
  // the progress moves.
  std::map<long, int> boxTaps_;
  bool startTapped_ = false;

  // The line-up being filled: the layer, the list cell tapped next and taps on it.
  std::weak_ptr<engine::Node> lineupShown_;
  long portrait_ = 0;
  std::size_t placedBefore_ = 0;
  int portraitTaps_ = 0;
};

}  // namespace autoplay
