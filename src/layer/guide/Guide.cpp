/*
 * Lays an overlay over the screen that points an animated hand at a target, optionally darkens the
 * rest and shows a speech bubble. init works out the target's box and tap handler, and
 * updateHandPos places the hand, the mask and the bubble timer. With a delayed hand that work is
 * finished by refreshHand. In mode the overlay swallows touches and calls the handler itself;
 * otherwise touches pass through to the widgets below. A cover has neither hand nor target and
 * just blocks touches.
 */
#include "src/layer/guide/Guide.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/HeroNode.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/macro/Macro.h"
#include "src/manager/MusicManager.h"

namespace {

constexpr int kHandZ = 3;
constexpr int kMaskZ = 2;
constexpr int kFreeHandZ = 1024;

std::shared_ptr<engine::SkeletonAnimation> handAnimation() {
  auto hand = engine::SkeletonAnimation::create(Guide::kHandFile, "res/guide/yd.atlas", 1.0f);
  hand->setAnimation(0, "animation", true);
  return hand;
}

// The bubble text unless it is absent, empty or reads as the number 0.
bool hasWords(const std::optional<std::string>& words) {
  if (!words || words->empty()) return false;
  auto n = engine::json::toNumber(engine::json::Value(*words));
  return !(n && *n == 0);
}

}  // namespace

std::shared_ptr<Guide> Guide::create() {
  auto guide = std::make_shared<Guide>();
  // Set before init, which branches on it.
  guide->_isCover = true;
  guide->init({});
  return guide;
}

std::shared_ptr<Guide> Guide::create(GuideParams params) {
  auto guide = std::make_shared<Guide>();
  guide->init(std::move(params));
  return guide;
}

void Guide::init(GuideParams params) {
  setContentSize(engine::View::getInstance().getDesignSize());
  _params = std::move(params);
  _isMode = _isCover || _params.isMode == 1;
  _target = _params.target;
  if (!_isCover) {
    auto target = _params.target;
    engine::Size size;
    if (target) {
      // The target's lower left corner in world coordinates; it becomes overlay coordinates
      // further down.
      touchPos = target->convertToWorldSpace({0, 0});
      size = target->getBoundingBox().size;
    }
    // A callback given in the parameters wins over the target's own touch-ended callback. A target
    // of another type leaves the handler empty, and a tap then runs only `extraCall`.
    _handler = _params.originCallback;
    if (!_handler) {
      if (auto* touchable = dynamic_cast<VXTouchable*>(target.get())) {
        _handler = touchable->getTouchEndedCallback();
      } else if (auto* portrait = dynamic_cast<HeroNode*>(target.get())) {
        _handler = portrait->getTouchEndedCallback();
      }
    }
    readMusicFile();
    _waitingForHand = _params.delayHand;
    // With a delayed hand the position is not converted, because refreshHand later replaces the
    // box's origin and keeps only its size.
    if (!_waitingForHand) touchPos = convertToNodeSpace(touchPos);
    touchPos = touchPos + _params.offset;

    _hand = vx::createSprite();
    _hand->addChild(handAnimation());
    _hand->setVisible(!_waitingForHand);
    addChild(_hand, kHandZ);
    _targetBox = {touchPos, size};
    updateHandPos();
  }
  _params.target.reset();  // held weakly from here on
  // Without a listener the overlay is only a picture and touches go past it.
  if (_params.noTouchEvent) return;

  auto listener = engine::EventListenerTouchOneByOne::create();
  // Only in mode are touches kept from the widgets below. This is why touchEnded calls the handler
  // only in mode: otherwise the target gets the tap itself.
  listener->setSwallowTouches(_isMode);
  listener->onTouchBegan = [this](engine::Touch& t) {
    if (_isCover) return true;
    // Remembers where the touch began, so a drag that started outside does not press the button's
    // look when it slides over it.
    _outOfTarget = _waitingForHand || !inside(t.location);
    if (!_outOfTarget) showPressedLook(true);
    return true;
  };
  listener->onTouchMoved = [this](engine::Touch& t) {
    if (_isCover || _outOfTarget) return;
    showPressedLook(inside(t.location));
  };
  listener->onTouchEnded = [this](engine::Touch& t) {
    if (!_isCover) touchEnded(t);
  };
  // A cancelled touch only gives the target its normal look back.
  listener->onTouchCancelled = [this](engine::Touch&) {
    if (!_isCover) showPressedLook(false);
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener, this);
}

