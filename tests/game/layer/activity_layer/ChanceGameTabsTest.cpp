// The slot machines, the lucky draw and the online card flip opened the way the player opens
// them (a hub's tab) and played against the loopback server's scripted replies to their end
// states: what each shows, what it sends, when the replies reach the player state and the
// store, and what is left on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/LoginDailyRewardPopLayer.h"
#include "src/layer/activity_layer/OnlineRewardLayer.h"
#include "src/layer/activity_layer/SlotsGoldLayer.h"
#include "src/layer/activity_layer/SlotsIngotLayer.h"
#include "src/layer/activity_layer/luckyDrawLayer.h"
#include "src/layer/activity_layer/luckyDrawPop.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/pub/ShowReward.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "src/vx/EventBus.h"
#include "devserver/ActivityReplies.h"
#include "devserver/LuckDrawReplies.h"
#include "tests/game/layer/activity_layer/ActivityTabsTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace luckReplies = vxtest::luckdrawreplies;

constexpr int kChanceGameUser = 2301;

std::string chanceText(engine::Node* node) {
  auto* l = dynamic_cast<engine::Label*>(node);
  return l ? l->getString() : "<none>";
}

// The image a sprite shows, as the game names it.
std::string chanceImage(engine::Node* node) {
  auto* s = dynamic_cast<engine::Sprite*>(node);
  return s && s->getTexture() ? "res/" + s->getTexture()->path : "<none>";
}

class ChanceGameTabsTest : public ActivityTabsTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kChanceGameUser, 35, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    for (const auto& r : activityreplies::kActivityReplies) server.answer(r.path, {.body = r.body});
    for (const auto& r : luckReplies::kLuckDrawReplies) server.answer(r.path, {.body = r.body});
    gameUser().setIngot(1000);
    gameUser().setGold(1000000);
    gameUser().setFeicui(100000);
    gameUser().setActivityOpenStatus(Value::array({Value{{"huodongId", 1}, {"state", 1}},
                                                   Value{{"huodongId", 2}, {"state", 1}},
                                                   Value{{"huodongId", 8}, {"state", 1}}}));
  }

  // Opens a hub and the tab of the page at `file`.
  template <class Page>
  Page& openTab(const char* hubPath, const char* file) {
    showHub(hubPath);
    const auto& rows = hub->openRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].file != file) continue;
      if (hub->currentPosition() != static_cast<int>(i)) {
        auto* cell = hub->tabStrip()->cellAtIndex(static_cast<long>(i));
        EXPECT_NE(cell, nullptr);
        if (cell) tap(*cell->getChildren().front());
        settle();
      }
    }
    auto* page = dynamic_cast<Page*>(hub->tabPage());
    EXPECT_NE(page, nullptr) << file;
    return *page;
  }
  void closeHub() {
    LayerManager::removeLayout(hub);
    hub = nullptr;
    stepFrames(3);
  }
  std::vector<std::string> stripTexts(const SlotMachineLayer& page) {
    std::vector<std::string> out;
    for (auto* l : page.stripLabels()) out.push_back(l->getString());
    return out;
  }
};

// --- Slot machines ---

// The rule text stands at the bottom of the page, between the reels and the spin button, and
// clear of the diamond page's machine picture.
void expectRuleText(SlotMachineLayer& page) {
  auto* rule = vxtest::findByText(&page, LANGUAGE_KEY_TIP_SLOT);
  ASSERT_NE(rule, nullptr);
  const engine::Rect box = rule->getBoundingBox();
  EXPECT_GE(box.minX(), 0);
  EXPECT_LE(box.maxX(), page.getContentSize().width);
  EXPECT_GE(box.minY(), page.spinButton()->getBoundingBox().maxY());
  EXPECT_LE(box.maxY(), page.windowImage(0)->getParent()->getBoundingBox().minY());
  if (auto* machine = page.getChildByName(SlotMachineLayer::kMachineName)) {
    const engine::Rect frame = machine->getBoundingBox();
    EXPECT_LE(box.maxY(), frame.minY()) << "the rule line is clear of the machine picture";
    EXPECT_LE(frame.minY(), page.windowImage(0)->getParent()->getBoundingBox().minY());
    EXPECT_GE(frame.maxY(), page.windowImage(0)->getParent()->getBoundingBox().maxY())
        << "the machine still frames the reels";
  }
}

