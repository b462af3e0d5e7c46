/*
 * Pins how vx events reach their listeners. A dispatch calls listeners bound to running nodes
 * first, front-most node leading, and then the global ones in order of registration. Callbacks
 * append tags to a shared log, which is compared after dispatching and cleared where a later
 * dispatch is to be judged by itself. The tests also cover changes made during a dispatch, answers
 * written into the event's data, removal by name or owner, and batches that hold notifications
 * back.
 */
#include <string>
#include <vector>

#include "src/init/CustomEvent.h"
#include "src/vx/EventBus.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::json::Value;

// GoogleTest builds a new fixture for each test, so every test starts with an empty log.
class EventBusTest : public vxtest::EngineTest {
 protected:
  // A callback that notes its tag in the call log.
  vx::EventCallback note(std::string tag) {
    // The tag is copied because the callback outlives this call. It also holds the fixture's
    // pointer, so it must not run after the fixture is gone.
    return [this, tag](engine::EventCustom&) { calls.push_back(tag); };
  }
  std::vector<std::string> calls;
};

TEST_F(EventBusTest, NodeBoundFrontMostFirstThenGlobalInRegistrationOrder) {
  // The back node is both added and registered first, so hearing "front" first shows that drawing
  // order decides between nodes, not registration.
  auto back = addNode("back", 0);
  auto front = addNode("front", 1);
  vx::addEventListener({"E", note("global1")});
  vx::addEventListenerWithNode({"E", note("back"), back.get()});
  vx::addEventListenerWithNode({"E", note("front"), front.get()});
  vx::addEventListener({"E", note("global2")});
  vx::addEventListener({"other", note("other")});

  vx::dispatchEvent("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"front", "back", "global1", "global2"}));
  calls.clear();
  vx::dispatchEvent("nobody listens");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, ChangesDuringADispatchApplyFromTheNextOne) {
  // This variable has two uses: its value counts the runs of the first listener, and its address
  // is the owner key of the second.
  int a = 0;
  vx::addEventListener({"E", [&](engine::EventCustom&) {
                          calls.push_back("first");
                          if (a++ == 0) {
                            vx::removeEventListener("E", &a);
                            vx::addEventListener({"E", note("added")});
                          }
                        }});
  vx::addEventListener({"E", note("removed"), &a});
  vx::dispatchEvent("E");
  // The removed listener is silent in the very dispatch that removed it, while the added one has
  // to wait for the next.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  vx::dispatchEvent("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventBusTest, QueryEventCarriesTheAnswerBack) {
  Value query = {{"heroid", 3}, {"side", 1}, {"standId", 2}};
  // The query is passed as a variable, so whatever a listener writes into e.data() can be read
  // here afterwards. With no listener it comes back unchanged.
  vx::dispatchEvent("Q", query);
  EXPECT_FALSE(query.contains("isPlaySuper"));

  vx::addEventListener(
      {"Q", [](engine::EventCustom& e) { e.data()["isPlaySuper"] = e.data()["heroid"] == 3; }});
  vx::dispatchEvent("Q", query);
  EXPECT_EQ(query["isPlaySuper"], true);

  Value seen;
  vx::addEventListener({"D", [&](engine::EventCustom& e) { seen = e.data(); }});
  vx::dispatchEvent("D", Value{{"hurt", 120}});
  EXPECT_EQ(seen["hurt"], 120);
}

TEST_F(EventBusTest, NodeBoundListenersHearOnlyWhileTheirNodeRuns) {
  auto node = addNode("page");
  vx::addEventListenerWithNode({"E", note("page"), node.get()});

  // Covers two ways a node stops running: paused while on the scene, then resumed but taken off
  // the scene.
  node->pause();
  vx::dispatchEvent("E");
  node->resume();
  node->removeFromParent(false);  // off the scene, kept alive
  vx::dispatchEvent("E");
  EXPECT_TRUE(calls.empty());

  // Back on the scene the node hears again without registering anew, so its time away did not drop
  // the listener.
  scene().addChild(node);
  vx::dispatchEvent("E");
  EXPECT_EQ(calls.size(), 1u);

  // Now the node is given up for good, and its listener goes with it: the count stays at 1.
  node->removeFromParent();
  node.reset();
  vx::dispatchEvent("E");
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBusTest, WithoutANodeTheListenerIsGlobal) {
  {
    auto page = addNode("page");
    // With a null node the listener belongs to no page, so removing the page below does not
    // silence it.
    vx::addEventListenerWithNode({"E", note("global"), nullptr});
    page->removeFromParent();
  }
  vx::dispatchEvent("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"global"}));
}

TEST_F(EventBusTest, ListenerClosingItsScreenDoesNotDisturbTheDispatch) {
  auto pick = addNode("pick");
  vx::addEventListenerWithNode({CUSTOM_EVENT::KICK_OUT_ARENA,
                                [&](engine::EventCustom&) {
                                  // The callback drops the node it is bound to while it is still
                                  // running. The pointer is captured by reference so that reset()
                                  // releases the test's own hold, and the dispatch must still
                                  // reach the global listener.
                                  calls.push_back("pick");
                                  pick->removeFromParent();
                                  pick.reset();
                                },
                                pick.get()});
  vx::addEventListener({CUSTOM_EVENT::KICK_OUT_ARENA, note("global")});
  vx::dispatchEvent(CUSTOM_EVENT::KICK_OUT_ARENA);
  EXPECT_EQ(calls, (std::vector<std::string>{"pick", "global"}));
}

// Removal by name silences every page; a page that cleans up removes only its own listeners.
TEST_F(EventBusTest, ReplacedTopBarKeepsHearingAfterTheOldPageCleansUp) {
  const std::string top(CUSTOM_EVENT::REFRESH_TOP_INFO);
  auto openPage = [&](const std::string& tag) {
    auto page = addNode(tag);
    // The third field is the owner used for removal, not a node to bind to. The listener is
    // global, so it would go on hearing after the page is gone unless the cleanup callback removed
    // it.
    vx::addEventListener({top, note(tag), page.get()});
    // A raw pointer is captured because a shared one, stored in the page's own callback, would
    // keep the page alive.
    page->setOnCleanupCallback([raw = page.get()] { vx::removeEventListenersOfOwner(raw); });
    return page;
  };
  auto oldPage = openPage("old top bar");
  auto newPage = openPage("new top bar");  // the replacement registers before the old page goes
  oldPage->removeFromParent();
  oldPage.reset();
  vx::dispatchEvent(top);
  EXPECT_EQ(calls, (std::vector<std::string>{"new top bar"}));

  const std::string recharge(CUSTOM_EVENT::REFRESH_RECHARGE_MSG);
  // Only the addresses matter, as two distinct owner keys.
  int daily = 0, first = 0;
  vx::addEventListener({recharge, note("daily"), &daily});
  vx::addEventListener({recharge, note("first"), &first});
  vx::removeEventListener(recharge, &daily);
  calls.clear();
  vx::dispatchEvent(recharge);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  // Without an owner, removal by name takes every listener of that event.
  vx::removeEventListener(recharge);
  calls.clear();
  vx::dispatchEvent(recharge);
  EXPECT_TRUE(calls.empty());
}

// A batch holds the notifications back and delivers each distinct name and data once, in the
// order first raised, when the outermost batch ends; a query is answered at once.
TEST_F(EventBusTest, ABatchDeliversEachNotificationOnceAfterItsEnd) {
  vx::addEventListener({"A", note("A")});
  // The name is added to the tag so that notifications differing only in their data can be told
  // apart.
  vx::addEventListener({"B", [this](engine::EventCustom& e) {
                          calls.push_back("B" + e.data().value("name", std::string()));
                        }});
  vx::addEventListener({"Q", [this](engine::EventCustom& e) {
                          calls.push_back("Q");
                          e.data()["answer"] = 1;
                        }});
  {
    vx::EventBatch outer;
    // The 2000 dispatches raise just two distinct pairs of name and data, so each may be delivered
    // only once.
    for (int i = 0; i < 1000; ++i) {
      vx::dispatchEvent("B", Value{{"name", "build"}});
      vx::dispatchEvent("A");
    }
    {
      // The end of the inner batch delivers nothing, because the outer one is still open. The log
      // is checked after this block and holds only the query.
      vx::EventBatch inner;
      vx::dispatchEvent("B", Value{{"name", "vip"}});
    }
    Value query = Value::object();
    vx::dispatchEvent("Q", query);
    EXPECT_EQ(query["answer"], 1) << "answered before the batch ends";
    EXPECT_EQ(calls, (std::vector<std::string>{"Q"}));
  }
  // "Bbuild" precedes "A" because it was raised first in the first round. "Bvip" is a separate
  // entry, as its data differs.
  EXPECT_EQ(calls, (std::vector<std::string>{"Q", "Bbuild", "A", "Bvip"}));
  calls.clear();
  vx::dispatchEvent("A");
  EXPECT_EQ(calls, (std::vector<std::string>{"A"})) << "after the batch, at once";
}

}  // namespace

// Owners that register and go away by the thousand (the units of a battle) leave the registry
// no larger than about twice what is alive, and removing one owner's listeners takes only its
// own, by name or all of them.
TEST_F(EventBusTest, TheOwnerRegistryStaysBoundedAndRemovesByOwner) {
  // The count is taken beforehand so that listeners already registered do not weigh on the limits
  // below.
  const std::size_t base = vx::rememberedListenerCount();
  for (int i = 0; i < 10000; ++i) {
    auto unit = addNode("unit" + std::to_string(i), 0);
    vx::addEventListenerWithNode({"E", note("unit"), unit.get(), unit.get()});
    unit->removeFromParent();  // the node dies, and its listener with it
  }
  // The slack of 128 leaves room for some dead entries, but is far below the 10000 registered, so
  // entries must be dropped along the way.
  EXPECT_LE(vx::rememberedListenerCount(), base + 128);

  int a = 0, b = 0;
  vx::addEventListener({"E", note("a1"), &a});
  vx::addEventListener({"F", note("a2"), &a});
  vx::addEventListener({"E", note("b1"), &b});
  vx::removeEventListener("E", &a);
  vx::dispatchEvent("E");
  vx::dispatchEvent("F");
  // Removing "E" for owner a takes a1 only: a2 has the same owner but another name, and b1 the
  // same name but another owner.
  EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a2"}));
  calls.clear();
  vx::removeEventListenersOfOwner(&a);
  vx::removeEventListenersOfOwner(&b);
  vx::dispatchEvent("E");
  vx::dispatchEvent("F");
  EXPECT_TRUE(calls.empty());
  EXPECT_LE(vx::rememberedListenerCount(), base + 128);
}
