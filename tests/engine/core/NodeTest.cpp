/*
 * Checks the node tree: the order and ownership of children, lookup, transforms, cascading colour
 * and opacity, the hooks on entering and leaving, and what pausing or removing a node does to its
 * actions and timers. Some tests work on loose nodes, others add them to the fixture's running
 * scene, because actions and timers advance there alone. Several cover callbacks that change the
 * tree while it is being walked or a child is being removed. The walks are compared through
 * strings built from one-letter names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class NodeTest : public vxtest::EngineTest {};

// Joins the names in list order, so that one string comparison covers the whole order.
std::string childNames(const Node& parent) {
  std::string out;
  for (const auto& c : parent.getChildren()) out += c->getName();
  return out;
}

std::shared_ptr<Node> named(const std::string& name) {
  auto n = Node::create();
  n->setName(name);
  return n;
}

TEST_F(NodeTest, ChildrenKeepZThenInsertionOrder) {
  auto parent = Node::create();
  auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
  parent->addChild(a, 1);
  parent->addChild(b, 0);
  parent->addChild(c, 1);
  parent->addChild(d, -1);
  EXPECT_EQ(childNames(*parent), "dbac");

  // Re-adding and changing z both re-insert the child last among its equals.
  parent->removeChild(a.get());
  parent->addChild(a, 1);
  EXPECT_EQ(childNames(*parent), "dbca");
  // The z set here is the one c already has. It still moves c behind a, so setting an equal value
  // is not without effect.
  c->setLocalZOrder(1);
  EXPECT_EQ(childNames(*parent), "dbac");
  d->setLocalZOrder(5);
  EXPECT_EQ(childNames(*parent), "bacd");
}

// A resume walk that skips when the count has not moved relies on every pause of a running
// node and every child added moving it.
TEST_F(NodeTest, PausesAndAdoptionsCountWhatAResumeWalkMustSee) {
  auto parent = Node::create();
  auto child = Node::create();
  // The count is shared by all nodes, so the test compares with its value at the start.
  const std::uint64_t start = Node::pausesAndAdoptions();
  parent->addChild(child);
  EXPECT_EQ(Node::pausesAndAdoptions(), start + 1);
  child->pause();
  EXPECT_EQ(Node::pausesAndAdoptions(), start + 2);
  child->pause();  // already paused: nothing a walk would see changed
  // A resume does not move the count, but it makes the next pause count again.
  child->resume();
  EXPECT_EQ(Node::pausesAndAdoptions(), start + 2);
  child->pause();
  EXPECT_EQ(Node::pausesAndAdoptions(), start + 3);
}

TEST_F(NodeTest, LookupByNameAndTagIsDirectChildrenOnly) {
  auto parent = Node::create();
  auto child = named("btn");
  auto grandchild = named("deep");
  // The arguments after the child are its z order and its tag.
  parent->addChild(child, 0, 7);
  child->addChild(grandchild, 0, 9);
  EXPECT_EQ(parent->getChildByName("btn"), child.get());
  EXPECT_EQ(parent->getChildByTag(7), child.get());
  EXPECT_EQ(parent->getChildByName("deep"), nullptr);
  EXPECT_EQ(parent->getChildByTag(9), nullptr);
  EXPECT_EQ(parent->getChildByName("missing"), nullptr);

  parent->removeChildByTag(7);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  // The local reference keeps the removed child alive, and its parent pointer must be cleared.
  EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, AddingToAnotherParentMovesTheChild) {
  auto p1 = Node::create(), p2 = Node::create(), c = Node::create();
  p1->addChild(c);
  // A node has one parent, so this also takes it out of the first parent's list.
  p2->addChild(c);
  EXPECT_EQ(p1->getChildrenCount(), 0u);
  EXPECT_EQ(c->getParent(), p2.get());
  // A node cannot become a child of its own descendant.
  c->addChild(p2);
  EXPECT_EQ(c->getChildrenCount(), 0u);
}

TEST_F(NodeTest, BoundingBoxInParentSpaceIncludesScaleAndAnchor) {
  auto n = Node::create();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(200, 100);
  n->setScale(2, 0.5f);
  // The anchor, the centre here, sits at (200, 100). The scaled size is 200 by 25, so the box
  // starts at 200 - 100 = 100 and 100 - 12.5 = 87.5.
  Rect box = n->getBoundingBox();
  EXPECT_FLOAT_EQ(box.minX(), 100);
  EXPECT_FLOAT_EQ(box.minY(), 87.5f);
  EXPECT_FLOAT_EQ(box.size.width, 200);
  EXPECT_FLOAT_EQ(box.size.height, 25);

  n->setScale(1);
  // A quarter turn swaps width and height and leaves the centre in place.
  n->setRotation(90);
  box = n->getBoundingBox();
  EXPECT_NEAR(box.size.width, 50, 1e-4);
  EXPECT_NEAR(box.size.height, 100, 1e-4);
  EXPECT_NEAR(box.midX(), 200, 1e-4);
}

// An unrotated node skips the sine and cosine; its transform must be bit for bit the one they
// give (the sign of a zero included: the battle's records are compared byte for byte).
TEST_F(NodeTest, UnrotatedTransformIsTheOneTheTrigonometryGives) {
  // Both zeros are tried because the sign carries through: the sine of a negative zero is a
  // negative zero, and a negative scale flips it again. A shortcut that wrote a plain 0 would
  // differ in that bit.
  for (float rotation : {0.0f, -0.0f, 90.0f, -30.0f}) {
    for (float scale : {1.0f, -1.0f, 0.5f}) {
      auto n = Node::create();
      n->setContentSize({100, 50});
      n->setAnchorPoint({0.5f, 0.5f});
      n->setPosition(200, 100);
      n->setScale(scale, 2);
      n->setRotation(rotation);
      // Negated because a node's rotation is clockwise in degrees, while sine and cosine turn the
      // other way.
      const double radians = -rotation * std::numbers::pi / 180.0;
      const auto c = static_cast<float>(std::cos(radians));
      const auto s = static_cast<float>(std::sin(radians));
      const float expected[4] = {c * scale, s * scale, -s * 2, c * 2};
      const AffineTransform t = n->getNodeToParentTransform();
      const float got[4] = {t.a, t.b, t.c, t.d};
      // Compares bytes, because == treats 0 and -0 as equal.
      EXPECT_EQ(std::memcmp(got, expected, sizeof got), 0) << rotation << " " << scale;
    }
  }
}

TEST_F(NodeTest, WorldConversionThroughMirroredAndRotatedParents) {
  auto outer = addNode("outer");
  outer->setPosition(100, 100);
  outer->setScale(-1, 1);  // mirrored, as a unit facing left
  auto inner = Node::create();
  inner->setPosition(10, 0);
  outer->addChild(inner);
  // The point is (15, 3) in the outer node; mirroring gives (-15, 3), and the outer position makes
  // it (85, 103).
  EXPECT_EQ(inner->convertToWorldSpace({5, 3}), (Vec2{85, 103}));

  inner->setRotation(90);  // clockwise: +x of the node points down
  // (1, 0) turns to (0, -1), the inner position makes it (10, -1), the mirror (-10, -1), and the
  // outer position (90, 99).
  Vec2 w = inner->convertToWorldSpace({1, 0});
  EXPECT_NEAR(w.x, 90, 1e-4);
  EXPECT_NEAR(w.y, 99, 1e-4);
  Vec2 back = inner->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
  auto parent = Node::create(), child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(255);
  parent->setColor({255, 0, 128});
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 255, 255}));
  // Enabled after the child was added, and it must reach that child at once. The displayed value
  // is the child's own scaled by the parent's: 255 * 128 / 255 = 128.
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
  // The child's own value stays, so turning the cascade off later could restore it.
  EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(NodeTest, VisibilityInTreeNeedsEveryAncestor) {
  auto a = addNode("a");
  auto b = Node::create();
  a->addChild(b);
  EXPECT_TRUE(b->isVisibleInTree());
  a->setVisible(false);
  // The node's own flag is untouched by a hidden ancestor.
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(b->isVisibleInTree());
}

TEST_F(NodeTest, EnterExitAndCleanupHooksRunInOrder) {
  std::vector<std::string> log;
  auto parent = Node::create(), child = Node::create();
  parent->addChild(child);
  for (auto [node, name] : {std::pair{parent.get(), "parent"}, std::pair{child.get(), "child"}}) {
    // Each callback captures its own copy, since this string ends with the loop pass.
    std::string n = name;
    node->setOnEnterCallback([&log, n] { log.push_back(n + ":enter"); });
    node->setOnExitCallback([&log, n] { log.push_back(n + ":exit"); });
    node->setOnCleanupCallback([&log, n] { log.push_back(n + ":cleanup"); });
  }
  scene().addChild(parent);
  EXPECT_TRUE(child->isRunning());
  parent->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  // Children enter before their parent, but the parent exits first. Cleanup follows once the whole
  // branch has exited, again with the parent first.
  EXPECT_EQ(log, (std::vector<std::string>{"child:enter", "parent:enter", "parent:exit",
                                           "child:exit", "parent:cleanup", "child:cleanup"}));
}

TEST_F(NodeTest, RemoveAllChildrenExitsAndCleansEach) {
  auto parent = addNode("parent");
  int exits = 0, cleanups = 0;
  for (int i = 0; i < 3; ++i) {
    auto c = Node::create();
    c->setOnExitCallback([&] { ++exits; });
    c->setOnCleanupCallback([&] { ++cleanups; });
    c->runAction(MoveBy::create(1, {1, 0}));
    parent->addChild(c);
  }
  // Holds the first child past the removal, so that its parent and actions can still be checked.
  auto survivor = parent->getChildren().front();
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(exits, 3);
  EXPECT_EQ(cleanups, 3);
  EXPECT_EQ(survivor->getParent(), nullptr);
  EXPECT_EQ(survivor->getNumberOfRunningActions(), 0u);
}

// A child's exit callback may add or remove siblings before the removal takes the child out of
// the list: the child removed is the one asked for, wherever it then is.
TEST_F(NodeTest, RemovalTakesOutTheChildAfterItsCallbacksMovedTheOthers) {
  struct Case {
    const char* what;
    std::function<void(Node& parent)> onExit;
    const char* left;
  } cases[] = {
      {"nothing moves", [](Node&) {}, "ab"},
      {"an earlier sibling goes", [](Node& p) { p.removeChildByName("a"); }, "b"},
      {"a sibling comes in front", [](Node& p) { p.addChild(named("x"), -1); }, "xab"},
  };
  for (const auto& c : cases) {
    auto parent = addNode("parent");
    for (const char* name : {"a", "b", "c"}) parent->addChild(named(name));
    Node* last = parent->getChildByName("c");
    // Captures the parent by raw pointer, since the child's callback must not own the parent that
    // owns the child.
    last->setOnExitCallback([&, raw = parent.get()] { c.onExit(*raw); });
    parent->removeChild(last);
    EXPECT_EQ(childNames(*parent), c.left) << c.what;
    parent->removeFromParent();
  }
}

TEST_F(NodeTest, RemovalWithCleanupEndsActionsAndTimersWithoutCleanupKeepsThem) {
  for (bool cleanup : {true, false}) {
    auto n = addNode("n");
    int calls = 0;
    n->runAction(MoveBy::create(1, {60, 0}));
    n->scheduleOnce([&](float) { ++calls; }, 0.5, "t");
    // The move is a quarter done, at 15 of 60, and the timer is halfway to its 0.5 s.
    stepSeconds(0.25);
    n->removeFromParent(cleanup);
    // Without cleanup the action stays with the node, though it is paused while the node is out of
    // the scene.
    EXPECT_EQ(n->getNumberOfRunningActions(), cleanup ? 0u : 1u);
    scene().addChild(n);
    // Long enough for a kept move to cover its last 0.75 s and a kept timer its last 0.25 s. After
    // a cleanup the node stays at 15 and no call comes.
    stepSeconds(1);
    EXPECT_EQ(calls, cleanup ? 0 : 1) << "cleanup " << cleanup;
    EXPECT_NEAR(n->getPositionX(), cleanup ? 15 : 60, 1e-3);
    n->removeFromParent();
  }
}

TEST_F(NodeTest, PauseStopsOwnActionsAndTimersNotChildren) {
  auto parent = addNode("parent");
  auto child = Node::create();
  parent->addChild(child);
  int parentTicks = 0, childTicks = 0;
  parent->schedule([&](float) { ++parentTicks; }, {.interval = 0, .tag = "p"});
  child->schedule([&](float) { ++childTicks; }, {.interval = 0, .tag = "c"});
  parent->runAction(MoveBy::create(1, {60, 0}));
  parent->pause();
  stepFrames(30);
  EXPECT_EQ(parentTicks, 0);
  EXPECT_EQ(childTicks, 30);
  EXPECT_EQ(parent->getPositionX(), 0);
  parent->resume();
  // The move goes on from where it was held: 30 frames are half of its second, so 30 of 60. The
  // paused time is not caught up.
  stepFrames(30);
  EXPECT_EQ(parentTicks, 30);
  EXPECT_NEAR(parent->getPositionX(), 30, 1e-3);
}

TEST_F(NodeTest, OffTheRunningSceneIsPausedAndPauseSurvivesReentry) {
  auto n = Node::create();
  int ticks = 0;
  // A timer may be set before the node enters a scene; it waits until then.
  n->schedule([&](float) { ++ticks; }, {.interval = 0, .tag = "t"});
  stepFrames(5);
  EXPECT_EQ(ticks, 0);  // never added to the scene
  scene().addChild(n);
  stepFrames(5);
  EXPECT_EQ(ticks, 5);
  n->pause();
  // Removal without cleanup keeps the timer, so the unchanged count below comes from the pause
  // alone: entering the scene again does not lift a pause the caller set.
  n->removeFromParent(false);
  scene().addChild(n);
  stepFrames(5);
  EXPECT_EQ(ticks, 5);
}

TEST_F(NodeTest, DestroyedNodeNeverRunsItsDelayedCall) {
  bool ran = false;
  {
    auto n = addNode("short-lived");
    n->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { ran = true; })}));
    n->scheduleOnce([&](float) { ran = true; }, 1, "t");
    stepSeconds(0.5);
    // The scene's reference goes here and the local one at the end of the block, halfway to both
    // deadlines.
    n->removeFromParent();
  }
  stepSeconds(2);
  EXPECT_FALSE(ran);
  // Neither manager keeps an entry for the dead node, so nothing can build up or point at it.
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
  EXPECT_EQ(director().getActionManager().targetCount(), 0u);
}

TEST_F(NodeTest, TraversalVisitsParentsFirstAndToleratesRemoval) {
  auto root = named("r");
  auto a = named("a"), b = named("b"), a1 = named("x");
  root->addChild(a, 0);
  root->addChild(b, -1);
  a->addChild(a1);
  std::string seen;
  root->forSelfAndDescendants([&](Node& n) {
    seen += n.getName();
    // b has the lower z order and is visited before a, so a leaves the tree while it still waits
    // for its turn.
    if (n.getName() == "b") a->removeFromParent();
  });
  EXPECT_EQ(seen, "rbax");  // a was already listed when it was removed
  EXPECT_EQ(root->getChildrenCount(), 1u);
}

// The battle's pause and colour walks go over the live child lists; they must meet every node
// the copying walk meets, in the same order, whatever the z orders and re-insertions.
TEST_F(NodeTest, InPlaceTraversalMeetsTheNodesOfTheCopyingWalkInItsOrder) {
  auto root = named("r");
  auto a = named("a"), b = named("b"), c = named("c"), a1 = named("x"), a2 = named("y");
  root->addChild(a, 2);
  root->addChild(b, -1);
  root->addChild(c, 2);
  a->addChild(a1, 1);
  // y has a lower z order than x, so it comes first although it was added later.
  a->addChild(a2, 0);
  b->addChild(named("z"));
  a->setLocalZOrder(2);  // last among its equals now
  // Runs either walk with the same recording visitor, so the two strings differ only if the walks
  // do.
  auto order = [&](auto walk) {
    std::string seen;
    walk([&](Node& n) { seen += n.getName(); });
    return seen;
  };
  const std::string copied = order([&](auto fn) { root->forSelfAndDescendants(fn); });
  // b comes first with its child z, then c, then a behind its equal c, and last a's children y and
  // x.
  EXPECT_EQ(copied, "rbzcayx");
  EXPECT_EQ(order([&](auto fn) { root->forSelfAndDescendantsInPlace(fn); }), copied);
  // A node without children is still visited itself, and the walk does not go on to its siblings.
  EXPECT_EQ(order([&](auto fn) { a1->forSelfAndDescendantsInPlace(fn); }), "x");
  EXPECT_EQ(root->getKind(), 0);  // no subclass named a kind
}

}  // namespace