TEST_F(ChanceGameTabsTest, GoldSlotSpinsTodaysWindowOntoTheServersDigit) {
  auto& page = openTab<SlotsGoldLayer>(cityScreens::ACTIVITY, activityTabs::SLOTS_GOLD);
  EXPECT_EQ(page.todayPosition(), 6u);
  ASSERT_NE(page.reel(), nullptr);
  EXPECT_FALSE(page.reel()->isVisible());
  EXPECT_EQ(stripTexts(page), (std::vector<std::string>{"3", "1", "4", "1", "5", "?", "?"}));
  EXPECT_EQ(chanceImage(page.windowImage(0)), "res/activities/slotMachine/slot_4.png");
  EXPECT_EQ(chanceImage(page.windowImage(5)), "res/activities/slotMachine/slot_wen.png");
  EXPECT_EQ(chanceText(vxtest::findByName(&page, SlotMachineLayer::kPeriodName)), "12月20-12月31");
  EXPECT_NE(vxtest::findByName(&page, SlotMachineLayer::kOpenStripName), nullptr);
  expectRuleText(page);
  shot("chance_slot_gold");

  // A second press before the reply sends nothing more.
  tap(*page.spinButton());
  tap(*page.spinButton());
  settle();
  EXPECT_EQ(server.requestCount("/game/yaoSilver"), 1u);
  EXPECT_TRUE(page.isSpinning());
  EXPECT_FALSE(page.spinButton()->isEnable());
  EXPECT_TRUE(page.reel()->isVisible());
  EXPECT_FALSE(page.windowImage(6)->isVisible());
  tap(*page.spinButton());  // disabled while it spins
  stepSeconds(1);
  EXPECT_GT(page.reelDistance(), 0);
  EXPECT_TRUE(stepUntil([&] { return !page.isSpinning(); }));
  // Digit 9 is the strip's last symbol; the strip label follows, the open strip stays.
  EXPECT_EQ(page.reelDistance(), 210.0 * 30);
  EXPECT_EQ(page.reel()->getPositionY(), -6300);
  EXPECT_TRUE(page.spinButton()->isEnable());
  EXPECT_EQ(stripTexts(page)[6], "9");
  EXPECT_EQ(stripTexts(page)[5], "?");
  EXPECT_NE(vxtest::findByName(&page, SlotMachineLayer::kOpenStripName), nullptr);
  shot("chance_slot_gold_spun");

  // A second spin goes out again; the server's refusal is toasted and nothing moves.
  server.answer("/game/yaoSilver", {.body = R"({"result":3,"msg":"今天已经摇过了"})"});
  tap(*page.spinButton());
  settle();
  EXPECT_EQ(server.requestCount("/game/yaoSilver"), 2u);
  EXPECT_TRUE(toasted("今天已经摇过了"));
  EXPECT_FALSE(page.isSpinning());
  EXPECT_EQ(page.reelDistance(), 6300);
}

TEST_F(ChanceGameTabsTest, DiamondSlotFirstDayAndTheLastDigitsStrip) {
  // The last digit drawn: the final strip replaces the open one with the reply's digits.
  server.answer("/game/yaoGold", {.body = R"({"result":0,"list":[2,7,1,0],"finishState":0})"});
  server.answer("/game/yaoGoldWindow",
                {.body = R"({"result":0,"list":[2,7,1,-1],"yaoState":1,"rewardState":0,"finishState":1,)"
                         R"("beginMonth":12,"beginDay":24,"endMonth":12,"endDay":31})"});
  auto& page = openTab<SlotsIngotLayer>(cityScreens::ACTIVITY, activityTabs::SLOTS_INGOT);
  EXPECT_EQ(page.todayPosition(), 3u);
  tap(*page.spinButton());
  settle();
  EXPECT_TRUE(stepUntil([&] { return !page.isSpinning(); }));
  EXPECT_EQ(page.reelDistance(), 210.0 * 21);  // digit 0: two whole cycles passed
  stepSeconds(0.6);
  EXPECT_EQ(vxtest::findByName(&page, SlotMachineLayer::kOpenStripName), nullptr);
  ASSERT_NE(vxtest::findByName(&page, SlotMachineLayer::kFinalStripName), nullptr);
  EXPECT_EQ(stripTexts(page), (std::vector<std::string>{"2", "7", "1", "0"}));
  expectRuleText(page);
  shot("chance_slot_ingot_final");
}