void Guide::touchEnded(engine::Touch& touch) {
  auto self = shared_from_this();  // the handler may remove the overlay
  showPressedLook(false);
  bool in = inside(touch.location);
  if (_isMode && in) {
    // Only the first tap since the overlay entered the scene runs the handler; later ones are just
    // counted. onExit sets the count back to 0.
    if (_clickedTimes == 0) {
      if (!_musicFile.empty() && _handler) musicManager().playEffect(_musicFile);
      if (_handler) _handler(touch);
      if (_params.extraCall) _params.extraCall();
    }
    ++_clickedTimes;
  } else if (!_isMode && !in && _params.LinerGuide) {
    // Out of mode, a tap beside the target ends the current guide when `LinerGuide` is set.
    GuideMarg::getInstance().overCurrentGuide(true);
  }
}

// The touch point is compared with boxes kept in overlay coordinates, so the overlay must stay
// unscaled at the world's origin.
bool Guide::inside(engine::Vec2 world) const {
  // While the hand is awaited or the areas are emptied nothing counts as a hit, so in mode taps
  // are swallowed without effect.
  if (_waitingForHand || _areasEmptied) return false;
  return _targetBox.containsPoint(world) || _handBox.containsPoint(world);
}

// In mode the button below gets no touches, so its pressed look is imitated here by swapping its
// two state pictures. The swap happens only if the picture to be shown exists, so the button does
// not go blank. A target that is already gone is ignored.
void Guide::showPressedLook(bool pressed) {
  if (!_params.isButton) return;
  auto* button = dynamic_cast<VXPushButton*>(_target.lock().get());
  if (!button) return;
  auto* normal = button->getStateNormal();
  auto* selected = button->getStateSelected();
  if (pressed && selected) {
    selected->setVisible(true);
    if (normal) normal->setVisible(false);
  } else if (!pressed && normal) {
    normal->setVisible(true);
    if (selected) selected->setVisible(false);
  }
}

// The overlay calls the handler directly, so it has to fetch the button's sound and play it
// itself.
void Guide::readMusicFile() {
  if (!_params.isButton) return;
  if (auto* button = dynamic_cast<VXPushButton*>(_target.lock().get())) {
    _musicFile = button->getMusicFile();
  }
}

void Guide::updateHandPos() {
  bool masked = !_waitingForHand && _params.hasMask;
  // The hole picture is made only once the hand's place is final.
  if (masked && !_holdMask) {
    _holdMask = vx::createSprite(kHoleFile);
    addChild(_holdMask, kMaskZ);
  }
  switch (_params.direction) {
    case 2:
      _hand->setRotation(180);
      break;
    case 3:
      _hand->setRotation(-90);
      break;
    case 4:
      _hand->setRotation(90);
      break;
    default:
      _hand->setRotation(0);
      break;
  }
  // The hand points at the middle of the target: a box at (100, 200) sized 80 x 40 puts it at
  // (140, 220).
  _hand->setPosition(_targetBox.midX(), _targetBox.midY());
  _handBox = {_hand->getPosition(), {kHandArea, kHandArea}};
  // With a mask the bubble is scheduled by fillOtherToDark, without one by the branch below. A
  // guide still waiting for its hand may schedule it again from refreshHand; showTipsWords then
  // ignores the second call.
  if (!_waitingForHand && _holdMask) {
    _holdMask->setAnchorPoint({0.5f, 0.5f});
    _holdMask->setPosition(_hand->getPosition());
    fillOtherToDark(true);
  } else if (!_params.hasMask && hasWords(_params.wordTips)) {
    framework::performWithDelay(
        this, [this] { showTipsWords(); }, kBubbleDelay);
  }
}

