// The single hero draw page made from an "openRecruit?" reply and shown through the screen
// stack: its free state and countdown on the virtual clock, the red points (the exchange's
// unlock honoured), the draws with their ten-draw count, and its cleanup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/layer/exchange_layer/ExShowHeroRewardPop.h"
#include "src/layer/exchange_layer/ExchangeHeroLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "devserver/RecruitReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace fx = vxtest::recruit;

// The unlock test writes item stacks under this id, so it has to be the same user that setUpLaunch
// starts.
constexpr int kSingleUser = 7007;

// Fixture for a page built straight from a reply value, with no opening request. `heard` logs the
// three events the page is expected to send, and `page` is the handle through which the helpers
// look up nodes, so open() has to run before text() or shown().
class SingleDrawPageTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kSingleUser, 30, 10);
    // Stage 30 is past the exchange's unlock; the unlock test lowers it to 10 to get the locked
    // state.
    gameUser().setInstancingId(30);
    ModuleList::registerAll(ModuleLoader::getInstance());
    for (auto name : {PlainEventName::EXCHANGE_REFRESH_RED_POINT,
                      std::string_view(CUSTOM_EVENT::REFRESH_RECUIT_COUNT),
                      std::string_view(CUSTOM_EVENT::REFRESH_BIBLE)}) {
      // An owning copy of the name: the listener captures it by value and outlives this turn of
      // the loop.
      std::string tag(name);
      vx::addEventListener({name,
                            [this, tag](engine::EventCustom& e) {
                              // An event without data is logged as its bare name. One with data
                              // has its JSON appended, as in
                              // EXCHANGE_REFRESH_RED_POINT{"_type":"hero","free":true}.
                              heard.push_back(e.data().is_null() ? tag : tag + e.data().dump());
                            },
                            this});
    }
  }
  void TearDown() override {
    // The listeners capture this fixture, so they must be gone before it is destroyed. Removing
    // them first also keeps events sent during the rest of the teardown out of `heard`.
    vx::removeEventListenersOfOwner(this);
    page.reset();
    ModuleLoader::reset();
    BattleLaunchTestBase::TearDown();
  }

  // Builds the page through its registered module path, as the game does, then puts it on the top
  // module and runs one frame. The reply goes in as screen data. `page` is overwritten by the next
  // call, so tests that open twice remove and release the former page first.
  ExchangeHeroLayer& open(Value reply, std::function<void()> callback = {}) {
    auto node = vx::createScreen(ExchangeHeroLayer::kModulePath,
                                 {.data = std::move(reply), .callback = std::move(callback)});
    page = std::dynamic_pointer_cast<ExchangeHeroLayer>(node);
    EXPECT_NE(page, nullptr);
    LayerManager::addLayout(page);
    stepFrames(1);
    return *page;
  }
  std::string text(std::string_view name) {
    auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(page.get(), name));
    return label ? label->getString() : "<none>";
  }
  // Looks at the node's own flag and not at its parents'. A node that does not exist counts as not
  // shown.
  bool shown(std::string_view name) {
    auto* node = vxtest::findByName(page.get(), name);
    return node && node->isVisible();
  }
  // Compares whole log entries, so an event that carries data is counted only when its exact JSON
  // is part of `what`.
  std::size_t heardCount(std::string_view what) {
    return static_cast<std::size_t>(std::count(heard.begin(), heard.end(), std::string(what)));
  }

  // A strong reference: while it is held the page cannot be destroyed. Tests that need the cleanup
  // to run reset it after removeLayout and then step frames.
  std::shared_ptr<ExchangeHeroLayer> page;
  std::vector<std::string> heard;
};