TEST_F(ChanceGameTabsTest, SlotWithoutAReelOrWithABadDigitStillAnswers) {
  struct BadCase {
    const char* window;
    const char* play;
  };
  const BadCase cases[] = {
      // No spin today: no reel, the button still sends, and an accepted reply changes labels only.
      {R"({"result":0,"list":[3,1,4,1,5,-1,-1],"yaoState":0,"rewardState":0,"finishState":1})",
       R"({"result":0,"list":[3,1,4,1,5,-1,8],"finishState":1})"},
      // A digit out of range at today's position: no spin, nothing read from it.
      {R"({"result":0,"list":[3,1,4,1,5,-1,-1],"yaoState":1,"rewardState":0,"finishState":1})",
       R"({"result":0,"list":[3,1,4,1,5,-1,"12"],"finishState":1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    server.answer("/game/yaoSilverWindow", {.body = c.window});
    server.answer("/game/yaoSilver", {.body = c.play});
    auto& page = openTab<SlotsGoldLayer>(cityScreens::ACTIVITY, activityTabs::SLOTS_GOLD);
    ASSERT_NE(page.spinButton(), nullptr);
    EXPECT_TRUE(page.spinButton()->isEnable());
    tap(*page.spinButton());
    settle();
    stepSeconds(1);
    EXPECT_FALSE(page.isSpinning());
    EXPECT_EQ(page.reelDistance(), 0);
    const bool valid = std::string(c.play).find("\"12\"") == std::string::npos;
    EXPECT_EQ(stripTexts(page)[6], valid ? "8" : "?");
    closeHub();
  }
}

TEST_F(ChanceGameTabsTest, SlotClaimsShowTheGainsAndCloseTheActivity) {
  struct ClaimCase {
    const char* file;
    const char* window;
    const char* claimPath;
    const char* claimReply;
    int activityId;
    std::vector<double> gains;  // the balances' changes
    std::size_t shown;          // the pop-up's entries: only the balances that grew
  };
  const ClaimCase cases[] = {
      {activityTabs::SLOTS_GOLD, "/game/yaoSilverWindow", "/game/yaoSilverReward",
       luckReplies::kYaoSilverRewardReply, 2, {500000, 100000}, 2},
      // The jade total unchanged shows no jade entry.
      {activityTabs::SLOTS_GOLD, "/game/yaoSilverWindow", "/game/yaoSilverReward",
       R"({"result":0,"gold":1200000,"feicui":100000})", 2, {200000, 0}, 1},
      // Totals that lower a balance set it and show no gain for it: no pop-up at all here.
      {activityTabs::SLOTS_GOLD, "/game/yaoSilverWindow", "/game/yaoSilverReward",
       R"({"result":0,"gold":972612,"feicui":99000})", 2, {-27388, -1000}, 0},
      // A total out of range (or no whole number) leaves its balance as it is.
      {activityTabs::SLOTS_GOLD, "/game/yaoSilverWindow", "/game/yaoSilverReward",
       R"({"result":0,"gold":1e300,"feicui":100000.5})", 2, {0, 0}, 0},
      {activityTabs::SLOTS_INGOT, "/game/yaoGoldWindow", "/game/yaoGoldReward",
       luckReplies::kYaoGoldRewardReply, 1, {30388 - 1000}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.claimReply);
    gameUser().setIngot(1000);
    gameUser().setGold(1000000);
    gameUser().setFeicui(100000);
    gameUser().setActivityOpenStatusById(c.activityId, 1);
    server.answer(c.window, {.body = R"({"result":0,"list":[1,2,3,4,5,6,7],"yaoState":0,)"
                                     R"("rewardState":1,"finishState":0,"beginMonth":12,"beginDay":1,"endMonth":12,"endDay":7})"});
    server.answer(c.claimPath, {.body = c.claimReply});
    engine::Node* page = c.activityId == 2
                             ? static_cast<engine::Node*>(&openTab<SlotsGoldLayer>(cityScreens::ACTIVITY, c.file))
                             : &openTab<SlotsIngotLayer>(cityScreens::ACTIVITY, c.file);
    EXPECT_EQ(vxtest::findByName(page, SlotMachineLayer::kSpinName), nullptr);
    EXPECT_NE(vxtest::findByName(page, SlotMachineLayer::kFinalStripName), nullptr);
    auto* claim = vxtest::findByName(page, SlotMachineLayer::kClaimName);
    ASSERT_NE(claim, nullptr);
    if (c.activityId == 1) shot("chance_slot_ingot_claim");
    tap(*claim);
    tap(*claim);
    settle();
    EXPECT_EQ(server.requestCount(c.claimPath), 1u);
    EXPECT_EQ(vxtest::findByName(page, SlotMachineLayer::kClaimName), nullptr);
    EXPECT_NE(vxtest::findByName(page, SlotMachineLayer::kClaimedName), nullptr);
    EXPECT_EQ(json::toInteger<int>(gameUser().getActivityOpenStatusById(c.activityId)), 0);
    auto pops = rewardPopUpsIn(scene());
    ASSERT_EQ(pops.size(), c.shown > 0 ? 1u : 0u);
    if (!pops.empty()) {
      EXPECT_EQ(pops[0]->rewardCount(), c.shown);
    }
    if (c.activityId == 2) {
      EXPECT_EQ(gameUser().getGold(), c.gains[0] + 1000000);
      EXPECT_EQ(gameUser().getFeicui(), c.gains[1] + 100000);
    } else {
      EXPECT_EQ(gameUser().getIngot(), 30388);
    }
    closePopUps();
    closeHub();
    server.clearRequests();
  }
}

// --- Lucky draw ---

class LuckyDrawTabTest : public ChanceGameTabsTest {
 protected:
  luckyDrawLayer& openDraw() {
    return openTab<luckyDrawLayer>(cityScreens::ACTIVITY_NEW_YEAR, activityTabs::LUCKY_DRAW);
  }
  void notice(const char* name, int id) {
    gameUser().setZhongjiangInfo(Value{{"charName", name}, {"id", id}});
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_GONGXIFACAI);
  }
};