void Guide::fillOtherToDark(bool withBubble) {
  // The old pieces go first, so the darkness can be laid again without doubling.
  for (auto& piece : _darkPieces) {
    if (piece) piece->removeFromParent();
    piece.reset();
  }
  const auto size = getContentSize();
  const float W = size.width, H = size.height;
  const auto R = _holdMask->getBoundingBox();
  struct Piece {
    float width, height;
    engine::Vec2 anchor, pos;
  };
  // Four rectangles go round the hole like a pinwheel, without overlapping. On a 960 x 640 screen
  // with a hole from (400, 300) to (500, 400), the right piece is 460 x 340, the top one 500 x
  // 240, the left one 400 x 400 and the bottom one 560 x 300. Each anchor is the corner that
  // touches the hole.
  const Piece pieces[4] = {
      {W - R.maxX(), H - R.minY(), {0, 0}, {R.maxX(), R.minY()}},
      {R.maxX(), H - R.maxY(), {1, 0}, {R.maxX(), R.maxY()}},
      {R.minX(), R.maxY(), {1, 1}, {R.minX(), R.maxY()}},
      {W - R.minX(), R.minY(), {0, 1}, {R.minX(), R.minY()}},
  };
  for (int i = 0; i < 4; ++i) {
    const auto& p = pieces[i];
    // A hole reaching the screen's edge leaves nothing to cover on that side, and the slot stays
    // empty.
    if (p.width <= 0 || p.height <= 0) continue;
    auto gray = vx::createSprite(kGrayFile);
    auto natural = gray->getContentSize();
    // The picture is stretched to the piece's size; the check avoids dividing by zero when it has
    // no size.
    if (natural.width > 0 && natural.height > 0) {
      gray->setScale(p.width / natural.width, p.height / natural.height);
    }
    gray->setAnchorPoint(p.anchor);
    gray->setPosition(p.pos);
    addChild(gray, kMaskZ);
    _darkPieces[i] = gray;
  }
  if (withBubble)
    framework::performWithDelay(
        this, [this] { showTipsWords(); }, kBubbleDelay);
}

// Pieces are numbered from 1: right, top, left, bottom. The result is null for other numbers and
// for a side that has no piece.
engine::Node* Guide::getDarkPiece(int number) const {
  return number >= 1 && number <= 4 ? _darkPieces[number - 1].get() : nullptr;
}

void Guide::showTipsWords() {
  // One bubble per overlay: once made, it is not built again.
  if (!hasWords(_params.wordTips) || _wordDialog) return;
  _wordDialog = engine::Node::create();
  _wordDialog->setContentSize(kBoardSize);
  auto bubble = engine::SkeletonAnimation::create(kBubbleFile, "res/guide/duihua.atlas", 1.0f);
  bubble->setPosition(kBoardSize.width / 2, kBoardSize.height / 2 - 20);
  _wordDialog->addChild(bubble);
  addChild(_wordDialog, kMaskZ);

  auto label = VXLabel::create(*_params.wordTips, 20);
  label->enableShadow({0, 0, 0, 255}, {1, -1});
  label->setDimensions(175, 90);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(35, -18);
  _wordDialog->addChild(label);
  // Must follow the adding of the art and the text, because the fit to the screen measures the
  // dialog's children.
  autoAdjustWordDialog();

  const std::string action = _params.action;
  // The opening animation plays once, and a third of a second later the looping one takes over.
  // The timer belongs to the dialog and holds the bubble weakly.
  bubble->setAnimation(0, action + "_0", false);
  std::weak_ptr<engine::SkeletonAnimation> weakBubble = bubble;
  framework::performWithDelay(
      _wordDialog.get(),
      [weakBubble, action] {
        if (auto b = weakBubble.lock()) b->setAnimation(0, action + "_1", true);
      },
      1.0 / 3);
  if (_params.sound) {
    musicManager().playEffect("res/sound/talk/" + std::to_string(*_params.sound) + ".mp3");
  }
}

void Guide::autoAdjustWordDialog() {
  const engine::Vec2 centre{_targetBox.midX(), _targetBox.midY()};
  // A given position counts only when both coordinates are non-zero; (0, 50) falls through to the
  // automatic placement.
  if (_params.pos && _params.pos->x != 0 && _params.pos->y != 0) {
    _wordDialog->setAnchorPoint({0.5f, 0});
    _wordDialog->setPosition(centre + *_params.pos);
    keepWordDialogOnScreen();
    return;
  }
  const auto hand = _hand->getPosition();
  _wordDialog->setAnchorPoint({0.5f, 0.5f});
  // The bubble goes to the left of the hand if at least 10 units stay free there, otherwise to the
  // right. The next line chooses between below and above in the same way.
  float x = hand.x - kHandArea - kBoardSize.width >= 10 ? hand.x - kBubbleDx : hand.x + kBubbleDx;
  float y = hand.y - kHandArea - kBoardSize.height >= 10 ? hand.y - kBubbleDy : hand.y + kBubbleDy;
  _wordDialog->setPosition(x, y);
  keepWordDialogOnScreen();
}

