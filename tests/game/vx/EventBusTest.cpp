#include "src/vx/EventBus.h"

#include <string>
#include <vector>

#include "src/init/CustomEvent.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::json::Value;

class EventBusTest : public vxtest::EngineTest {
 protected:
  // A callback that notes its tag in the call log.
  vx::EventCallback note(std::string tag) {
    return [this, tag](engine::EventCustom&) { calls.push_back(tag); };
  }
  std::vector<std::string> calls;
};

TEST_F(EventBusTest, NodeBoundFrontMostFirstThenGlobalInRegistrationOrder) {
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
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  vx::dispatchEvent("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventBusTest, QueryEventCarriesTheAnswerBack) {
  Value query = {{"heroid", 3}, {"side", 1}, {"standId", 2}};
  vx::dispatchEvent("Q", query);
  EXPECT_FALSE(query.contains("isPlaySuper"));

  vx::addEventListener({"Q", [](engine::EventCustom& e) {
                          e.data()["isPlaySuper"] = e.data()["heroid"] == 3;
                        }});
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

  node->pause();
  vx::dispatchEvent("E");
  node->resume();
  node->removeFromParent(false);  // off the scene, kept alive
  vx::dispatchEvent("E");
  EXPECT_TRUE(calls.empty());

  scene().addChild(node);
  vx::dispatchEvent("E");
  EXPECT_EQ(calls.size(), 1u);

  node->removeFromParent();
  node.reset();
  vx::dispatchEvent("E");
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBusTest, WithoutANodeTheListenerIsGlobal) {
  {
    auto page = addNode("page");
    vx::addEventListenerWithNode({"E", note("global"), nullptr});
    page->removeFromParent();
  }
  vx::dispatchEvent("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"global"}));
}

TEST_F(EventBusTest, ListenerClosingItsScreenDoesNotDisturbTheDispatch) {
  auto pick = addNode("pick");
  vx::addEventListenerWithNode({std::string(CUSTOM_EVENT::KICK_OUT_ARENA),
                                [&](engine::EventCustom&) {
                                  calls.push_back("pick");
                                  pick->removeFromParent();
                                  pick.reset();
                                },
                                pick.get()});
  vx::addEventListener({std::string(CUSTOM_EVENT::KICK_OUT_ARENA), note("global")});
  vx::dispatchEvent(CUSTOM_EVENT::KICK_OUT_ARENA);
  EXPECT_EQ(calls, (std::vector<std::string>{"pick", "global"}));
}

// Removal by name silences every page; removal by owner only the page that cleans up.
TEST_F(EventBusTest, ReplacedTopBarKeepsHearingAfterTheOldPageCleansUp) {
  const std::string top(CUSTOM_EVENT::REFRESH_TOP_INFO);
  int oldPage = 0, newPage = 0;
  vx::addEventListener({top, note("new top bar"), &newPage});
  vx::addEventListener({top, note("old top bar"), &oldPage});
  vx::removeEventListenersOfOwner(&oldPage);
  vx::dispatchEvent(top);
  EXPECT_EQ(calls, (std::vector<std::string>{"new top bar"}));

  const std::string recharge(CUSTOM_EVENT::REFRESH_RECHARGE_MSG);
  vx::addEventListener({recharge, note("daily"), &oldPage});
  vx::addEventListener({recharge, note("first"), &newPage});
  vx::removeEventListener(recharge);
  calls.clear();
  vx::dispatchEvent(recharge);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