TEST_F(LuckyDrawTabTest, PullRunsBothReelsToThePrizeThenAppliesTheReplyOnce) {
  auto& page = openDraw();
  EXPECT_EQ(chanceText(page.price()), "免费");
  EXPECT_NE(vxtest::findByText(&page, "本次 "), nullptr) << "the caption reads with a free price";
  EXPECT_EQ(chanceText(vxtest::findByName(&page, "luckyPeriod")), "活动时间：2月1日~2月15日");
  EXPECT_TRUE(page.spinUp()->isVisible());
  shot("chance_luckydraw");

  tap(*page.knob());
  tap(*page.knob());
  settle();
  EXPECT_EQ(server.requestCount("/game/receiveChouReward"), 1u);
  // The pull is shown: the mask covers the scene, the knob and the toggle are off, the reply
  // waits; nothing of it is applied yet.
  EXPECT_TRUE(page.isMaskShown());
  EXPECT_NE(findOnScreenByName(luckyDrawLayer::kMaskName), nullptr);
  EXPECT_FALSE(page.knob()->isEnable());
  EXPECT_FALSE(page.toggle()->isEnable());
  EXPECT_TRUE(page.hasPendingReply());
  EXPECT_EQ(gameUser().getFeicui(), 100000);
  // A notice during the pull waits for its end.
  notice("阿明", 2);
  EXPECT_TRUE(page.tickerNotices().empty());

  // The knob reaches the bottom after 0.29 s; the spin-up reel's set-up at 0.39 s then shows
  // the blur for 1 s before the landing reel runs.
  EXPECT_TRUE(stepUntil([&] { return page.landing() != nullptr; }));
  EXPECT_TRUE(page.isBlurShown());
  EXPECT_EQ(page.landingWords(), (std::vector<int>{2, 3, 4, 5, 6}));
  // The blur goes at the third move (the first whose counter passes 80).
  EXPECT_TRUE(stepUntil([&] { return page.landingDistance() > 80; }));
  EXPECT_TRUE(page.isBlurShown());
  EXPECT_TRUE(stepUntil([&] { return page.landingDistance() > 160; }));
  EXPECT_FALSE(page.isBlurShown());
  EXPECT_FALSE(page.spinUp()->isVisible());
  shot("chance_luckydraw_spinning");
  EXPECT_TRUE(stepUntil([&] { return !rewardPopUpsIn(scene()).empty(); }));
  EXPECT_EQ(page.landingDistance(), 700);
  EXPECT_EQ(page.landing()->getPositionY(), -700);
  EXPECT_NE(vxtest::findByName(page.landing(), "word_6"), nullptr);
  // The end step: the ticker shows the notice, fireworks burst, the price is the reply's.
  EXPECT_EQ(page.tickerNotices().size(), 1u);
  EXPECT_EQ(chanceText(page.price()), "50钻石");
  EXPECT_FALSE(vxtest::findAllByName(&page, luckyDrawLayer::kFireworkName).empty());
  // Then the pop-up, and the reply applied once; the mask goes and the knob works again.
  EXPECT_EQ(rewardPopUpsIn(scene())[0]->rewardCount(), 1u);
  EXPECT_EQ(gameUser().getFeicui(), 1200000);
  EXPECT_FALSE(page.isDrawing());
  EXPECT_FALSE(page.hasPendingReply());
  EXPECT_FALSE(page.isMaskShown());
  EXPECT_EQ(findOnScreenByName(luckyDrawLayer::kMaskName), nullptr);
  EXPECT_TRUE(page.knob()->isEnable());
  shot("chance_luckydraw_prize");
  // The fireworks end with the pop-up.
  closePopUps();
  stepSeconds(3);
  EXPECT_TRUE(vxtest::findAllByName(&page, luckyDrawLayer::kFireworkName).empty());

  // A second pull starts from word 1 again, the last landing reel gone; a reply cost of 0
  // shows as a price, not as the free text.
  server.answer("/game/receiveChouReward",
                {.body = R"({"result":0,"configId":1,"cost":0,"property":["418,1300000"]})"});
  tap(*page.knob());
  settle();
  EXPECT_EQ(page.landing(), nullptr);
  EXPECT_TRUE(page.spinUp()->isVisible());
  EXPECT_TRUE(stepUntil([&] { return !rewardPopUpsIn(scene()).empty(); }));
  EXPECT_EQ(page.landingWords(), (std::vector<int>{16, 17, 18, 19, 1}));
  EXPECT_EQ(chanceText(page.price()), "0钻石");
  EXPECT_EQ(gameUser().getFeicui(), 1300000);
}