TEST_F(SingleDrawPageTest, FreeStateAndCountdownFromTheOpeningReply) {
  auto& p = open(Value{{"result", 0}, {"petCD", 0}, {"itemCD", 0}});
  EXPECT_FALSE(p.isCounting());
  EXPECT_EQ(text("countdown"), "免费");
  EXPECT_FALSE(shown("one_times_gold"));
  EXPECT_FALSE(shown("one_spend_diamond_num"));
  EXPECT_TRUE(shown("this_free_label"));
  EXPECT_NE(p.getChildByName(RecruitDraw::kFreeEffectName), nullptr);
  EXPECT_EQ(json::toNumber(gameUser().getFreeChouHero()).value_or(-1), 1);
  EXPECT_TRUE(shown("toEquipRedPoint"));
  EXPECT_EQ(heardCount(R"(EXCHANGE_REFRESH_RED_POINT{"_type":"equip","free":true})"), 1u);
  EXPECT_EQ(heardCount(R"(EXCHANGE_REFRESH_RED_POINT{"_type":"hero","free":true})"), 1u);
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_single_page"));
  // The ten-draw button's discount badge keeps off its caption and the prices above it.
  auto* ten = dynamic_cast<VXPushButton*>(p.getChildByName("tenDrawBtn"));
  ASSERT_NE(ten, nullptr);
  // World rectangles are compared because the badge is looked up inside the button while the
  // prices are children of the page. The caption must keep the clearance; for the prices it is
  // enough not to overlap.
  const auto badge = vxtest::worldRect(*vxtest::findByName(ten, RecruitDraw::kDiscountBadgeName));
  EXPECT_TRUE(
      vxtest::keepApart(badge, vxtest::worldRect(*ten->getLabel()), RecruitDraw::kBadgeClearance));
  for (const char* name : {"ten_spend_diamond_num", "ten_times_gold"}) {
    EXPECT_FALSE(vxtest::overlaps(badge, vxtest::worldRect(*p.getChildByName(name)))) << name;
  }

  LayerManager::removeLayout(page.get());
  page.reset();
  stepFrames(2);
  // Empties the event log, so the "chouka" count at the end covers the second opening alone.
  takeEvents();
  auto& q = open(Value{{"result", 0}, {"petCD", 5}, {"itemCD", 90}});
  EXPECT_EQ(json::toNumber(gameUser().getFreeChouHero()).value_or(-1), 0);
  EXPECT_TRUE(shown("one_times_gold"));
  EXPECT_FALSE(shown("this_free_label"));
  EXPECT_EQ(q.getChildByName("toEquipRedPoint"), nullptr);
  std::vector<std::string> seen{text("countdown")};
  for (int i = 0; i < 6; ++i) {
    stepSeconds(1);
    seen.push_back(text("countdown"));
  }
  // The opening text has a space before the last character and the ticked ones have none. The
  // first tick repeats the opening value, so a wait of 5 reads 5, 5, 4, 3, 2, 1 and turns free on
  // the sixth second.
  EXPECT_EQ(seen, (std::vector<std::string>{"00:00:05 后", "00:00:05后", "00:00:04后", "00:00:03后",
                                            "00:00:02后", "00:00:01后", "免费"}));
  EXPECT_FALSE(q.isCounting());
  EXPECT_EQ(json::toNumber(gameUser().getFreeChouHero()).value_or(-1), 0)
      << "the tick sets no flag";
  auto chouka = std::count_if(events.begin(), events.end(), [](const std::string& e) {
    return e.find("chouka") != std::string::npos;
  });
  EXPECT_EQ(chouka, 1);
}

// A result show pushed over the page holds its ticker; the wait keeps real time and reads
// right the moment the page is back.
TEST_F(SingleDrawPageTest, TheCountdownKeepsRealTimeUnderAShow) {
  open(Value{{"result", 0}, {"petCD", 30}, {"itemCD", 90}});
  stepSeconds(1);
  // A bare node is enough to cover the page and stop its actions.
  LayerManager::pushModule(engine::Node::create());
  stepSeconds(20);
  LayerManager::popModule();
  // The first second repeats the opening value, so after 21 s a wait of 30 reads 30 - 21 + 1 = 10.
  // A ticker that merely paused would still read 30.
  EXPECT_EQ(text("countdown"), "00:00:10后") << "21 s after the opening";
  stepSeconds(10);
  EXPECT_EQ(text("countdown"), "免费");
}

TEST_F(SingleDrawPageTest, TheExchangeRedPointHonoursTheUnlock) {
  ASSERT_TRUE(DBTableItem::replaceStacks(
      kSingleUser, Value::array({Value{{"dbId", 1}, {"itemId", 2302}, {"count", 3}}})));
  // Stones and exchanges are the same in both cases, so the stage alone decides the red point.
  const std::pair<double, bool> cases[] = {{30, true}, {10, false}};
  for (auto [stage, red] : cases) {
    SCOPED_TRACE(stage);
    gameUser().setInstancingId(stage);
    open(Value{{"result", 0}, {"petCD", 0}, {"itemCD", 9}, {"exchangePetSum", 2}});
    EXPECT_EQ(text("stoneCount"), "3");
    EXPECT_EQ(shown("redPoint"), red);
    // The event takes a second path to the red point. If that path looked at the stones alone, the
    // point would turn on at stage 10.
    vx::dispatchEvent(PlainEventName::UPDATE_PIECE_NUM);
    EXPECT_EQ(shown("redPoint"), red) << "the listener and the refresh agree";
    // Locked: the unlock tip; open: the exchange screen is not built yet, so the not-open text.
    tap(*vxtest::findByName(page.get(), "exchangeBtn"));
    EXPECT_NE(findOnScreenByText(red ? std::string_view(LANGUAGE_TIPS_WORDS11)
                                     : std::string_view("通关历练关卡2-10解锁英雄装备兑换")),
              nullptr);
    // Long enough for the toast to leave the screen, so the next case cannot find this one's text.
    stepSeconds(3);
    LayerManager::removeLayout(page.get());
    page.reset();
    stepFrames(2);
  }
  open(Value{{"result", 0}, {"petCD", 0}});
  EXPECT_FALSE(shown("redPoint")) << "no exchanges left";
}

