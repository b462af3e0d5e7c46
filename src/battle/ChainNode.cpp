/*
 * Draws a chain as a head and a row of links between two stored points, and throws it by moving
 * one of those points with timers. `runChainAction` chains timed legs through callbacks; each leg
 * tick only stores a new moving end, and the per-frame `update` turns the stored ends into
 * positions, rotation and visibility. `catchOneNode` adds a timer on the target that reads the
 * same moving end, so chain and unit stay together without calling each other. Nothing is redrawn
 * until both ends are set, the fixed one first.
 */
#include "src/battle/ChainNode.h"

#include <cmath>
#include <numbers>

#include "src/battle/Animal.h"
#include "src/battle/animals/HeroScript.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace {

constexpr std::string_view kLegTag = "chainLeg";
constexpr std::string_view kPauseTag = "chainPause";
// This timer lives on the caught unit, not on the chain, so `stopSteps` does not end it; the catch
// callbacks and the timer itself do.
constexpr std::string_view kDragTag = "chainDrag";
constexpr double kDragSeconds = 0.01;
// How far in front of a unit's middle the chain bites.
constexpr float kBite = 30;
constexpr double kCatchLeg1 = 0.05;
constexpr double kCatchLeg2 = 0.1;
constexpr double kCatchLeg3 = 0.1;
constexpr float kSwingRise = 70;
constexpr float kSwingReach = 0.35f;

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

// Degrees clockwise from straight up.
double bearing(double x, double y) {
  // The division below needs a non-zero `y`, so level directions are answered here. Two equal
  // points count as pointing right, 90.
  if (y == 0) return x < 0 ? -90 : 90;
  double a = degrees(std::atan(x / y));
  // `atan` cannot tell a direction from its opposite, so the lower half is rebuilt from 180. For
  // (1, -1) `a` is -45 and the result 135; for (-1, -1) `a` is 45 and the result 225.
  if (y < 0) return x < 0 ? 180 + std::fabs(a) : 180 - std::fabs(a);
  return a;
}

}  // namespace

std::shared_ptr<ChainNode> ChainNode::createOne(std::shared_ptr<engine::Node> head) {
  auto chain = std::make_shared<ChainNode>();
  chain->setContentSize({winWidth, winHeight});
  float linkWidth = 0;
  for (int i = 0; i < kNodeCount; ++i) {
    std::shared_ptr<engine::Node> node;
    if (i == 0 && head) {
      node = head;
    } else {
      auto link = vx::createSprite(kLinkImage);
      // Anchored at the middle of its left edge, a link starts at its position and rotates about
      // that point, which is what `updatePoint` relies on when it spaces the links.
      link->setAnchorPoint({0, 0.5f});
      linkWidth = link->getContentSize().width;
      node = link;
    }
    node->setVisible(false);
    // The head gets the higher z order so that it is drawn over the links.
    chain->addChild(node, i == 0 ? 1 : 0);
    chain->_spTb[static_cast<std::size_t>(i)] = node;
  }
  // Spacing is four fifths of a link's width, so neighbours overlap and leave no gaps: links 50
  // wide sit 40 apart.
  chain->_partX = linkWidth * 0.8f;
  chain->scheduleUpdate();
  return chain;
}

void ChainNode::setBeganPoint(engine::Vec2 point) {
  // This forgets the moving end as well, so set the moving end after the fixed one, never before.
  setEndedPoint();
  _beganPoint = point;
}

void ChainNode::setMovedPoint(engine::Vec2 point) {
  _movedPoint = point;
}

void ChainNode::stopSteps() {
  unschedule(kLegTag);
  unschedule(kPauseTag);
}

void ChainNode::setEndedPoint() {
  stopSteps();
  _beganPoint.reset();
  _movedPoint.reset();
  for (auto& node : _spTb) node->setVisible(false);
}

double ChainNode::drawingAngle(engine::Vec2 from, engine::Vec2 to) {
  return bearing(to.x - from.x, to.y - from.y) - 90;
}