// A prize the table does not know: the pop-up shows what the reply applies, the jade it raises.
// Beside a VIP level out of range the reply pays nothing and shows nothing the player does not
// get: it is refused whole.
TEST_F(LuckyDrawTabTest, AnUnknownPrizeShowsWhatTheReplyApplies) {
  auto& page = openDraw();
  server.answer("/game/receiveChouReward",
                {.body = R"({"result":0,"configId":99,"cost":50,)"
                         R"("property":["418,1200000","406,1e308"],"bagItems":[]})"});
  tap(*page.knob());
  settle();
  EXPECT_TRUE(stepUntil([&] { return !page.hasPendingReply(); }));
  EXPECT_TRUE(rewardPopUpsIn(scene()).empty());
  EXPECT_EQ(gameUser().getFeicui(), 100000);
  EXPECT_EQ(gameUser().getVip(), 0);
  stepSeconds(3);

  server.answer("/game/receiveChouReward",
                {.body = R"({"result":0,"configId":99,"cost":50,)"
                         R"("property":["418,1200000"],"bagItems":[]})"});
  tap(*page.knob());
  settle();
  EXPECT_TRUE(stepUntil([&] { return !page.hasPendingReply(); }));
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 1u);
  EXPECT_NE(vxtest::findByText(pops[0], "1100000"), nullptr);
  EXPECT_EQ(gameUser().getFeicui(), 1200000);
}

TEST_F(LuckyDrawTabTest, RefusalsAndCleanupMidPull) {
  auto& first = openDraw();
  // A refusal: a toast, no mask, the knob works again.
  server.answer("/game/receiveChouReward", {.body = R"({"result":5,"msg":"钻石不足"})"});
  tap(*first.knob());
  settle();
  EXPECT_TRUE(toasted("钻石不足"));
  EXPECT_FALSE(first.isDrawing());
  EXPECT_FALSE(first.isMaskShown());
  closeHub();

  // The page goes in the middle of a pull: the reply is applied at once, exactly once, and the
  // mask goes with it.
  server.answer("/game/receiveChouReward", {.body = luckReplies::kReceiveChouRewardReply});
  auto& page = openDraw();
  tap(*page.knob());
  settle();
  stepSeconds(0.5);
  ASSERT_TRUE(page.hasPendingReply());
  closeHub();
  EXPECT_EQ(gameUser().getFeicui(), 1200000);
  EXPECT_EQ(findOnScreenByName(luckyDrawLayer::kMaskName), nullptr);
  EXPECT_TRUE(rewardPopUpsIn(scene()).empty());
  gameUser().setFeicui(5);
  stepSeconds(3);
  EXPECT_EQ(gameUser().getFeicui(), 5);
}

// Notices that came before the page opened are in the ticker from the start, the newest in view.
TEST_F(LuckyDrawTabTest, NoticesFromBeforeTheOpeningShowAtOnce) {
  gameUser().setZhongjiangInfo(Value{{"charName", "早到"}, {"id", 3}});
  gameUser().setZhongjiangInfo(Value{{"charName", "晚到"}, {"id", 4}});
  auto& page = openDraw();
  ASSERT_EQ(page.tickerNotices().size(), 2u);
  EXPECT_EQ(page.ticker()->numberOfCells(), 2);
  EXPECT_NE(vxtest::findByText(page.ticker(), "晚到抽中了 "), nullptr);
}

