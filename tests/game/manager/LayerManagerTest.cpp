/*
 * Checks the stack of screens: modules lie on one another, each with a base and the layouts opened
 * over it. The tests push and pop modules, add and remove layouts, and then look at what is
 * visible, running, listening or destroyed. They also cover the touch shield and the full reset,
 * which needs the network fixture for a reply still on its way. The stack is static state shared
 * by all calls, so the order of calls within a test decides each result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/ui/Layer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "tests/game/network/NetworkTestBase.h"

namespace {

class LayerManagerTest : public vxtest::NetworkTest {
 protected:
  // A full-screen layer named `name` that counts the touches that reach it.
  std::shared_ptr<engine::Node> tappable(const std::string& name, int* taps) {
    auto layer = engine::Layer::create();
    layer->setName(name);
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, and the count goes up just when the touch gets this far, so
    // a shield above shows as an unchanged number.
    listener->onTouchBegan = [taps](engine::Touch&) {
      ++*taps;
      return true;
    };
    events().addEventListenerWithSceneGraphPriority(listener, layer.get());
    return layer;
  }

  std::shared_ptr<engine::Node> page(const std::string& name) {
    auto layer = engine::Layer::create();
    layer->setName(name);
    return layer;
  }

  // Puts a fresh main city at the bottom of the stack. The pointer returned doesn't own it, so it
  // is good only while the stack keeps that city.
  engine::Node* landOnMainCity() {
    LayerManager::pushModule(nullptr, true);
    return LayerManager::getBaseLayer();
  }
};

TEST_F(LayerManagerTest, PageHidesWhatLiesBelowUntilItCloses) {
  auto* city = landOnMainCity();
  ASSERT_NE(city, nullptr);
  EXPECT_TRUE(city->isVisible());
  auto a = page("A"), b = page("B");
  // A weak reference lets the test see the destruction without preventing it.
  std::weak_ptr<engine::Node> watchA = a;
  LayerManager::addLayout(a);
  LayerManager::addLayout(b);
  EXPECT_FALSE(city->isVisible());
  EXPECT_FALSE(a->isVisible());
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(b->isRunning());

  LayerManager::removeLayout(a.get());
  // Without this the test itself would keep the layout alive and the later check would fail.
  a.reset();
  EXPECT_FALSE(city->isVisible()) << "B still covers the main city";
  EXPECT_TRUE(b->isVisible());
  stepFrames(1);
  EXPECT_TRUE(watchA.expired()) << "a closed layout is destroyed";

  LayerManager::removeLayout(b.get());
  EXPECT_TRUE(city->isVisible());
  // The list of layouts includes the module's base, so a module with nothing open over it gives
  // one element.
  EXPECT_EQ(LayerManager::topModuleLayouts(), std::vector<engine::Node*>{city});
}

TEST_F(LayerManagerTest, NoHideKeepsTheLayoutBelowShown) {
  auto* city = landOnMainCity();
  auto a = page("A"), pop = page("pop"), panel = page("panel");
  LayerManager::addLayout(a);
  LayerManager::addLayout(pop, {.noHide = true});
  EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(pop->isVisible());
  // The popup leaves A shown, but A was added without noHide and still covers the main city.
  EXPECT_FALSE(city->isVisible());
  LayerManager::addLayout(panel, {.noHide = true});
  EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(pop->isVisible());

  LayerManager::removeLayout();  // the top one: panel
  EXPECT_EQ(panel->getParent(), nullptr);
  LayerManager::removeLayout();
  LayerManager::removeLayout();
  EXPECT_TRUE(city->isVisible());
  LayerManager::removeLayout();  // nothing above the base: nothing happens
  EXPECT_EQ(LayerManager::getBaseLayer(), city);
  EXPECT_TRUE(city->isRunning());
}

TEST_F(LayerManagerTest, PushedModuleSendsTheScreensBelowOffTheDisplayUntilPopped) {
  auto* city = landOnMainCity();
  int exits = 0, enters = 0, heardBelow = 0, heardAbove = 0;
  auto a = page("A");
  LayerManager::addLayout(a);
  // Set after A was added, so the counters see only the exit and enter caused by the module above.
  a->setOnExitCallback([&] { ++exits; });
  a->setOnEnterCallback([&] { ++enters; });
  vx::addEventListenerWithNode(
      {.name = "ping", .callback = [&](engine::EventCustom&) { ++heardBelow; }, .node = a.get()});

  auto heroList = page("heroList");
  std::weak_ptr<engine::Node> watch = heroList;
  vx::addEventListenerWithNode({.name = "ping",
                                .callback = [&](engine::EventCustom&) { ++heardAbove; },
                                .node = heroList.get()});
  LayerManager::pushModule(heroList);
  // From here the stack alone keeps the module alive, so popping it must lead to its destruction.
  heroList.reset();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(city->isRunning());
  EXPECT_EQ(LayerManager::moduleCount(), 2u);
  vx::dispatchEvent("ping");
  EXPECT_EQ(heardBelow, 0) << "listeners below pause";
  EXPECT_EQ(heardAbove, 1);

  LayerManager::popModule();
  EXPECT_EQ(enters, 1);
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(a->isVisible());
  vx::dispatchEvent("ping");
  // The listener resumed with its screen, and the event sent while it was paused isn't delivered
  // late: the count is 1, not 2.
  EXPECT_EQ(heardBelow, 1);
  EXPECT_EQ(heardAbove, 1);
  stepFrames(1);
  EXPECT_TRUE(watch.expired());

  LayerManager::popModule();  // the bottom module stays
  EXPECT_EQ(LayerManager::moduleCount(), 1u);
  EXPECT_EQ(LayerManager::getBaseLayer(), city);
  // A stays on screen until the fixture's reset, after these counters are gone.
  a->setOnExitCallback(nullptr);
  a->setOnEnterCallback(nullptr);
}

TEST_F(LayerManagerTest, ClosingAPushedModulesBaseThroughRemoveLayoutPopsIt) {
  auto* city = landOnMainCity();
  auto result = page("result");
  LayerManager::pushModule(result);
  // The city is the base of the lower module while another lies on top, so this request must
  // neither remove it nor pop the upper module.
  LayerManager::removeLayout(city);  // a base below stays
  EXPECT_EQ(LayerManager::getBaseLayer(), city);
  LayerManager::removeLayout(result.get());
  EXPECT_EQ(LayerManager::moduleCount(), 1u);
  EXPECT_TRUE(city->isRunning());
}

TEST_F(LayerManagerTest, LayoutOpenedAgainMovesToTheTopAndKeepsItsListeners) {
  landOnMainCity();
  auto a = page("A"), b = page("B");
  int heard = 0;
  LayerManager::addLayout(a);
  vx::addEventListenerWithNode(
      {.name = "ping", .callback = [&](engine::EventCustom&) { ++heard; }, .node = a.get()});
  LayerManager::addLayout(b);
  // A is already in the stack. Adding it again moves it above B instead of adding a second entry.
  LayerManager::addLayout(a);
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), a.get());
  EXPECT_TRUE(a->isVisible());
  EXPECT_FALSE(b->isVisible());
  vx::dispatchEvent("ping");
  // One event is heard exactly once: the move neither dropped the listener nor registered it
  // twice.
  EXPECT_EQ(heard, 1);
}

TEST_F(LayerManagerTest, FreshMainCityReplacesTheWholeStack) {
  auto* first = landOnMainCity();
  std::weak_ptr<engine::Node> oldCity = first->shared_from_this();
  auto a = page("A");
  std::weak_ptr<engine::Node> oldPage = a;
  LayerManager::addLayout(a);
  a.reset();
  LayerManager::pushModule(page("heroList"));

  // The stack now holds two modules and an open page, and all of them must go. The third argument
  // carries data to the new city, read back below as its guide mark.
  LayerManager::pushModule(nullptr, true, {{"guide", true}});
  auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  ASSERT_NE(city, nullptr);
  EXPECT_NE(city, first);
  EXPECT_TRUE(city->isGuideMark());
  EXPECT_TRUE(city->isRunning());
  EXPECT_EQ(LayerManager::moduleCount(), 1u);
  EXPECT_EQ(LayerManager::topModuleLayouts().size(), 1u);
  stepFrames(1);
  EXPECT_TRUE(oldCity.expired());
  EXPECT_TRUE(oldPage.expired());
}

TEST_F(LayerManagerTest, ResetForgetsTheStackAndDropsAwaitedReplies) {
  // The delay keeps the reply outstanding while the stack is reset.
  server.answer("/game/taskList", {.delayMs = 50});
  landOnMainCity();
  auto a = page("A");
  std::weak_ptr<engine::Node> watch = a;
  LayerManager::addLayout(a);
  a.reset();
  int calls = 0;
  HttpRequest request;
  request.modules = "taskList?";
  // Both callbacks raise the same counter, so the final zero means that the dropped request
  // reports neither success nor failure.
  request.successCallback = [&](const HttpResponse&) { ++calls; };
  request.failedCallback = [&] { ++calls; };
  HttpSession::getInstance().sendInGame(request);

  LayerManager::reset();
  EXPECT_EQ(LayerManager::getBaseLayer(), nullptr);
  EXPECT_EQ(LayerManager::moduleCount(), 0u);
  // The loop keeps the client and the frames going so that the late reply has time to arrive.
  // Checking at once would prove nothing.
  for (int i = 0; i < 20; ++i) {
    engine::HttpClient::getInstance().waitForActivity(10);
    stepFrames(1);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(watch.expired());
}

TEST_F(LayerManagerTest, ShieldSwallowsEveryTouchUntilItGoesByItself) {
  int taps = 0;
  scene().addChild(tappable("below", &taps));
  // The scene owns the layer now, so a plain pointer is enough for the rest of the test.
  auto* below = findByName("below");

  LayerManager::addShieldLayout();
  tap(*below);
  EXPECT_EQ(taps, 0);
  // With no duration given, the shield still holds after 0.9 seconds and is gone after 1.1.
  stepSeconds(0.9);
  tap(*below);
  EXPECT_EQ(taps, 0);
  stepSeconds(0.2);
  EXPECT_EQ(findByName(LayerManager::kShieldName), nullptr);
  tap(*below);
  EXPECT_EQ(taps, 1);

  // With a duration of 0.5 seconds it must hold at 0.4 and be gone at 0.6.
  LayerManager::addShieldLayout(nullptr, 0.5);
  stepSeconds(0.4);
  tap(*below);
  EXPECT_EQ(taps, 1);
  stepSeconds(0.2);
  tap(*below);
  EXPECT_EQ(taps, 2);
}

TEST_F(LayerManagerTest, ShieldLaidWhileOneStandsExtendsIt) {
  LayerManager::addShieldLayout(nullptr, 0.5);
  stepSeconds(0.4);
  LayerManager::addShieldLayout(nullptr, 0.5);
  // At 0.7 seconds the first shield's end, 0.5, has passed, but the second call moved the end to
  // 0.4 + 0.5 = 0.9. The last check, at 1.0, is beyond that.
  stepSeconds(0.3);
  EXPECT_NE(findByName(LayerManager::kShieldName), nullptr);
  stepSeconds(0.3);
  EXPECT_EQ(findByName(LayerManager::kShieldName), nullptr);
}

TEST_F(LayerManagerTest, LayoutsOpenBeforeAnyBaseFormTheirOwnStack) {
  auto notice = page("notice");
  LayerManager::addLayout(notice);
  EXPECT_TRUE(notice->isRunning());
  // Opening a layout first doesn't turn it into the base.
  EXPECT_EQ(LayerManager::getBaseLayer(), nullptr);
  LayerManager::removeLayout(notice.get());
  EXPECT_EQ(notice->getParent(), nullptr);

  // A layer shown outside the stack is still taken away.
  auto loose = page("loose");
  scene().addChild(loose);
  LayerManager::removeLayout(loose.get());
  EXPECT_EQ(loose->getParent(), nullptr);
}

}  // namespace