engine::Vec2 ChainNode::swingPoint(engine::Vec2 from, engine::Vec2 to) {
  // The reach is a share of the straight distance, but is applied to x alone. From (100, 200)
  // towards (500, 200) it is 400 * 0.35 = 140, giving (240, 270) with the rise of 70.
  float reach = getDistance(from, to) * kSwingReach;
  float x = from.x;
  if (from.x > to.x) {
    x -= reach;
  } else if (from.x < to.x) {
    x += reach;
  }
  return {x, from.y + kSwingRise};
}

void ChainNode::update(float) {
  updatePoint();
}

void ChainNode::updatePoint() {
  if (!_beganPoint || !_movedPoint) return;
  engine::Vec2 s = *_beganPoint;
  engine::Vec2 e = *_movedPoint;
  double length = getDistance(s, e);
  auto angle = static_cast<float>(drawingAngle(s, e));
  engine::Node& head = *_spTb[0];
  head.setRotation(angle);
  head.setVisible(true);
  // Ends this close give no usable direction, and equal ends would divide by zero below.
  if (length <= 1) {
    head.setPosition(s);
    return;
  }
  double ux = (e.x - s.x) / length;
  double uy = (e.y - s.y) / length;
  auto along = [&](double d) {
    return engine::Vec2{static_cast<float>(s.x + ux * d), static_cast<float>(s.y + uy * d)};
  };
  if (!(_partX > 0)) {
    // Links without a width cannot be laid out: the head alone shows the moving end.
    head.setPosition(e);
    for (int i = 1; i < kNodeCount; ++i) _spTb[static_cast<std::size_t>(i)]->setVisible(false);
    return;
  }
  // Counted in a double so that a very long chain cannot overflow; the links stop at 99.
  double n = std::max(1.0, std::floor(length / _partX));
  head.setPosition(along(n * _partX));
  for (int i = 2; i <= kNodeCount; ++i) {
    engine::Node& link = *_spTb[static_cast<std::size_t>(i - 1)];
    link.setPosition(along((i - 2) * static_cast<double>(_partX)));
    link.setRotation(angle);
    link.setVisible(n >= i - 1);
  }
}

void ChainNode::runLeg(engine::Vec2 from, engine::Vec2 to, double seconds, bool last,
                       std::function<void()> done) {
  // `k` is the leg's length in ticks and may be fractional. For 0.05 s it is 2.5, so two ticks
  // each move 1/2.5 of the way and the third ends the leg at 80 percent; the next leg starts from
  // its own `from`, not from there.
  double k = seconds / _parTime;
  engine::Vec2 step = k > 0 ? engine::Vec2{static_cast<float>((to.x - from.x) / k),
                                           static_cast<float>((to.y - from.y) / k)}
                            : engine::Vec2{0, 0};
  // The tick count and current position are shared between the calls of the timer's callback.
  auto state = std::make_shared<std::pair<int, engine::Vec2>>(0, from);
  schedule(
      [this, state, step, k, last, done = std::move(done)](float) {
        int c = ++state->first;
        if (c > k) {
          // The timer goes before `done` runs, because `done` may start the next leg under the
          // same tag, which a later unschedule would remove.
          unschedule(kLegTag);
          if (done) done();
          return;
        }
        // The last leg rests for one tick just before its end. With `k` = 5, ticks 1, 2, 3 and 5
        // move and tick 4 does not, so it stops at four fifths of the way. A fractional `k` never
        // matches, and then no tick is skipped.
        if (!(last && c == k - 1)) {
          state->second.x += step.x;
          state->second.y += step.y;
        }
        setMovedPoint(state->second);
      },
      {.interval = _parTime, .tag = std::string(kLegTag)});
}

