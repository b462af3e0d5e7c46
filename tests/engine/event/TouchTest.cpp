/*
 * Checks which listeners get a touch, and in what order, by sending taps, drags and single touch
 * events and reading the labels the listeners log. A new touch is offered to one listener after
 * another, front-most node first, with fixed priorities before and after the nodes. A listener
 * claims it by returning true from onTouchBegan and then hears the rest of that touch; if it also
 * swallows, the offer ends with it. The last test sends key events instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

using namespace engine;

namespace {

class TouchTest : public vxtest::EngineTest {
 protected:
  std::vector<std::string> log;

  // A button: a node of a size at a place whose listener claims touches inside its box.
  struct Button {
    std::shared_ptr<Node> node;
    std::shared_ptr<EventListenerTouchOneByOne> listener;
  };
  Button button(const std::string& name, Rect box, int z, bool swallow) {
    Button b{Node::create(), EventListenerTouchOneByOne::create()};
    b.node->setName(name);
    b.node->setPosition(box.origin);
    b.node->setContentSize(box.size);
    scene().addChild(b.node, z);
    // A plain pointer, because a shared one in the callback would keep the node alive as long as
    // the listener, and ClaimerDestroyedMidTouchIsForgotten needs the node to go while the
    // listener stays.
    Node* raw = b.node.get();
    b.listener->setSwallowTouches(swallow);
    b.listener->onTouchBegan = [this, raw, name](Touch& t) {
      // The touch is converted to the node's own space, where the box starts at (0, 0): for a
      // button placed at (50, 50), a touch at (75, 75) becomes (25, 25).
      Rect local{{0, 0}, raw->getContentSize()};
      if (!local.containsPoint(raw->convertToNodeSpace(t.location))) return false;
      log.push_back(name + ":began");
      return true;
    };
    b.listener->onTouchMoved = [this, name](Touch&) { log.push_back(name + ":moved"); };
    b.listener->onTouchEnded = [this, name](Touch&) { log.push_back(name + ":ended"); };
    b.listener->onTouchCancelled = [this, name](Touch&) { log.push_back(name + ":cancelled"); };
    events().addEventListenerWithSceneGraphPriority(b.listener, raw);
    return b;
  }
};

TEST_F(TouchTest, FrontMostClaimsFirstAndSwallowingStopsTheTouch) {
  Button under = button("under", {{0, 0}, {100, 100}}, 0, true);
  Button over = button("over", {{50, 50}, {100, 100}}, 1, true);
  tap(*over.node);  // centre (100, 100): inside both
  EXPECT_EQ(log, (std::vector<std::string>{"over:began", "over:ended"}));

  log.clear();
  vxtest::tapAt({20, 20});  // only inside `under`
  EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:ended"}));

  // A red dot that does not swallow lets the button below take the same touch.
  log.clear();
  // (75, 75) lies in both boxes, so both buttons claim the touch and both hear its end, the front
  // one first.
  over.listener->setSwallowTouches(false);
  vxtest::tapAt({75, 75});
  EXPECT_EQ(log,
            (std::vector<std::string>{"over:began", "under:began", "over:ended", "under:ended"}));
}

TEST_F(TouchTest, OnlyTheClaimerHearsTheRestOfItsTouch) {
  Button a = button("a", {{0, 0}, {100, 100}}, 0, true);
  // a is in front and set to swallow, but by returning false it makes no claim, so the touch goes
  // on to b.
  a.listener->onTouchBegan = [this](Touch&) {
    log.push_back("a:declined");
    return false;
  };
  Button b = button("b", {{0, 0}, {100, 100}}, -1, true);
  std::vector<Vec2> deltas;
  b.listener->onTouchMoved = [&](Touch& t) { deltas.push_back(t.getDelta()); };
  b.listener->onTouchEnded = [&](Touch& t) {
    log.push_back("b:ended");
    EXPECT_EQ(t.location - t.startLocation, (Vec2{40, -20}));
  };
  drag(*b.node, {40, -20});
  EXPECT_EQ(log, (std::vector<std::string>{"a:declined", "b:began", "b:ended"}));
  // The drag arrives as four moves, so the first delta is a quarter of (40, -20).
  ASSERT_EQ(deltas.size(), 4u);
  EXPECT_EQ(deltas[0], (Vec2{10, -5}));

  log.clear();
  events().touchBegan(7, {10, 10});
  events().touchCancelled(7, {10, 10});
  events().touchMoved(7, {12, 10});  // after the end: nobody hears it
  EXPECT_EQ(log, (std::vector<std::string>{"a:declined", "b:began", "b:cancelled"}));
}

TEST_F(TouchTest, InvisibleAncestorOrPausedNodeGetsNoTouch) {
  Button b = button("b", {{0, 0}, {100, 100}}, 0, true);
  auto holder = addNode("holder");
  // The node changes parents here and keeps its listener: the first case below still hears the
  // tap.
  b.node->removeFromParent(false);
  holder->addChild(b.node);
  struct Case {
    bool holderVisible;
    bool paused;
    // Only the holder is hidden, never the button's own node, so the second case goes unheard
    // because of the ancestor alone.
    bool heard;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    log.clear();
    holder->setVisible(c.holderVisible);
    c.paused ? b.node->pause() : b.node->resume();
    tap(*b.node);
    EXPECT_EQ(!log.empty(), c.heard) << c.holderVisible << c.paused;
  }
}

TEST_F(TouchTest, FixedPrioritiesAroundTheSceneGraph) {
  Button b = button("b", {{0, 0}, {100, 100}}, 0, false);
  auto modal = EventListenerTouchOneByOne::create();
  modal->onTouchBegan = [this](Touch&) {
    log.push_back("modal");
    return true;
  };
  auto fallback = EventListenerTouchOneByOne::create();
  fallback->onTouchBegan = [this](Touch&) {
    log.push_back("fallback");
    return true;
  };
  // Added in the reverse of their priorities: modal still comes first with -1 and fallback last
  // with 1. All three listeners claim the touch, but only b logs its end, as the others set no
  // onTouchEnded.
  events().addEventListenerWithFixedPriority(fallback, 1);
  events().addEventListenerWithFixedPriority(modal, -1);
  tap(*b.node);
  EXPECT_EQ(log, (std::vector<std::string>{"modal", "b:began", "fallback", "b:ended"}));

  log.clear();
  modal->setSwallowTouches(true);  // a guide cover that takes every touch
  tap(*b.node);
  EXPECT_EQ(log, (std::vector<std::string>{"modal"}));
}

TEST_F(TouchTest, NotificationOverlayComesFirstAndPushedScenesHearNothing) {
  Button b = button("page", {{0, 0}, {100, 100}}, 100, true);
  auto overlay = Node::create();
  overlay->setContentSize({100, 100});
  director().setNotificationNode(overlay);
  auto tip = EventListenerTouchOneByOne::create();
  tip->onTouchBegan = [this](Touch&) {
    log.push_back("tip");
    // Declining lets the tap go on to the page, whose z of 100 does not lift it above the overlay.
    return false;
  };
  events().addEventListenerWithSceneGraphPriority(tip, overlay.get());
  tap(*b.node);
  EXPECT_EQ(log, (std::vector<std::string>{"tip", "page:began", "page:ended"}));

  log.clear();
  // The pushed scene silences the page, while the overlay, set on the director and not on a scene,
  // still hears a tap at the same place.
  director().pushScene(Scene::create());
  tap(*b.node);
  EXPECT_EQ(log, (std::vector<std::string>{"tip"}));
}

TEST_F(TouchTest, ClaimerDestroyedMidTouchIsForgotten) {
  Button b = button("b", {{0, 0}, {100, 100}}, 0, true);
  events().touchBegan(1, {50, 50});
  b.node->removeFromParent();
  // The node is destroyed while b.listener is still held here, so the count of 0 below means that
  // the dispatcher itself let go of the listener.
  b.node.reset();
  events().touchMoved(1, {60, 50});
  events().touchEnded(1, {60, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"b:began"}));
  EXPECT_EQ(events().listenerCount(EventListenerTouchOneByOne::kListenerId), 0u);
}

TEST_F(TouchTest, BackKeyReachesKeyboardListeners) {
  auto page = addNode("main");
  auto keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode k) {
    if (k == KeyCode::Back) log.push_back("back");
  };
  events().addEventListenerWithSceneGraphPriority(keys, page.get());
  events().keyPressed(KeyCode::Back);
  events().keyReleased(KeyCode::Back);
  // The release after this pause must go unheard, which leaves a single "back" in the log.
  page->pause();
  events().keyReleased(KeyCode::Back);
  EXPECT_EQ(log, (std::vector<std::string>{"back"}));
}

}  // namespace
