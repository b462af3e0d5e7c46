/*
 * Checks actions on a virtual clock: a test starts them on a node, steps whole frames of a
 * sixtieth of a second, then reads back the node's properties, the order of calls and the number
 * of actions still running. The easing function is also tested directly, without a scene. Later
 * tests cover what happens when actions stop each other, remove their own node or start new
 * actions in the middle of a frame, where the order of stepping and the moment of release matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animate.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ActionTest : public vxtest::EngineTest {
 protected:
  // The scene holds this node too, so a test that expects it to be destroyed must reset this
  // reference first.
  std::shared_ptr<Node> node = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    node = addNode("actor");
  }
  void TearDown() override {
    node.reset();
    EngineTest::TearDown();
  }
};

std::shared_ptr<CallFunc> call(std::function<void()> fn) {
  return CallFunc::create(std::move(fn));
}

// In raises t to the rate, so 0.5 at rate 2 gives 0.25, and Out uses the inverse exponent, giving
// 0.7071. The Back curves leave the 0 to 1 range: BackIn is 0.25 * (1.35079 - 1.70158), about
// -0.088, and BackOut mirrors it at about 1.088.
TEST(Ease, CurvesAtTheMiddleAndPinnedEnds) {
  struct Case {
    EaseKind kind;
    double rate;
    double atHalf;
  } cases[] = {
      {EaseKind::In, 2, 0.25},
      {EaseKind::Out, 2, std::sqrt(0.5)},
      {EaseKind::InOut, 2, 0.5},
      {EaseKind::In, 0.264, std::pow(0.5, 0.264)},
      {EaseKind::ExponentialIn, 1, std::pow(2.0, -5)},
      {EaseKind::ExponentialOut, 1, 1 - std::pow(2.0, -5)},
      {EaseKind::ExponentialInOut, 1, 0.5},
      {EaseKind::SineIn, 1, 1 - std::cos(M_PI / 4)},
      {EaseKind::SineOut, 1, std::sin(M_PI / 4)},
      {EaseKind::SineInOut, 1, 0.5},
      {EaseKind::BackIn, 1, 0.125 * (2.70158 * 0.5 - 1.70158) * 2},
      {EaseKind::BackOut, 1, 1 - 0.125 * (2.70158 * 0.5 - 1.70158) * 2},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(easeProgress(c.kind, 0.5, c.rate), c.atHalf, 1e-9) << static_cast<int>(c.kind);
    // The ends are compared exactly because some formulas miss them: 2^(10(t - 1)) at t = 0 is
    // about 0.001, not 0, and an action would then start or end slightly off its mark.
    EXPECT_EQ(easeProgress(c.kind, 0, c.rate), 0);
    EXPECT_EQ(easeProgress(c.kind, 1, c.rate), 1);
  }
}

// A zero rate makes the exponent 1 / rate infinite, and a negative one makes 0 raised to it
// infinite, so the curve has to guard both. One NaN written into a position would spoil every
// later relative move of that node.
TEST(Ease, RateZeroOrNegativeNeverGivesNaN) {
  for (EaseKind kind : {EaseKind::In, EaseKind::Out, EaseKind::InOut}) {
    for (double rate : {0.0, -1.0, 1e-12}) {
      for (double t : {0.0, 1e-9, 0.25, 0.5, 0.75, 1.0}) {
        double v = easeProgress(kind, t, rate);
        EXPECT_TRUE(std::isfinite(v)) << static_cast<int>(kind) << " rate " << rate << " t " << t;
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
      }
      EXPECT_EQ(easeProgress(kind, 1, rate), 1);
    }
  }
}

TEST_F(ActionTest, EasedMoveAtHalfTime) {
  // Half the time gives 0.5^2 = 0.25 of the way, so 25 of 100; the EaseOut below gives the square
  // root, about 70.7.
  node->runAction(EaseIn(MoveBy::create(1, {100, 0}), 2));
  auto other = addNode();
  other->runAction(EaseOut(MoveTo::create(1, {0, 100}), 2));
  stepSeconds(0.5);
  EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
  EXPECT_NEAR(other->getPositionY(), 100 * std::sqrt(0.5), 1e-3);
  stepSeconds(0.5);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_FLOAT_EQ(other->getPositionY(), 100);
  // A finished action is gone by the end of the frame in which it finishes.
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// An action on another node steps with the node it runs on: it changes a paused node, waits
// while its runner is paused and runs out without touching a node that is gone.
TEST_F(ActionTest, ATargetedActionFollowsItsRunnerNotItsTarget) {
  auto target = addNode("target");
  target->pause();
  node->runAction(TargetedAction::create(*target, MoveBy::create(1, {100, 0})));
  stepSeconds(0.5);
  EXPECT_NEAR(target->getPositionX(), 50, 1e-3);
  node->pause();
  stepSeconds(0.5);
  EXPECT_NEAR(target->getPositionX(), 50, 1e-3);
  node->resume();
  // Half a second of the move is left, so 0.6 s finishes it with a few frames to spare.
  stepSeconds(0.6);
  EXPECT_FLOAT_EQ(target->getPositionX(), 100);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  bool called = false;
  // This node is in no scene, so the local reference is the one that keeps it alive, and the reset
  // below destroys it while the action still waits.
  auto gone = Node::create();
  node->runAction(TargetedAction::create(
      *gone, Sequence::create({DelayTime::create(0.2), call([&] { called = true; })})));
  gone.reset();
  stepSeconds(0.5);
  // The inner sequence is dropped with its target: its call is not made although the 0.2 s delay
  // has passed, and the runner is left with no action.
  EXPECT_FALSE(called);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroDurationActionsFinishOnTheirFirstFrame) {
  node->runAction(EaseIn(MoveTo::create(0, {40, 0}), 0));  // a leap already within reach
  // All three passes fit into a single frame, each adding 1 to y. The MoveTo started earlier sets
  // (40, 0) first, hence (40, 3).
  node->runAction(Repeat::create(MoveBy::create(0, {0, 1}), 3));
  // An empty sequence is valid and ends at once.
  node->runAction(Sequence::create({}));
  node->runAction(Spawn::create({ScaleTo::create(0, 2), FadeTo::create(0, 10)}));
  stepFrames(1);
  EXPECT_EQ(node->getPosition(), (Vec2{40, 3}));
  EXPECT_EQ(node->getScale(), 2);
  EXPECT_EQ(node->getOpacity(), 10);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(std::isnan(node->getPositionX()));
}

// Each move adds its own change to the current position instead of writing start plus progress, so
// they can overlap. From (10, 10), x becomes 10 + 100 - 30 = 80 and y becomes 10 + 40 - 20 = 30.
TEST_F(ActionTest, ParallelRelativeMovesAddUp) {
  node->setPosition(10, 10);
  node->runAction(MoveBy::create(1, {100, 0}));
  node->runAction(EaseOut(MoveBy::create(0.5, {0, 40}), 2));
  node->runAction(Spawn::create({MoveBy::create(1, {-30, 0}), MoveBy::create(0.25, {0, -20})}));
  stepSeconds(1);
  EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
}

TEST_F(ActionTest, SequenceRunsInTurnAndCarriesTimeOver) {
  std::vector<int> frames;
  int frame = 0;
  // The MoveTo takes its start when its turn comes, so it runs from x = 30 back to 0, not from
  // where the node stood when the sequence began.
  node->runAction(
      Sequence::create({MoveBy::create(0.5, {30, 0}), call([&] { frames.push_back(frame); }),
                        DelayTime::create(0.25), call([&] { frames.push_back(frame); }),
                        MoveTo::create(0.25, {0, 0})}));
  // The loop counts in the outer variable, which the callbacks capture by reference, so each
  // records the frame being stepped.
  for (frame = 1; frame <= 60; ++frame) {
    stepFrames(1);
    if (frame == 30) {
      EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    }
    // The MoveTo starts at frame 45 and lasts 15 frames, so frame 52 is 7/15 of the way: 30 - 14 =
    // 16.
    if (frame == 52) {
      EXPECT_NEAR(node->getPositionX(), 30 - 30 * (7.0 / 15), 1e-3);
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{30, 45}));
  EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
}

TEST_F(ActionTest, DelayedCallWaitsWhileItsNodeIsPaused) {
  int frame = 0, calledAt = -1;
  node->runAction(Sequence::create({DelayTime::create(1), call([&] { calledAt = frame; })}));
  for (frame = 1; frame <= 180; ++frame) {
    // The pause comes before frame 31 is stepped, so 30 frames count before it; the other 30 run
    // from frame 91 to 120.
    if (frame == 31) node->pause();
    if (frame == 91) node->resume();
    stepFrames(1);
  }
  EXPECT_EQ(calledAt, 120);  // 60 active frames, 60 paused ones in between
}

TEST_F(ActionTest, RepeatAndRepeatForeverTickOnTheVirtualClock) {
  int reps = 0, ticks = 0;
  node->runAction(
      Repeat::create(Sequence::create({DelayTime::create(0.25), call([&] { ++reps; })}), 3));
  node->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.02), call([&] { ++ticks; })})));
  stepSeconds(0.5);
  // Each pass lasts 0.25 s, so two are done at 0.5 s. The third ends at 0.75 s and the Repeat with
  // it.
  EXPECT_EQ(reps, 2);
  stepSeconds(0.5);
  EXPECT_EQ(reps, 3);
  EXPECT_EQ(ticks, 50);  // one per 0.02 s passed, more than one in some frames
  // What is left is the RepeatForever, which has no end of its own.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpeedScalesTheInnerTime) {
  auto fast = Speed::create(MoveBy::create(1, {60, 0}), 2);
  node->runAction(fast);
  stepSeconds(0.25);
  // A quarter second at speed 2 is half a second of inner time, half of the 60.
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  // Speed 0 freezes the inner action without ending it. Inner time builds up frame by frame, so a
  // change of speed affects what follows and makes the node neither jump nor lose progress.
  fast->setSpeed(0);
  stepSeconds(1);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  fast->setSpeed(1);
  // Half of the inner second is left, which at speed 1 takes 0.5 s.
  stepSeconds(0.5);
  EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TaggedActionsAreFoundAndStopped) {
  auto a = MoveBy::create(1, {10, 0});
  a->setTag(5);
  auto b = RotateBy::create(1, 90);
  b->setTag(5);
  node->runAction(a);
  node->runAction(b);
  EXPECT_EQ(node->getActionByTag(5), a.get());
  EXPECT_EQ(node->getActionByTag(6), nullptr);
  // Stops the first action with the tag and leaves the second, unlike stopAllActionsByTag below.
  node->stopActionByTag(5);
  EXPECT_EQ(node->getActionByTag(5), b.get());
  // This one lacks tag 5, so it survives the stop by tag.
  node->runAction(FadeOut::create(1));
  node->stopAllActionsByTag(5);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  stepSeconds(1);
  // Nothing was stepped before the stop, so the move left no trace.
  EXPECT_EQ(node->getPosition(), (Vec2{0, 0}));
}

TEST_F(ActionTest, ActionsMayEndTheirNodeFromInside) {
  std::weak_ptr<Node> watch = node;
  bool after = false;
  // Removing the node cleans up its actions, this running sequence included, so the call after
  // RemoveSelf must not be made.
  node->runAction(Sequence::create(
      {DelayTime::create(0.1), RemoveSelf::create(), call([&] { after = true; })}));
  auto stopper = addNode();
  // Here the sequence is stopped from inside its own first call, and the second must not follow in
  // the same step.
  stopper->runAction(
      Sequence::create({call([&] { stopper->stopAllActions(); }), call([&] { after = true; })}));
  // Leaves the scene graph as the node's owner, so that removal can destroy it.
  node.reset();
  stepSeconds(0.5);
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(after);
}

TEST_F(ActionTest, AnActionStoppedByAnotherOfItsNodeIsNotSteppedAndIsReleased) {
  // The token is copied into the second action's callback, so the weak pointer expires when that
  // callback is destroyed and shows that the stopped action was released.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  bool stepped = false;
  Action* later = nullptr;
  // Captures the pointer by reference, because the action to stop is not created until the next
  // line. Both are in place before the frame, so the first stops one that is due later in the same
  // step.
  node->runAction(call([&] { node->stopAction(later); }));
  later = node->runAction(call([&stepped, token] { stepped = true; }));
  // The callback's copy is now the last one.
  token.reset();
  stepFrames(1);
  EXPECT_FALSE(stepped);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The nodes step in the order they first ran an action. One whose last action ended leaves the
// order at the end of that frame and rejoins last; one given another action before that frame
// ends keeps its place.
TEST_F(ActionTest, NodesStepInTheOrderTheyFirstRanAnAction) {
  std::string order;
  std::shared_ptr<Node> a = addNode("a"), b = addNode("b"), c = addNode("c");
  // Gives a node an endless action that appends the node's name to the order once a frame. The tag
  // lets the test stop that action alone.
  auto tick = [&](Node& n) {
    // A pass of no length runs once a frame.
    auto action = RepeatForever::create(
        Sequence::create({call([&order, name = n.getName()] { order += name; })}));
    action->setTag(1);
    n.runAction(action);
  };
  auto frame = [&] {
    order.clear();
    stepFrames(1);
    return order;
  };
  tick(*a);
  tick(*b);
  tick(*c);
  EXPECT_EQ(frame(), "abc");

  // Between frames: a stops and runs again before the frame's end, so it keeps its place.
  a->stopActionByTag(1);
  tick(*a);
  EXPECT_EQ(frame(), "abc");

  // a is without actions through a frame's end: it rejoins last.
  a->stopActionByTag(1);
  EXPECT_EQ(frame(), "bc");
  tick(*a);
  EXPECT_EQ(frame(), "bca");

  // Inside a frame: b's last action ends in its step, and c gives b another before the frame
  // ends, so b keeps its place.
  b->stopActionByTag(1);
  b->runAction(call([&] { order += "B"; }));
  // An action given during a frame starts in the next, so this frame shows the capital B of the
  // single call and no small b; the small one is back a frame later, still in first place.
  c->runAction(call([&] { tick(*b); }));
  EXPECT_EQ(frame(), "Bca");
  EXPECT_EQ(frame(), "bca");
}

// A node that takes itself out of the scene graph in its own step (an action's or its per-frame
// update), by removing itself, an ancestor or its scene, lives to the end of that step and is
// released then.
TEST_F(ActionTest, ANodeThatLeavesTheGraphInItsOwnStepLivesToTheEndOfTheStep) {
  // Lives outside the node, so the destructor can write to it and the test can read it after the
  // node is gone.
  struct Report {
    bool gone = false;
    bool aliveAfterLeaving = false;
  };
  using Leave = std::function<void(Node&)>;
  class Leaver : public Node {
   public:
    Leaver(Report& report, Leave leave) : _report(report), _leave(std::move(leave)) {}
    ~Leaver() override { _report.gone = true; }
    void update(float) override { leaveNow(); }
    // Copies both members to locals first: leaving may drop the last reference to this node, and
    // if it were destroyed then, reading a member afterwards would touch freed memory. The local
    // reference to the report stays valid and tells whether the destructor has already run.
    void leaveNow() {
      Report& report = _report;
      Leave leave = _leave;
      leave(*this);
      report.aliveAfterLeaving = !report.gone;
    }

   private:
    Report& _report;
    Leave _leave;
  };
  struct Case {
    const char* name;
    Leave leave;
  } cases[] = {
      {"itself", [](Node& n) { n.removeFromParent(); }},
      {"its parent", [](Node& n) { n.getParent()->removeFromParent(); }},
      {"its parent's children", [](Node& n) { n.getParent()->removeAllChildren(); }},
      {"its scene", [](Node&) { Director::getInstance()->replaceScene(Scene::create()); }},
  };
  for (const Case& c : cases) {
    for (bool byUpdate : {false, true}) {
      Report report;
      auto holder = addNode("holder");
      auto leaver = std::make_shared<Leaver>(report, c.leave);
      holder->addChild(leaver);
      if (byUpdate) {
        leaver->scheduleUpdate();
      } else {
        // The callback holds a raw pointer, because a shared one would make the node own itself
        // through its action and it would not be released.
        leaver->runAction(CallFunc::create([raw = leaver.get()] { raw->leaveNow(); }));
      }
      // With both local references gone before the step, the scene graph is what owns the node
      // when it leaves.
      holder.reset();
      leaver.reset();
      stepFrames(1);
      EXPECT_TRUE(report.aliveAfterLeaving) << c.name << (byUpdate ? " by update" : " by action");
      EXPECT_TRUE(report.gone) << c.name << (byUpdate ? " by update" : " by action");
    }
  }
}

TEST_F(ActionTest, ActionRunDuringAFrameStartsInTheNext) {
  auto late = addNode();
  // The move lasts one frame, so if it started in the frame that created it, x would already be 5
  // after the first step.
  node->runAction(call([&] { late->runAction(MoveBy::create(1.0 / 60, {5, 0})); }));
  stepFrames(1);
  EXPECT_EQ(late->getPositionX(), 0);
  stepFrames(1);
  EXPECT_NEAR(late->getPositionX(), 5, 1e-4);
}

TEST_F(ActionTest, BezierFollowsTheCubicFromTheStart) {
  node->setPosition(100, 0);
  // The points are in the parent's space and are taken relative to the start (100, 0), as (0, 80),
  // (100, 80) and (100, 0).
  node->runAction(BezierTo::create(1, {{100, 80}, {200, 80}, {200, 0}}));
  stepSeconds(0.5);
  // Relative to the start: 3/8 c1 + 3/8 c2 + 1/8 end = (0 + 37.5 + 12.5, 30 + 30 + 0).
  EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
  stepSeconds(0.5);
  EXPECT_NEAR(node->getPositionX(), 200, 1e-4);
  // BezierBy takes its points relative to the start as given: (200, 0) plus (-50, 0) ends at (150,
  // 0).
  node->runAction(BezierBy::create(1, {{0, 10}, {0, 10}, {-50, 0}}));
  stepSeconds(1);
  EXPECT_NEAR(node->getPositionX(), 150, 1e-4);
  EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST_F(ActionTest, ScaleRotateFadeAndTint) {
  node->setRotation(350);
  node->setScale(2, 1);
  node->setColor({100, 100, 100});
  node->runAction(RotateTo::create(1, 10));  // the short way: +20
  // Multiplies the current scale per axis: 2 * 0.5 = 1 and 1 * 3 = 3.
  node->runAction(ScaleBy::create(1, 0.5f, 3));
  node->runAction(FadeOut::create(1));
  node->runAction(TintBy::create(1, 200, -200, 50));
  stepSeconds(0.5);
  // The rotation is not wrapped into 0 to 360: it passes 360 and ends at 370.
  EXPECT_NEAR(node->getRotation(), 360, 1e-3);
  // Half of 255 is 127.5, which is rounded up.
  EXPECT_EQ(node->getOpacity(), 128);
  stepSeconds(0.5);
  EXPECT_NEAR(node->getRotation(), 370, 1e-3);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1);
  EXPECT_FLOAT_EQ(node->getScaleY(), 3);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getColor(), (Color3B{255, 0, 150}));  // clamped per channel

  node->runAction(Spawn::create(
      {FadeIn::create(0.5), TintTo::create(0.5, {255, 0, 0}), ScaleTo::create(0.5, 1)}));
  node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
  // The rotation starts from 370 and gains 2.25 turns, 810 degrees: 1180 is 100 past three full
  // turns. The fades, tint and scale ended after 0.5 s and hold.
  stepSeconds(2.25);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_EQ(node->getColor(), (Color3B{255, 0, 0}));
  EXPECT_FLOAT_EQ(node->getScaleY(), 1);
  EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 10 + 90, 1e-2);
}

TEST_F(ActionTest, ShowAndHide) {
  // The delay keeps the sequence running while Show is run, so the test also shows that a Hide
  // already done is not applied again.
  node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.5)}));
  stepFrames(1);
  EXPECT_FALSE(node->isVisible());
  node->runAction(Show::create());
  stepFrames(1);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameForItsTime) {
  std::vector<std::string> shown;
  // Both numbers are included, so 0 to 3 gives four frames and 0.4 s in all.
  auto anim = Animation::fromFiles("res/effect/brust/", 0, 3, 0.1);
  EXPECT_EQ(anim.frames.front(), "res/effect/brust/0.png");
  node->runAction(Animate::create(anim, [&](const std::string& name, FrameSource source) {
    EXPECT_EQ(source, FrameSource::File);
    // Keeps the last five characters, enough for one digit and the extension.
    shown.push_back(name.substr(name.size() - 5));
  }));
  stepSeconds(0.05);
  EXPECT_EQ(shown, (std::vector<std::string>{"0.png"}));
  stepSeconds(0.05);  // frame 1 starts at 0.1 s
  EXPECT_EQ(shown, (std::vector<std::string>{"0.png", "1.png"}));
  // Reaches 0.4 s: the last frame has had its full time, and each frame was reported once.
  stepSeconds(0.3);
  EXPECT_EQ(shown, (std::vector<std::string>{"0.png", "1.png", "2.png", "3.png"}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  struct FrameNode : Node, FrameDisplay {
    std::string last;
    // Starts as the other source, so the check below proves that the action passed SpriteFrame.
    FrameSource source = FrameSource::File;
    void showAnimationFrame(const std::string& name, FrameSource s) override {
      last = name;
      source = s;
    }
  };
  auto sprite = std::make_shared<FrameNode>();
  scene().addChild(sprite);
  // With no callback given, the frames go to the node itself through FrameDisplay.
  sprite->runAction(
      RepeatForever::create(Animate::create(Animation::fromSpriteFrames("hit_", 1, 3, 0.02))));
  stepFrames(4);  // 0.0667 s: past three frames, into the second pass
  EXPECT_EQ(sprite->last, "hit_1.png");
  EXPECT_EQ(sprite->source, FrameSource::SpriteFrame);
  // A first number above the last gives an empty list.
  EXPECT_TRUE(Animation::numberedNames("x", 3, 2).empty());
}

}  // namespace