void ChainNode::runChainAction(engine::Vec2 began, engine::Vec2 ended, engine::Vec2 final,
                               double time1, double time2, double time3,
                               std::function<bool()> endCall1, std::function<void()> endCall2,
                               std::function<void()> endCall3) {
  stopSteps();
  setBeganPoint(began);
  runLeg(began, ended, time1, false,
         [this, ended, final, time2, time3, endCall1 = std::move(endCall1),
          endCall2 = std::move(endCall2), endCall3 = std::move(endCall3)] {
           // Returning here keeps both ends set, so `update` goes on drawing the chain until
           // someone calls `setEndedPoint` or starts a new throw.
           if (endCall1 && endCall1()) return;
           scheduleOnce(
               [this, ended, final, time2, time3, endCall2, endCall3](float) {
                 // The swing point is measured back from the final point, so it rises above that
                 // end of the path rather than above the hook.
                 engine::Vec2 swing = swingPoint(final, ended);
                 runLeg(ended, swing, time2, false,
                        [this, swing, final, time3, endCall2, endCall3] {
                          if (endCall2) endCall2();
                          runLeg(swing, final, time3, true, [this, endCall3] {
                            setEndedPoint();
                            if (endCall3) endCall3();
                          });
                        });
               },
               _waitTime.value_or(kDefaultWait), std::string(kPauseTag));
         });
}

void ChainNode::catchOneNode(CatchParams params) {
  Animal* unit = params.target;
  if (!unit) return;
  engine::Vec2 mid = unit->getSlotPositionInWorld("midPoint");
  float d = unit->getFaceDirection() == BATTLE_DIRECTION::RIGHT ? 1.f : -1.f;
  engine::Vec2 hook{mid.x + kBite * d, mid.y};
  // The offset from the unit's position to its middle is taken once, before the throw. With the
  // unit at (400, 100), its middle at (400, 150) and facing right, the hook is (430, 150) and the
  // offset (0, 50); a moving end at (300, 200) then puts the unit at (270, 150).
  engine::Vec2 offset{mid.x - unit->getPositionX(), mid.y - unit->getPositionY()};
  _waitTime = params.waitTime.value_or(kDefaultWait);

  // The unit's timer holds the chain weakly, so that dragging does not keep a dropped chain alive.
  // A chain without a parent ends the drag too, so the chain must be in the scene before the first
  // drag tick.
  auto weakChain =
      std::weak_ptr<ChainNode>(std::static_pointer_cast<ChainNode>(shared_from_this()));
  auto dragged = std::make_shared<bool>(false);
  unit->schedule(
      [unit, weakChain, offset, d, dragged](float) {
        auto chain = weakChain.lock();
        if (!chain || !chain->getParent()) {
          // The chain went while it dragged: the unit drops back onto its ground line.
          unit->unschedule(kDragTag);
          if (*dragged) HeroScript::backToGroundLine(*unit);
          return;
        }
        // The timer idles through the first leg, until the catch is accepted and `_isCatched` is
        // set.
        if (!chain->_isCatched || !chain->_movedPoint) return;
        engine::Vec2 e = *chain->_movedPoint;
        unit->setPosition(e.x - offset.x - kBite * d, e.y - offset.y);
        *dragged = true;
      },
      {.interval = kDragSeconds, .tag = std::string(kDragTag)});

  auto weakUnit = std::weak_ptr<engine::Node>(unit->shared_from_this());
  runChainAction(
      params.beginPos, hook, params.endPos, kCatchLeg1, kCatchLeg2, kCatchLeg3,
      [this, weakUnit, unit, hook, firstCall = std::move(params.firstCall)] {
        // `unit` is a raw pointer and may be used only while `weakUnit` has not expired. Answering
        // true ends the throw, as there is nothing left to drag.
        if (weakUnit.expired()) return true;
        double dy = std::fabs(unit->getSlotPositionInWorld("midPoint").y - hook.y);
        if (firstCall && firstCall(dy)) {
          unit->unschedule(kDragTag);
          return true;
        }
        _isCatched = true;
        return false;
      },
      std::move(params.secCall),
      [this, weakUnit, unit, endPos = params.endPos, endCall = std::move(params.endCall)] {
        _isCatched = false;
        if (!weakUnit.expired()) {
          unit->unschedule(kDragTag);
          // The last leg can stop short of its end and the drag keeps the unit offset from the
          // hook, so the unit's own position is set to the end point here, after the drag timer is
          // gone.
          unit->setPosition(endPos);
        }
        if (endCall) endCall();
      });
}