TEST_F(LuckyDrawTabTest, TickerKeepsTheNewestTwentyAndTheToggleGuardsThePrizeList) {
  auto& page = openDraw();
  EXPECT_EQ(page.ticker()->numberOfCells(), 0);
  for (int i = 1; i <= 21; ++i) notice(("玩家" + std::to_string(i)).c_str(), i % 19 + 1);
  ASSERT_EQ(page.tickerNotices().size(), 20u);
  EXPECT_EQ(json::getString(page.tickerNotices().front(), "charName"), "玩家2");
  EXPECT_EQ(page.ticker()->numberOfCells(), 20);
  EXPECT_FALSE(page.ticker()->isTouchEnabled());
  // Collapsed, the newest row is the one in view.
  EXPECT_NE(vxtest::findByText(page.ticker(), "玩家21抽中了 "), nullptr);
  // A name is shown as it is, never read as markup.
  notice("[color=red]x", 3);
  EXPECT_NE(vxtest::findByText(page.ticker(), "[color=red]x抽中了 "), nullptr);

  tap(*page.toggle());
  stepFrames(2);
  EXPECT_TRUE(page.isTickerExpanded());
  EXPECT_TRUE(page.ticker()->isTouchEnabled());
  EXPECT_FALSE(page.prizeListButton()->isEnable());
  shot("chance_luckydraw_ticker");
  tap(*page.toggle());
  stepFrames(2);
  EXPECT_FALSE(page.isTickerExpanded());
  EXPECT_TRUE(page.prizeListButton()->isEnable());

  // The prize list: every prize in table order, the word cut at whole characters.
  tap(*page.prizeListButton());
  stepSeconds(0.5);
  auto* pop = dynamic_cast<luckyDrawPop*>(findOnScreenByName(luckyDrawPop::kName));
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->rowCount(), 19u);
  EXPECT_NE(vxtest::findByText(pop, "新年快乐 :(可获得)"), nullptr);
  shot("chance_luckydraw_prizes");
}

// --- Online card flip ---

class CardFlipTabTest : public ChanceGameTabsTest {
 protected:
  OnlineRewardLayer& openFlip() {
    return openTab<OnlineRewardLayer>(cityScreens::ACTIVITY, activityTabs::ONLINE_REWARD);
  }
  bool faceUp(OnlineRewardLayer& page, int p) {
    return chanceImage(page.card(p)->getStateNormal()) == OnlineRewardLayer::kFront;
  }
  std::string priceOn(OnlineRewardLayer& page, int p) {
    auto* buy = vxtest::findByName(page.card(p), OnlineRewardLayer::kBuyName);
    return buy ? chanceText(vxtest::findByName(buy, "cardPrice")) : "<none>";
  }
};

