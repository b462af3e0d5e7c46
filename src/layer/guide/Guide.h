// Guide: the layer the tutorial lays over a screen to guide one tap: a looping hand on the
// target, the screen darkened around a hole on it, a speech bubble with a voice line, and a touch
// filter. Strong mode swallows every touch and runs the target's handler on the first tap
// released inside the target or hand area; weak mode lets touches through and ends the current
// group on a tap released outside. Made without parameters it is a cover that swallows every
// touch and draws nothing. Its parent is a full-screen node at the screen origin, not scaled.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/event/Touch.h"

namespace engine {
class EventListenerTouchOneByOne;
}

struct GuideParams {
  std::shared_ptr<engine::Node> target;   // required (except for a cover)
  int isMode = 0;                         // 1 strong, else weak
  std::function<void()> clickedCallBack;  // the completion callback, run by doTouchedTarget
  // The handler of the first tap inside in strong mode (the target's release callback when
  // empty, read at creation).
  std::function<void(engine::Touch&)> originCallback;
  std::function<void()> extraCall;      // right after the handler on the first tap inside
  engine::Vec2 offset;                  // moves the target area, the hand and the hole
  bool delayHand = false;               // the hand waits, hidden, for refreshHand
  int direction = 2;                    // 1 up, 2 down, 3 left, 4 right; others as drawn
  std::optional<std::string> wordTips;  // bubble text; absent or reading as 0: no bubble
  std::optional<engine::Vec2> pos;      // bubble offset from the target centre (both non-zero)
  std::optional<int> sound;             // voice number: res/sound/talk/<n>.mp3
  std::string action = "2";             // prefix of the bubble's animations
  bool hasMask = true;
  bool LinerGuide = true;  // weak mode: a tap released outside ends the current group
  double delayRemoveTouch = 0;
  bool isButton = true;
  bool noTouchEvent = false;
};

class Guide : public engine::Node {
 public:
  static constexpr float kHandArea = 75;
  static constexpr engine::Size kBoardSize{231, 20};
  static constexpr float kBubbleDx = 190.5f;
  static constexpr float kBubbleDy = 85;
  static constexpr double kBubbleDelay = 0.2;
  static constexpr const char* kHandFile = "res/guide/yd.json";
  static constexpr const char* kBubbleFile = "res/guide/duihua.json";
  static constexpr const char* kHoleFile = "res/guide/guide_mask_hole.png";
  static constexpr const char* kGrayFile = "res/guide/guide_mask_gray.png";

  // A cover.
  static std::shared_ptr<Guide> create();
  static std::shared_ptr<Guide> create(GuideParams params);

  void onEnter() override;
  void onExit() override;

  void resetClickCounter() { _clickedTimes = 0; }
  int clickedTimes() const { return _clickedTimes; }
  // Completes: runs the completion callback now, or after delayRemoveTouch with both areas
  // emptied and the hand hidden.
  void doTouchedTarget();
  // Places a delayed hand at a screen position (and lays mask and bubble).
  void refreshHand(engine::Vec2 screenPos);
  // Forgets the target, the completion callback and the handler.
  void reset();
  void setHandVisible(bool visible);
  // Replaces what runs right after the handler on the first tap inside.
  void setExtraCall(std::function<void()> fn) { _params.extraCall = std::move(fn); }
  engine::Node* getCurrentElement() const { return _target.lock().get(); }

  // A free hand over the widget, added to the widget's parent at z 1024; null without parent.
  static std::shared_ptr<engine::Node> addAHandToTarget(engine::Node& widget);

  // What a test or screen may read.
  bool isCover() const { return _isCover; }
  bool isStrong() const { return _isMode; }
  engine::Rect getTargetBox() const { return _targetBox; }
  engine::Rect getHandBox() const { return _handBox; }
  engine::Node* getHand() const { return _hand.get(); }
  engine::Node* getHole() const { return _holdMask.get(); }
  engine::Node* getDarkPiece(int number) const;  // 1 right, 2 top, 3 left, 4 bottom
  engine::Node* getWordDialog() const { return _wordDialog.get(); }
  const std::string& getMusicFile() const { return _musicFile; }

  Guide() = default;

 private:
  void init(GuideParams params);
  void fillOtherToDark(bool withBubble);
  void showTipsWords();
  void autoAdjustWordDialog();
  void keepWordDialogOnScreen();
  void updateHandPos();
  void readMusicFile();
  bool inside(engine::Vec2 world) const;
  void showPressedLook(bool pressed);
  void touchEnded(engine::Touch& touch);

  bool _isCover = false;
  bool _isMode = true;
  GuideParams _params;
  std::weak_ptr<engine::Node> _target;
  std::function<void(engine::Touch&)> _handler;
  engine::Vec2 touchPos;
  engine::Rect _targetBox, _handBox;
  std::shared_ptr<engine::Node> _hand, _holdMask, _wordDialog;
  std::array<std::shared_ptr<engine::Node>, 4> _darkPieces;
  int _clickedTimes = 0;
  bool _outOfTarget = false;
  bool _waitingForHand = false;
  bool _areasEmptied = false;  // after a delayed completion no tap counts as inside
  std::string _musicFile;
};
