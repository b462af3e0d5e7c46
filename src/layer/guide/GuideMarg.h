// GuideMarg: the tutorial manager. Screens register the steps they can show (addGuide) and ask
// for the step at the current position (doNextGuide); the manager shows one step at a time, as a
// guide overlay over the step's target or as a story dialog, at z 128 under "_guideLayer" in the
// step's parent, advances and saves the position, starts groups on triggers and resumes at login.
// It holds the nodes it is given weakly: a registration whose parent or target is gone, or whose
// target is hidden, counts as missing, and a shown layer that is removed or lost before its completion clears the guiding
// flag, so the tutorial can go on. It gives way to stories, reward pop-ups and battle results
// (GuideHold): while one is up a step asked for waits and what was shown is hidden.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/event/Touch.h"
#include "engine/platform/JsonFwd.h"
#include "src/data/GuideTriggerMap.h"

class Guide;

// A tutorial position: the group and the step in it (0 in either = no step).
struct GuidePosition {
  int group = 0;
  int index = 0;
  bool operator==(const GuidePosition&) const = default;
};

// One step as a screen registers it. The manager keeps the record and reads it each time the
// step is shown.
struct GuideStep {
  std::weak_ptr<engine::Node> parent;  // receives the overlay or story dialog at z 128; required
  std::weak_ptr<engine::Node> target;  // the guided widget; required unless the row is a story
  // The handler a strong overlay runs on the first tap inside (the target's own release
  // callback when empty).
  std::function<void(engine::Touch&)> targCallback;
  int index = 1;                        // the step when registered under one group number
  bool needNext = true;                 // at completion, show the next step at once
  bool updateServer = false;            // save at completion whatever the row's `final`
  std::function<void()> extraCallback;  // run at completion, right after the flag clears
  engine::Vec2 offset;                  // moves the hand and the target area
  bool delayHand = false;               // the overlay waits for refreshHand
  bool isButton = true;                 // the target is a push button (pressed look, sound)
  double delayRemoveTouch = 0;          // seconds from the completion request to the callback
  bool addToRunning = false;            // show on the running scene instead of `parent`
  std::function<engine::Node*()> needHideNode;  // the node to hide when the step shows
  std::optional<GuidePosition> nextSkip2;       // the position after this step (else index + 1)
  std::optional<double> displayDelay;           // seconds the shown layer stays hidden
  bool visible = true;                          // visibility of the shown layer when added
  int isMode = 1;                               // 1 strong overlay, else weak
  bool autoBackMainCity = true;  // allow the return to the main city after a `func` 1 row
};

// A chapter-one pointer request.
struct Chapter1GuideParams {
  std::weak_ptr<engine::Node> parent;
  std::weak_ptr<engine::Node> target;
  engine::Node* needHideNode = nullptr;
  bool isButton = true;
  std::function<void()> extraCall;  // after the target's handler, once the pointer is gone
};

class GuideMarg {
 public:
  using Value = engine::json::Value;
  enum Tag { ktag_Cover = 1024 };
  static constexpr int kGuideZ = 128;
  static constexpr int kChapter1Z = 512;
  static constexpr const char* kGuideLayerName = "_guideLayer";
  // Chapter-one pointers show while the last cleared normal stage is below this id.
  static constexpr double kChapter1LastStage = 9;

  // What the manager hands to modules that are not its own. Unset entries are skipped.
  struct Links {
    // The new-function announcement of a started group; kind 1 after a level, 2 after a stage.
    std::function<void(int kind)> showNewFunction;
    // Back to the main city after a step whose row has `func` 1.
    std::function<void()> gotoMaincity;
  };

  static GuideMarg& getInstance();
  // Empties the manager (position (0, 1), nothing registered or shown); the rows stay.
  static void reset();
  // Fills the player record's tutorial links (stage trigger, login resume).
  static void linkPlayerRecord();

  Links& links() { return _links; }
  // Reads the step table from the loaded NewGuide table; the start-up calls it once the tables
  // are loaded. Until then the manager holds no step and no trigger.
  static void readSteps();
  // The step table the manager reads: the one readSteps read; replaced here by tools and tests.
  void useSteps(GuideTriggerMap steps) { _localData = std::move(steps); }

  // A touch-swallowing cover at z 128 with tag 1024 on the node (the running scene when null);
  // null when there is neither.
  std::shared_ptr<Guide> getACover(engine::Node* parent = nullptr);
  // Removes one cover from the node (the running scene when null).
  void removeCover(engine::Node* node = nullptr);