TEST_F(CardFlipTabTest, FreeFlipRevealsTheRepliesCardsThenTheWindowAndTheWait) {
  auto& page = openFlip();
  EXPECT_EQ(page.promptText(), "可以翻牌了");
  EXPECT_EQ(page.promptCountdown(), "");
  EXPECT_EQ(chanceText(page.lastTurnLabel()), "4");
  EXPECT_EQ(chanceText(page.cumulativeLabel()), "累计翻牌奖励:1/4");
  EXPECT_EQ(gameUser().getOnlineTime(), 12);
  shot("chance_cardflip");

  tap(*page.card(2));
  tap(*page.card(2));
  settle();
  EXPECT_EQ(server.requestCount("/game/timeReward"), 1u);
  EXPECT_EQ(param("/game/timeReward", "index"), "2");
  // The item is stored before any card turns; card 2 turns first, the others 0.2 s later.
  EXPECT_EQ(json::toNumber(DBTableItem::getData(kChanceGameUser, Value{{"dbid", 311}})["count"]), 10);
  stepSeconds(0.2);
  EXPECT_TRUE(faceUp(page, 2));
  EXPECT_FALSE(faceUp(page, 1));
  EXPECT_FALSE(faceUp(page, 3));
  EXPECT_TRUE(rewardPopUpsIn(scene()).empty());
  stepSeconds(0.4);
  EXPECT_TRUE(faceUp(page, 1));
  EXPECT_TRUE(faceUp(page, 3));
  ASSERT_EQ(rewardPopUpsIn(scene()).size(), 1u);
  EXPECT_NE(vxtest::findByName(page.card(2), OnlineRewardLayer::kStampName), nullptr);
  EXPECT_EQ(chanceText(vxtest::findByName(page.card(3), OnlineRewardLayer::kCardNameLabel)), "金币");
  EXPECT_EQ(priceOn(page, 3), "100");
  EXPECT_EQ(priceOn(page, 1), "100");
  EXPECT_EQ(page.promptCountdown(), "30");
  EXPECT_EQ(page.promptText(), "正在翻牌中");
  EXPECT_TRUE(page.isTurning());
  closePopUps();
  shot("chance_cardflip_window");

  // A paid card: one request however often it is tapped; its stamp, the other's new price.
  server.answer("/game/timeReward",
                {.body = R"({"result":0,"totalChouPai":3,"ingotChouPai":1,"surplusTime":0,"rewardList":[)"
                         R"({"index":3,"rewardType":2,"rewardSum":20000,"state":1},)"
                         R"({"index":1,"rewardType":3,"rewardSum":300,"state":0}],"curReward":"2,0,20000",)"
                         R"("property":["402,1020000"]})"});
  auto* buy = vxtest::findByName(page.card(3), OnlineRewardLayer::kBuyName);
  ASSERT_NE(buy, nullptr);
  tap(*buy);
  tap(*buy);
  settle();
  EXPECT_EQ(server.requestCount("/game/timeReward"), 2u);
  EXPECT_EQ(param("/game/timeReward", "index"), "3");
  EXPECT_EQ(gameUser().getGold(), 1020000);
  EXPECT_EQ(vxtest::findByName(page.card(3), OnlineRewardLayer::kBuyName), nullptr);
  EXPECT_NE(vxtest::findByName(page.card(3), OnlineRewardLayer::kStampName), nullptr);
  EXPECT_EQ(priceOn(page, 1), "200");
  EXPECT_EQ(rewardPopUpsIn(scene()).size(), 1u);
  EXPECT_EQ(chanceText(page.cumulativeLabel()), "累计翻牌奖励:3/4");
  closePopUps();

  // The window's end: the wait of the next free flip (5 minutes), the cards face down.
  EXPECT_TRUE(stepUntil([&] { return page.promptText() != "正在翻牌中"; }, 40 * 60));
  EXPECT_EQ(page.promptCountdown(), "05:00");
  EXPECT_EQ(page.promptText(), "今日已翻牌2/5") << "two free flips made";
  stepSeconds(1);
  EXPECT_FALSE(faceUp(page, 1));
  EXPECT_TRUE(page.isReverse());
  EXPECT_EQ(page.promptCountdown(), "04:59");
  shot("chance_cardflip_wait");
}

// A flip whose granted reward has an amount no reward can have turns its cards and stores its
// stacks but opens no reward pop-up.
TEST_F(CardFlipTabTest, AFlipsRewardWithAnImpossibleAmountOpensNoPopUp) {
  auto& page = openFlip();
  std::string reply = luckReplies::kTimeRewardReply;
  const std::string granted = R"("curReward":"4,2008,10")";
  reply.replace(reply.find(granted), granted.size(), R"("curReward":"4,2008,1e300")");
  server.answer("/game/timeReward", {.body = reply});
  tap(*page.card(2));
  settle();
  stepSeconds(2);
  EXPECT_TRUE(faceUp(page, 2));
  EXPECT_EQ(json::toNumber(DBTableItem::getData(kChanceGameUser, Value{{"dbid", 311}})["count"]),
            10);
  EXPECT_TRUE(rewardPopUpsIn(scene()).empty());
}

// A flip's ring covers the screen, not the page; a reply that arrives after the hub closed is
// still stored and its reward pop-up still opens.
TEST_F(CardFlipTabTest, AFlipAnsweredAfterTheHubClosedStillShowsItsReward) {
  auto& page = openFlip();
  server.answer("/game/timeReward", {.body = luckReplies::kTimeRewardReply, .delayMs = 300});
  tap(*page.card(2));
  stepFrames(2);
  EXPECT_EQ(page.getChildByName(HttpSession::kRingName), nullptr);
  EXPECT_NE(scene().getChildByName(HttpSession::kRingName), nullptr);
  closeHub();
  settle();
  EXPECT_EQ(server.requestCount("/game/timeReward"), 1u);
  EXPECT_EQ(json::toNumber(DBTableItem::getData(kChanceGameUser, Value{{"dbid", 311}})["count"]), 10);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u) << "the granted reward shows also after the page has gone";
  EXPECT_EQ(pops[0]->rewardCount(), 1u);
}