void Guide::keepWordDialogOnScreen() {
  // The art and the text reach past the 231 x 20 board: the bubble moves as little as it takes
  // for all it draws to lie on the screen.
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& child : _wordDialog->getChildren()) {
    const auto box = child->getBoundingBox();
    // Both corners are brought into overlay coordinates, and the smallest and largest values over
    // all children form the drawn area.
    const engine::Vec2 a = convertToNodeSpace(_wordDialog->convertToWorldSpace(box.origin));
    const engine::Vec2 b = convertToNodeSpace(
        _wordDialog->convertToWorldSpace({box.maxX(), box.maxY()}));
    minX = any ? std::min({minX, a.x, b.x}) : std::min(a.x, b.x);
    minY = any ? std::min({minY, a.y, b.y}) : std::min(a.y, b.y);
    maxX = any ? std::max({maxX, a.x, b.x}) : std::max(a.x, b.x);
    maxY = any ? std::max({maxY, a.y, b.y}) : std::max(a.y, b.y);
    any = true;
  }
  if (!any) return;
  const engine::Size screen = engine::View::getInstance().getDesignSize();
  // The low edge has priority. For an area from 5 to 990 on a limit of 960, the wanted shift is
  // -30 but only -5 is applied, so the start of the bubble stays visible and the far end is cut.
  auto shift = [](float low, float high, float limit) {
    if (low < 0) return -low;
    if (high > limit) return std::max(limit - high, -low);
    return 0.0f;
  };
  _wordDialog->setPosition(_wordDialog->getPosition() +
                           engine::Vec2{shift(minX, maxX, screen.width),
                                        shift(minY, maxY, screen.height)});
}

void Guide::onEnter() {
  engine::Node::onEnter();
  // Entering again after an exit lays the darkness that the exit took away.
  if (!_isCover && !_waitingForHand && _holdMask && !_darkPieces[0] && !_darkPieces[1] &&
      !_darkPieces[2] && !_darkPieces[3]) {
    // Laid without scheduling the bubble again. On the first entry the pieces from init are
    // normally still there, so nothing is rebuilt.
    fillOtherToDark(false);
  }
}

void Guide::onExit() {
  for (auto& piece : _darkPieces) {
    if (piece) piece->removeFromParent();
    piece.reset();
  }
  _clickedTimes = 0;
  engine::Node::onExit();
}

void Guide::doTouchedTarget() {
  if (!_params.clickedCallBack) return;
  if (_params.delayRemoveTouch > 0) {
    // During the delay further taps must not hit the target, so the areas are switched off and the
    // hand is hidden until the callback runs.
    _areasEmptied = true;
    if (_hand) _hand->setVisible(false);
    auto callback = _params.clickedCallBack;
    framework::performWithDelay(
        this, [callback] { callback(); }, _params.delayRemoveTouch);
  } else {
    auto callback = _params.clickedCallBack;  // it may remove this overlay
    callback();
  }
}

void Guide::refreshHand(engine::Vec2 screenPos) {
  // The sound is read again even when the rest is skipped, so a button whose sound has changed is
  // followed.
  readMusicFile();
  // The hand can be placed this way only once, and only for a guide created with a delayed hand.
  if (!_waitingForHand || _isCover) return;
  auto p = convertToNodeSpace(screenPos) + _params.offset;
  _hand->setVisible(true);
  _hand->stopAllActions();
  _targetBox.origin = p;
  // Cleared before updateHandPos, which makes no mask while the guide is waiting.
  _waitingForHand = false;
  updateHandPos();
}

// Cuts the ties to the target and its callbacks, but the overlay stays up, and in mode it goes on
// swallowing touches.
void Guide::reset() {
  _target.reset();
  _params.clickedCallBack = nullptr;
  _handler = nullptr;
}

void Guide::setHandVisible(bool visible) {
  if (_hand) _hand->setVisible(visible);
}

// The hand becomes a sibling of the widget, because the widget's bounding box is in its parent's
// coordinates. A widget without a parent gets no hand and the result is null. The caller gets the
// holder back to remove it later.
std::shared_ptr<engine::Node> Guide::addAHandToTarget(engine::Node& widget) {
  auto* parent = widget.getParent();
  if (!parent) return nullptr;
  auto holder = engine::Node::create();
  holder->addChild(handAnimation());
  auto box = widget.getBoundingBox();
  holder->setPosition(box.midX(), box.midY());
  parent->addChild(holder, kFreeHandZ);
  return holder;
}