TEST_F(SingleDrawPageTest, DrawsRestartTheCountdownAndCountTenDraws) {
  auto& p = open(Value{{"result", 0}, {"petCD", 0}, {"itemCD", 0}});
  auto one = json::parse(fx::kHeroDrawOneReply).value();
  // A short wait in place of the canned one, so that the test can run it out.
  one["petCD"] = 3;
  server.answer(fx::kDrawPath, {.body = one.dump()});
  tap(*vxtest::findByName(page.get(), "oneDrawBtn"));
  settle();
  EXPECT_EQ(heardCount("REFRESH_RECUIT_COUNT"), 0u);
  EXPECT_EQ(gameUser().getIngot(), 27888);
  auto* show = dynamic_cast<ExShowHeroRewardPop*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(show, nullptr);
  LayerManager::popModule();
  settle();
  // A draw's wait is stored one lower than its petCD: 3 becomes 2 here and 40 becomes 39 below. It
  // therefore ends 3 s after the reply, without the repeated first second of an opening.
  EXPECT_EQ(p.heroCountdown(), 2);
  EXPECT_TRUE(p.isCounting());
  stepSeconds(3);
  EXPECT_FALSE(p.isCounting()) << "free 3 s after the reply";

  server.answer(fx::kDrawPath, {.body = fx::kHeroDrawTenReply});
  tap(*vxtest::findByName(page.get(), "tenDrawBtn"));
  settle();
  EXPECT_EQ(server.requests().back().params.find("sum")->second, "10");
  // The single draw above sent no count event; the ten-draw sends one and takes over the total
  // from its reply.
  EXPECT_EQ(heardCount("REFRESH_RECUIT_COUNT"), 1u);
  EXPECT_EQ(gameUser().getRecruitTotal(), 7);
  LayerManager::popModule();
  settle();

  // No reward lists: the diamonds and the countdown are still applied, but there is nothing to
  // show, so the page stays the top module.
  server.answer(fx::kDrawPath, {.body = R"({"result":0,"ingot":3,"petCD":40})"});
  tap(*vxtest::findByName(page.get(), "oneDrawBtn"));
  settle();
  EXPECT_EQ(gameUser().getIngot(), 3);
  EXPECT_EQ(p.heroCountdown(), 39);
  EXPECT_EQ(LayerManager::moduleCount(), 1u) << "no show without the lists";

  server.answer(fx::kDrawPath, {.body = R"({"result":2,"msg":"钻石不足"})"});
  tap(*vxtest::findByName(page.get(), "oneDrawBtn"));
  settle();
  EXPECT_NE(findOnScreenByText("钻石不足"), nullptr);
  EXPECT_LE(p.heroCountdown(), 39) << "the countdown goes on as it was";
  // The range leaves room for ticks while the request settles, yet rules out a countdown that was
  // cleared or started again.
  EXPECT_GE(p.heroCountdown(), 30);
  EXPECT_TRUE(p.isCounting());
}

TEST_F(SingleDrawPageTest, CountdownsOutOfRangeKeepThePagesOwn) {
  // The lowest int64, 2^63 (one past the highest int64) and a finite double far beyond any integer
  // type: none can be a number of seconds, and a plain conversion to int would not keep their
  // value.
  const Value extremes[] = {Value(std::numeric_limits<std::int64_t>::min()),
                            Value(std::uint64_t{9223372036854775808u}), Value(1e308)};
  for (const Value& countdown : extremes) {
    SCOPED_TRACE(countdown.dump());
    // From the opening reply: no countdown, so the draw is free.
    auto& p = open(Value{{"result", 0}, {"petCD", countdown}, {"itemCD", countdown}});
    EXPECT_FALSE(p.isCounting());
    EXPECT_EQ(p.heroCountdown(), 0);
    // From a draw reply: the countdown stays as it was.
    server.answer(fx::kDrawPath,
                  {.body = Value{{"result", 0}, {"ingot", 3}, {"petCD", countdown}}.dump()});
    tap(*vxtest::findByName(page.get(), "oneDrawBtn"));
    settle();
    // Two more seconds would reveal a ticker started by the bad value.
    stepSeconds(2);
    EXPECT_EQ(p.heroCountdown(), 0);
    EXPECT_FALSE(p.isCounting());
    LayerManager::removeLayout(page.get());
    page.reset();
    stepFrames(2);
  }
}

TEST_F(SingleDrawPageTest, CleanupSendsRefreshBibleRunsTheCallbackAndKeepsOthersListeners) {
  int calls = 0;
  int others = 0;
  int otherOwner = 0;
  // The address of a local serves as a second owner, distinct from both the page and the fixture.
  vx::addEventListener(
      {PlainEventName::UPDATE_PIECE_NUM, [&](engine::EventCustom&) { ++others; }, &otherOwner});
  open(Value{{"result", 0}, {"petCD", 0}}, [&] { ++calls; });
  LayerManager::removeLayout(page.get());
  page.reset();
  stepFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(heardCount("REFRESH_BIBLE"), 1u);
  // Clears what opening and closing the page may have sent, so the next dispatch is counted alone.
  others = 0;
  vx::dispatchEvent(PlainEventName::UPDATE_PIECE_NUM);
  EXPECT_EQ(others, 1);
  // The listener refers to locals of this test, so it has to go before they do.
  vx::removeEventListenersOfOwner(&otherOwner);
}

}  // namespace
}  // namespace vxtest