TEST_F(CardFlipTabTest, WaitToastsAndOverStaysFaceUp) {
  // A wait: its time before the text, and a card touch only toasts it.
  server.answer("/game/timeRewardRecord",
                {.body = R"({"result":0,"surplusTime":125,"totalChouPai":2,"ingotChouPai":0,"list":[4]})"});
  auto& waiting = openFlip();
  EXPECT_EQ(waiting.promptCountdown(), "02:05");
  EXPECT_EQ(waiting.promptText(), "今日已翻牌2/5");
  tap(*waiting.card(1));
  stepFrames(2);
  EXPECT_TRUE(toasted("02:05后才可翻牌，请耐心等待"));
  EXPECT_EQ(server.requestCount("/game/timeReward"), 0u);
  EXPECT_EQ(waiting.promptCountdown(), "02:02");
  closeHub();

  // Five rows, seven flips, two paid: no free flip is left whatever the record's wait.
  for (const char* surplus : {"0", "40"}) {
    server.answer("/game/timeRewardRecord",
                  {.body = std::string(R"({"result":0,"totalChouPai":7,"ingotChouPai":2,"surplusTime":)") +
                           surplus + "}"});
    auto& over = openFlip();
    EXPECT_EQ(over.promptText(), "今日翻牌次数已用完") << surplus;
    EXPECT_EQ(chanceText(over.lastTurnLabel()), "0");
    closeHub();
  }

  // The last free flip: after its window the cards stay face up and the flips are over.
  server.answer("/game/timeRewardRecord",
                {.body = R"({"result":0,"surplusTime":0,"totalChouPai":4,"ingotChouPai":0})"});
  server.answer("/game/timeReward",
                {.body = R"({"result":0,"totalChouPai":5,"ingotChouPai":0,"surplusTime":0,"rewardList":[)"
                         R"({"index":1,"rewardType":3,"rewardSum":10,"state":1}],"curReward":"3,0,10"})"});
  auto& last = openFlip();
  tap(*last.card(1));
  settle();
  stepSeconds(31);
  closePopUps();
  EXPECT_EQ(last.promptText(), "今日翻牌次数已用完");
  EXPECT_TRUE(faceUp(last, 1));
  EXPECT_NE(vxtest::findByName(last.card(1), OnlineRewardLayer::kStampName), nullptr);
}

TEST_F(CardFlipTabTest, CumulativeRewardsThroughThePopUp) {
  server.answer("/game/timeRewardRecord",
                {.body = R"({"result":0,"surplusTime":60,"totalChouPai":8,"ingotChouPai":3,"list":[4]})"});
  server.answer("/game/chouPaiReward", {.body = R"({"result":0,"number":8,"property":["403,1500"]})"});
  auto& page = openFlip();
  EXPECT_EQ(chanceText(page.cumulativeLabel()), "累计翻牌奖励:8/8");
  EXPECT_TRUE(page.boxLight()->isVisible());
  EXPECT_NE(page.box()->getActionByTag(OnlineRewardLayer::kPulseTag), nullptr);
  tap(*page.box());
  stepSeconds(0.5);
  auto* pop = dynamic_cast<LoginDailyRewardPopLayer*>(findOnScreenByName(LoginDailyRewardPopLayer::kName));
  ASSERT_NE(pop, nullptr);
  ASSERT_EQ(pop->rowCount(), 3u);
  EXPECT_NE(vxtest::findByText(pop->rowNode(1), "累计翻牌8次可领取"), nullptr);
  shot("chance_cardflip_cumulative");

  // A refusal leaves the row as it was.
  server.answer("/game/chouPaiReward", {.body = R"({"result":2,"msg":"条件未达成"})"});
  ASSERT_NE(pop->rowButton(1), nullptr);
  tap(*pop->rowButton(1));
  settle();
  EXPECT_TRUE(toasted("条件未达成"));
  EXPECT_NE(pop->rowButton(1), nullptr);

  server.answer("/game/chouPaiReward", {.body = R"({"result":0,"number":8,"property":["403,1500"]})"});
  tap(*pop->rowButton(1));
  settle();
  EXPECT_EQ(param("/game/chouPaiReward", "count"), "8");
  EXPECT_EQ(pop->rowButton(1), nullptr);
  EXPECT_EQ(gameUser().getIngot(), 1500);
  EXPECT_EQ(rewardPopUpsIn(scene()).size(), 1u);
  EXPECT_EQ(chanceText(page.cumulativeLabel()), "累计翻牌奖励:8/12");
  EXPECT_FALSE(page.boxLight()->isVisible());
  EXPECT_EQ(page.box()->getActionByTag(OnlineRewardLayer::kPulseTag), nullptr);
}

}  // namespace
}  // namespace vxtest
