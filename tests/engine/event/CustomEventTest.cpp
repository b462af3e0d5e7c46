/*
 * Checks the order and lifetime of custom event listeners: they append labels to a shared log,
 * which is compared after a dispatch. Delivery runs in three groups: fixed priorities below zero,
 * then node-bound listeners from the front-most node to the back, then fixed priorities above
 * zero. Node-bound listeners also need their node to be active, and go when it is destroyed.
 * Payloads travel in the event's JSON data, which listeners may write answers into, and in its
 * user data. The log builds up until a test clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/platform/Json.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class CustomEventTest : public vxtest::EngineTest {
 protected:
  std::vector<std::string> log;

  // Binds the listener to a node, so its place in the delivery follows the scene graph. The label
  // is captured by value because the callback runs after this call has returned, when the string
  // behind the reference may be gone.
  std::shared_ptr<EventListenerCustom> onNode(Node* node, const std::string& name,
                                              const std::string& label) {
    auto l =
        EventListenerCustom::create(name, [this, label](EventCustom&) { log.push_back(label); });
    events().addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  // The default priority of 1 puts the listener after the node-bound ones; a negative priority
  // puts it before them.
  std::shared_ptr<EventListenerCustom> global(const std::string& name, const std::string& label,
                                              int priority = 1) {
    return events().addCustomEventListener(
        name, [this, label](EventCustom&) { log.push_back(label); }, priority);
  }
};

TEST_F(CustomEventTest, NodeBoundFrontMostFirstThenFixedInRegistrationOrder) {
  auto back = addNode("back", 0);
  auto front = addNode("front", 1);
  auto backChild = Node::create();
  back->addChild(backChild, 5);  // drawn above its parent, still behind `front`
  auto overlay = Node::create();
  director().setNotificationNode(overlay);

  // Registered out of delivery order, so the expected log can only come from sorting: the
  // overlay's listener is registered last and heard second.
  global("E", "fixed1");
  onNode(back.get(), "E", "back");
  global("E", "fixed2");
  global("E", "early", -1);
  onNode(front.get(), "E", "front");
  onNode(backChild.get(), "E", "backChild");
  onNode(overlay.get(), "E", "overlay");
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"early", "overlay", "front", "backChild", "back",
                                           "fixed1", "fixed2"}));

  // Re-ordering the scene graph re-orders delivery.
  log.clear();
  // 2 is above front's 1, so back and the child under it both move ahead of front.
  back->setLocalZOrder(2);
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"early", "overlay", "backChild", "back", "front",
                                           "fixed1", "fixed2"}));
}

TEST_F(CustomEventTest, ListenersOfOneNodeThenOfTwoFollowTheGraph) {
  auto a = addNode("a", 0);
  auto b = addNode("b", 1);
  onNode(a.get(), "E", "a1");
  onNode(a.get(), "E", "a2");
  events().dispatchCustomEvent("E");
  a->setLocalZOrder(3);  // one node's listeners keep their registration order
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "a1", "a2"}));

  // A listener of another node joins in draw order, and both nodes' order follows the graph.
  log.clear();
  auto bListener = onNode(b.get(), "E", "b");
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b"}));
  log.clear();
  // a was raised to 3 above, so 4 brings b in front of it.
  b->setLocalZOrder(4);
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a1", "a2"}));

  log.clear();
  events().removeEventListener(bListener.get());
  auto child = Node::create();
  a->addChild(child, -1);  // drawn below its parent
  onNode(child.get(), "E", "child");
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "child"}));
}

TEST_F(CustomEventTest, QueryListenerAnswersIntoTheCallersRecord) {
  json::Value query = {{"heroid", 12}, {"side", 1}};
  // The caller's own record is passed, so whatever a listener writes into it is still there after
  // the call.
  events().dispatchCustomEvent("PLAY_SUPER", query);
  EXPECT_FALSE(query.contains("isPlaySuper"));  // nobody answered

  int unit = 42;
  int* seenUnit = nullptr;
  events().addCustomEventListener("PLAY_SUPER", [&](EventCustom& e) {
    e.data()["isPlaySuper"] = json::getInt(e.data(), "heroid") == 12;
    // The pointer form of any_cast gives null instead of throwing when the user data holds
    // something other than an int*, so the same listener can serve dispatches that pass only JSON.
    if (auto* p = std::any_cast<int*>(&e.userData())) seenUnit = *p;
  });
  events().dispatchCustomEvent("PLAY_SUPER", query);
  EXPECT_EQ(query["isPlaySuper"], true);
  EXPECT_EQ(seenUnit, nullptr);

  EventCustom withUser("PLAY_SUPER");  // its own payload, null until a listener fills it
  withUser.userData() = &unit;
  events().dispatchCustomEvent(withUser);
  EXPECT_EQ(seenUnit, &unit);
  // This event carries no heroid, so the comparison with 12 fails and the answer is false.
  EXPECT_EQ(withUser.data()["isPlaySuper"], false);
}

TEST_F(CustomEventTest, NodeBoundListenersHearOnlyWhileTheirNodeIsActive) {
  auto loose = Node::create();  // never on the scene
  auto onScene = addNode("page");
  onNode(loose.get(), "E", "loose");
  onNode(onScene.get(), "E", "page");
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"page"}));

  // Each step starts from the state the one before it left, so their order matters: resume() needs
  // the pause, and popScene() needs the pushed scene.
  struct Step {
    std::function<void()> change;
    std::vector<std::string> heard;
  } steps[] = {
      {[&] { onScene->pause(); }, {}},
      {[&] { onScene->resume(); }, {"page"}},
      {[&] { director().pushScene(Scene::create()); }, {}},
      {[&] { director().popScene(); }, {"page"}},
  };
  for (auto& s : steps) {
    log.clear();
    s.change();
    events().dispatchCustomEvent("E");
    EXPECT_EQ(log, s.heard);
  }
}

TEST_F(CustomEventTest, ListenersGoWithTheirNode) {
  auto page = addNode("page");
  onNode(page.get(), "E", "page");
  global("E", "global");
  EXPECT_EQ(events().listenerCount("E"), 2u);
  page->removeFromParent();
  // removeFromParent() drops only the parent's reference; the node is destroyed here, when the
  // test lets go of its own.
  page.reset();
  EXPECT_EQ(events().listenerCount("E"), 1u);
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"global"}));
}

TEST_F(CustomEventTest, RemovedDuringDispatchIsSkippedAddedDuringDispatchWaits) {
  std::shared_ptr<EventListenerCustom> second;
  events().addCustomEventListener("E", [&](EventCustom&) {
    log.push_back("first");
    // second is still waiting its turn in this dispatch when it is removed, so it must be skipped.
    events().removeEventListener(second.get());
    // In the first dispatch the removal leaves 1 listener, so one is added. The second dispatch
    // finds 2 and adds another, but hears only the one that was there when it began. At 3 the
    // adding stops.
    if (events().listenerCount("E") < 3) global("E", "added");
  });
  second = global("E", "second");
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

// The number makes a round trip: outer1 sends depth 2 to the inner event, whose listener copies it
// into answer, and outer1 passes that on as innerSaw, which the caller reads as 2.
TEST_F(CustomEventTest, NestedDispatch) {
  events().addCustomEventListener("outer", [&](EventCustom& e) {
    log.push_back("outer1");
    json::Value inner = {{"depth", 2}};
    events().dispatchCustomEvent("inner", inner);
    e.data()["innerSaw"] = inner["answer"];
  });
  events().addCustomEventListener("inner", [&](EventCustom& e) {
    log.push_back("inner");
    e.data()["answer"] = json::getInt(e.data(), "depth");
    // This also removes outer1 while its callback is still running further up the stack; that
    // callback must be able to go on and write innerSaw.
    events().removeCustomEventListeners("outer");  // removes outer2 before it is reached
  });
  global("outer", "outer2");
  json::Value data = json::Value::object();
  events().dispatchCustomEvent("outer", data);
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner"}));
  EXPECT_EQ(data["innerSaw"], 2);
  EXPECT_EQ(events().listenerCount("outer"), 0u);
}

TEST_F(CustomEventTest, ListenerClosingItsOwnScreenLeavesTheRestOfTheDispatch) {
  auto page = addNode("page", 1);
  auto other = addNode("other", 0);
  // page is captured by reference so that reset() inside the callback drops the test's own
  // reference; a captured copy would keep the node alive. The test holds l as well, so its state
  // can be read after the dispatch.
  auto l = EventListenerCustom::create("KICK", [&](EventCustom&) {
    log.push_back("page");
    page->removeFromParent();
    page.reset();  // destroyed in the middle of the dispatch
  });
  events().addEventListenerWithSceneGraphPriority(l, page.get());
  onNode(other.get(), "KICK", "other");
  global("KICK", "global");
  events().dispatchCustomEvent("KICK");
  EXPECT_EQ(log, (std::vector<std::string>{"page", "other", "global"}));
  EXPECT_FALSE(l->isRegistered());
}

TEST_F(CustomEventTest, RemovalByListenerOwnerAndName) {
  // Only the address of this variable matters: it is the key under which the listeners are
  // registered and later removed.
  int owner = 0;
  auto a = events().addCustomEventListener(
      "A", [&](EventCustom&) { log.push_back("a"); }, 1, &owner);
  events().addCustomEventListener(
      "B", [&](EventCustom&) { log.push_back("b"); }, 1, &owner);
  auto page = addNode("page");
  onNode(page.get(), "A", "nodeA");
  global("C", "c");
  global("C", "c2");

  // Takes away the A and B listeners registered with this owner but leaves nodeA, which shares the
  // event name A and has no owner.
  events().removeEventListenersForOwner(&owner);
  events().removeCustomEventListeners("C");
  for (const char* name : {"A", "B", "C", "nobody-listens"}) events().dispatchCustomEvent(name);
  EXPECT_EQ(log, (std::vector<std::string>{"nodeA"}));
  EXPECT_FALSE(a->isRegistered());

  // A removed listener may be registered again; a registered one is refused a second time.
  events().addEventListenerWithFixedPriority(a, 1);
  // Were the second registration accepted, "a" would be logged twice below.
  events().addEventListenerWithFixedPriority(a, 1);
  log.clear();
  events().dispatchCustomEvent("A");
  EXPECT_EQ(log, (std::vector<std::string>{"nodeA", "a"}));

  a->setEnabled(false);
  // With a disabled and nodeA removed along with its target, nobody is left to hear A.
  events().removeEventListenersForTarget(page.get());
  log.clear();
  events().dispatchCustomEvent("A");
  EXPECT_TRUE(log.empty());
}

// A name's list may empty and fill again, its listeners removed together or one by one and
// registered again, bound to a node or not: delivery and the removal with a node follow what
// each listener is now.
TEST_F(CustomEventTest, ListsEmptiedAndFilledAgainKeepTheirRules) {
  auto page = addNode("page");
  auto other = addNode("other");
  auto onPage = onNode(page.get(), "E", "page");
  auto first = global("E", "first");
  onNode(other.get(), "F", "other");
  // Empties the list of E in one call; the listener on F is not part of it and is checked at the
  // end.
  events().removeEventListeners({onPage, first});
  events().dispatchCustomEvent("E");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(events().listenerCount("E"), 0u);

  events().addEventListenerWithSceneGraphPriority(onPage, page.get());
  global("E", "second");
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"page", "second"}));

  // Bound to no node now: it stays when the page goes.
  events().removeEventListener(onPage.get());
  // Now registered after second with the same priority of 1, the listener is heard after it,
  // whereas its node binding had put it first.
  events().addEventListenerWithFixedPriority(onPage, 1);
  page->removeFromParent();
  page.reset();
  log.clear();
  events().dispatchCustomEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"second", "page"}));

  other->removeFromParent();
  other.reset();
  // All the removing and adding on E has left the listener on F bound to its node, so it still
  // goes when that node does.
  EXPECT_EQ(events().listenerCount("F"), 0u);
}

}  // namespace