  // Registers the step at (group, step.index), or under every pair of the list (the record's
  // index ends as the last pair's). A later registration of a pair replaces the earlier one.
  void addGuide(GuideStep step, int group);
  void addGuide(GuideStep step, const std::vector<GuidePosition>& pairs);

  // Shows the step at the current position when its registration and row allow it.
  void doNextGuide();
  // A strong pointer over a first-chapter target while no step is shown.
  void onlyCapter1Guide(const Chapter1GuideParams& params);

  // The shown overlay and story dialog (either may be null).
  std::pair<Guide*, engine::Node*> getCurrentGuideLayer();
  // Forgets the group's registrations from `index` to the end of the unbroken run from step 1.
  void releaseGroupGuideFrom(int group, int index);
  void setCurrentGuideVisibleStatu(bool visible);
  // Saves the position on the game server (nothing while GAME_API is unset).
  void updateServer(GuidePosition position);
  // The current position: while step k is shown, already the next one.
  GuidePosition getGuideSteps() const { return {_group, _index}; }
  // The `stageid` cell of the row at the current position; -1 when there is no row, nothing
  // when the row has no such cell.
  std::optional<std::int64_t> getCurrentStepBlockID() const;
  // Removes the shown overlay. When it was the shown step, the guiding flag clears.
  void releaseGuideLayer();
  // Removes the shown overlay when its step has completed: a guided tap that opened nothing
  // (a locked function, a screen not built) leaves no overlay over the screen it stayed on.
  void releaseCompletedGuideLayer();
  // Stores {group, index} as the player's tutorial record; position and server untouched.
  void skipGuideTo(int group, int index = 1);
  // Moves the position (unless noSetGameUser) and saves it when needSave; non-positive
  // arguments are ignored.
  void skipGuideOnGI(int group, int index, bool needSave, bool noSetGameUser = false);
  // The login's saved position (`guide` of the login record) sets the position.
  void handleSpecial(const Value& guide);
  // Ends a group early: forgets its registrations, records its `jumpgroup`, and with noMode
  // removes the shown overlay.
  void overCurrentGuide(bool noMode, std::optional<int> group = std::nullopt);
  // Re-arms the shown overlay after a guided request failed.
  void tryReguide();
  // Completes the shown step from the guided widget's handler; never throws.
  void guideTouchEnd();
  bool isCurtGuideNeed2MainCity();
  // The item icon a step's `icon` cell names, or null.
  std::shared_ptr<engine::Node> getAnItemIcon(const Value& iconCell) const;
  int increaseBattleTimes() { return ++_battlePVEFailTimes; }
  // Starts the group a player level (kind 1) or a cleared normal stage (kind 2) starts.
  void triggerGuide(int kind, std::int64_t condition);

  // For tests and tools: the guiding flag, the last shown position, a registration, a step
  // waiting for a story or pop-up to close.
  bool isGuiding() const { return _isGuiding; }
  bool isWaitingForHold() const { return _waitingForHold; }
  GuidePosition getLastShownSteps() const { return {_preGroup, _preIndex}; }
  const GuideStep* registration(int group, int index) const;

  GuideMarg(const GuideMarg&) = delete;
  GuideMarg& operator=(const GuideMarg&) = delete;

 private:
  GuideMarg();
  void clearState();
  void forgetLostLayers();
  void removeShownOverlay();
  void removeChapter1Guides();
  std::function<void()> completionFor(std::shared_ptr<GuideStep> step, int group, int index,
                                      std::uint64_t serial);
  bool isShowable(const GuideStep& step, const Value& row) const;
  // While a story, a reward pop-up or a result is up (GuideHold).
  void hideForHold();
  void showAfterHold();
  void hideForHold(engine::Node& layer);

  GuideTriggerMap _localData;
  Links _links;
  std::map<int, std::map<int, std::shared_ptr<GuideStep>>> _guideList;
  int _group = 0, _index = 0;
  int _preGroup = 0, _preIndex = 0;
  bool _isGuiding = false;
  std::uint64_t _shownSerial = 0;  // the step whose completion may clear the flag
  std::weak_ptr<Guide> _guideLayer;
  std::weak_ptr<engine::Node> _storyLayer;
  struct Chapter1Guide {
    std::weak_ptr<engine::Node> parent;
    std::weak_ptr<Guide> pointer;
  };
  std::vector<Chapter1Guide> _chapter1Guides;
  int _battlePVEFailTimes = 0;
  bool _waitingForHold = false;                        // doNextGuide was asked while held
  std::vector<std::weak_ptr<engine::Node>> _heldHidden;  // what a hold hid, to show again
};
