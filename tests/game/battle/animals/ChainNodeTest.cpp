// The chain: its redraw between two ends, its drawing angle, the ticks of a leg, a whole throw
// and a catch that drags a unit to its end point.
#include <gtest/gtest.h>

#include <vector>

#include "src/battle/ChainNode.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class ChainNodeTest : public HeroScriptTest {
 protected:
  std::shared_ptr<ChainNode> chain() {
    auto c = ChainNode::createOne();
    scene().addChild(c);
    return c;
  }
  static int visibleLinks(const ChainNode& c) {
    int n = 0;
    for (int i = 1; i < ChainNode::kNodeCount; ++i) n += c.nodeAt(i).isVisible() ? 1 : 0;
    return n;
  }
};

void expectNear(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

TEST_F(ChainNodeTest, LinksCoverTheLineInStepsAndTheHeadSitsOneStepBeyond) {
  auto c = chain();
  const float p = c->spacing();
  ASSERT_GT(p, 0);
  struct Case {
    const char* name;
    engine::Vec2 end;  // from (100, 100)
    engine::Vec2 head;
    int links;
  };
  const Case cases[] = {
      {"shorter than a spacing", {110, 100}, {100 + p, 100}, 1},
      {"three and a bit spacings up", {100, 100 + 3 * p + 5}, {100, 100 + 3 * p}, 3},
      {"longer than 99 spacings", {100 + 150 * p, 100}, {100 + 150 * p, 100}, 99},
  };
  for (const Case& k : cases) {
    c->setBeganPoint({100, 100});
    c->setMovedPoint(k.end);
    c->updatePoint();
    expectNear(c->nodeAt(0).getPosition(), k.head, k.name);
    EXPECT_TRUE(c->nodeAt(0).isVisible()) << k.name;
    EXPECT_EQ(visibleLinks(*c), k.links) << k.name;
    expectNear(c->nodeAt(1).getPosition(), {100, 100}, k.name);  // the first link at the fixed end
  }
  // The last link lies 98 spacings from the fixed end.
  expectNear(c->nodeAt(ChainNode::kNodeCount - 1).getPosition(), {100 + 98 * p, 100}, "last");

  // Ends within a point: the head at the fixed end, the links as they were.
  c->setMovedPoint({100.5f, 100});
  c->updatePoint();
  expectNear(c->nodeAt(0).getPosition(), {100, 100}, "within a point");
  EXPECT_EQ(visibleLinks(*c), 99);

  c->setEndedPoint();
  EXPECT_FALSE(c->nodeAt(0).isVisible());
  EXPECT_EQ(visibleLinks(*c), 0);
  stepFrames(2);  // nothing is drawn without both ends
  EXPECT_FALSE(c->nodeAt(0).isVisible());
}

TEST_F(ChainNodeTest, TheDrawingAngleIsTheClockwiseTurnFromPointingRight) {
  struct Case {
    engine::Vec2 to;
    double angle;
  };
  for (const Case k :
       {Case{{0, 10}, -90}, Case{{0, -10}, 90}, Case{{-10, 0}, -180}, Case{{10, 0}, 0},
        Case{{10, -10}, 45}, Case{{-10, -10}, 135}, Case{{-10, 10}, -135}}) {
    EXPECT_NEAR(ChainNode::drawingAngle({0, 0}, k.to), k.angle, 1e-9) << k.to.x << "," << k.to.y;
  }
  auto c = chain();
  c->setBeganPoint({300, 300});
  c->setMovedPoint({300, 200});
  stepFrames(1);  // the per-frame redraw
  EXPECT_FLOAT_EQ(c->nodeAt(0).getRotation(), 90);
  EXPECT_FLOAT_EQ(c->nodeAt(1).getRotation(), 90);
}

TEST_F(ChainNodeTest, TheSwingPointRisesAndReachesTowardsTheOtherPoint) {
  expectNear(ChainNode::swingPoint({500, 100}, {300, 100}), {430, 170}, "from the right");
  expectNear(ChainNode::swingPoint({300, 100}, {500, 100}), {370, 170}, "from the left");
  expectNear(ChainNode::swingPoint({300, 100}, {300, 400}), {300, 170}, "straight above");
}

TEST_F(ChainNodeTest, AThrowStoppedAfterItsFirstLegStaysDrawnFourFifthsOfTheWay) {
  auto c = chain();
  std::vector<engine::Vec2> firstEnd;
  int later = 0;
  c->runChainAction(
      {100, 100}, {200, 100}, {100, 100}, 0.05, 0.1, 0.1,
      [&] {
        firstEnd.push_back(*c->movedPoint());
        return true;
      },
      [&] { ++later; }, [&] { ++later; });
  stepSeconds(0.05);
  EXPECT_TRUE(firstEnd.empty());
  stepSeconds(0.02);  // called back at the third tick
  ASSERT_EQ(firstEnd.size(), 1u);
  expectNear(firstEnd[0], {180, 100}, "two steps of 2.5");
  stepSeconds(1);
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(c->nodeAt(0).isVisible());
  expectNear(*c->movedPoint(), {180, 100}, "left where it stopped");
}

TEST_F(ChainNodeTest, AWholeThrowSwingsThroughItsPointAndEndsReset) {
  auto c = chain();
  struct Stage {
    int which;
    double at;
    std::optional<engine::Vec2> moved;
  };
  std::vector<Stage> stages;
  double t = 0;
  auto note = [&](int which) { stages.push_back({which, t, c->movedPoint()}); };
  engine::Vec2 hook{400, 200}, final{100, 200};
  c->runChainAction(
      {100, 250}, hook, final, 0.1, 0.1, 0.1,
      [&] {
        note(1);
        return false;
      },
      [&] { note(2); }, [&] { note(3); });
  for (; t < 1; t += 1.0 / 60) stepFrames(1);
  ASSERT_EQ(stages.size(), 3u);
  expectNear(*stages[0].moved, hook, "a full leg reaches its end");
  expectNear(*stages[1].moved, ChainNode::swingPoint(final, hook), "the swing's top");
  EXPECT_FALSE(stages[2].moved);  // reset before the last call
  EXPECT_FALSE(c->beganPoint());
  EXPECT_FALSE(c->nodeAt(0).isVisible());
  // Six ticks a leg, the pause between the first two.
  EXPECT_NEAR(stages[0].at, 0.12, 0.03);
  EXPECT_NEAR(stages[1].at - stages[0].at, 0.1 + 0.12, 0.03);
  EXPECT_NEAR(stages[2].at - stages[1].at, 0.12, 0.03);
}

TEST_F(ChainNodeTest, ACatchDragsTheUnitByItsHookPointAndSetsItOnTheEnd) {
  auto c = chain();
  auto unit = foe(600);  // faces left
  engine::Vec2 mid = unit->getSlotPositionInWorld("midPoint");
  engine::Vec2 start{200, 260}, end{260, 200};
  std::vector<double> drifts;
  int tops = 0, ends = 0;
  std::vector<engine::Vec2> trace;
  c->catchOneNode({.target = unit.get(),
                   .beginPos = start,
                   .endPos = end,
                   .firstCall =
                       [&](double dy) {
                         drifts.push_back(dy);
                         return false;
                       },
                   .secCall = [&] { ++tops; },
                   .endCall = [&] { ++ends; }});
  for (int i = 0; i < 60 && ends == 0; ++i) {
    stepFrames(1);
    trace.push_back(unit->getPosition());
  }
  ASSERT_EQ(drifts.size(), 1u);
  EXPECT_NEAR(drifts[0], 0, 1e-3);
  EXPECT_EQ(tops, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(unit->getPosition(), end);
  EXPECT_FALSE(c->isCatched());
  // Hooked at four fifths of the throw, jerked towards the start by a fifth of the way.
  engine::Vec2 hook{mid.x - 30, mid.y};
  bool jerked = false;
  for (auto p : trace) {
    if (std::abs(p.x - (600 - (hook.x - start.x) / 5)) < 1) jerked = true;
  }
  EXPECT_TRUE(jerked);
  stepSeconds(0.2);
  EXPECT_EQ(unit->getPosition(), end);  // the drag has ended
}

TEST_F(ChainNodeTest, ARefusedCatchNeverMovesTheUnitAndACatchWithoutOneDoesNothing) {
  auto c = chain();
  auto unit = foe(600);
  int ends = 0;
  c->catchOneNode({.target = unit.get(),
                   .beginPos = {200, 260},
                   .endPos = {260, 200},
                   .firstCall = [](double) { return true; },
                   .endCall = [&] { ++ends; }});
  stepSeconds(1);
  EXPECT_EQ(unit->getPosition(), (engine::Vec2{600, 200}));
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(c->nodeAt(0).isVisible());  // drawn where it stopped, for the caller to remove

  auto idle = chain();
  idle->catchOneNode({.beginPos = {200, 260}, .endPos = {260, 200}});
  stepSeconds(0.5);
  EXPECT_FALSE(idle->movedPoint());
}

TEST_F(ChainNodeTest, AChainRemovedWhileDraggingDropsTheUnitOnItsGroundLine) {
  auto c = chain();
  auto unit = foe(600);
  int ground = unit->getDefualtRootY();
  c->catchOneNode({.target = unit.get(), .beginPos = {200, 400}, .endPos = {260, 400}});
  stepSeconds(0.25);  // hooked and swinging up
  ASSERT_TRUE(c->isCatched());
  ASSERT_GT(unit->getPositionY(), ground + 10);
  c->removeFromParent();
  stepSeconds(0.1);
  EXPECT_NEAR(unit->getSlotPositionInWorld("root").y, ground, 0.5);
  float x = unit->getPositionX();
  stepSeconds(0.5);
  EXPECT_EQ(unit->getPositionX(), x);
}

}  // namespace
}  // namespace vxtest
