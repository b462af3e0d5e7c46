// The four activity hubs opened the way the main city opens them, against the loopback game
// server: the strip's order, highlight and red points, the tab page "activityTabLayer" made
// through the module registry, tab switches and their replies, failed fetches, the tap shield,
// the red-point event and the cleanup. The tab pages here are ProbeTabPage, the worked example
// of the tab-page contract (ActivityTab.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "devserver/ActivityReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

constexpr int kHubUser = 2101;
constexpr const char* kProbeEvent = "PROBE_TAB_EVENT";

// A tab page as the contract has it: made by create from ActivityTabParams, sized to the hub's
// tab-page area, with a global listener of a name every probe page uses, of which its cleanup
// removes only its own.
class ProbeTabPage : public engine::Node {
 public:
  static std::shared_ptr<ProbeTabPage> create(const ActivityTabParams& params, std::string file,
                                              std::vector<std::string>* log) {
    // The constructor is private, so make_shared could not reach it; new works because this is a
    // member.
    std::shared_ptr<ProbeTabPage> page(new ProbeTabPage());
    page->data = params.httpData;
    page->hub = params.parentLayer;
    page->_file = std::move(file);
    page->_log = log;
    const engine::Size size = params.parentLayer->tabPageSize();
    page->setContentSize(size);
    page->addChild(engine::LayerColor::create({40, 60, 90, 200}, size.width, size.height));
    auto label = vx::createLabel({.text = page->_file, .fontSize = 26});
    label->setPosition(size.width / 2, size.height / 2);
    page->addChild(label);
    // The listener gets a raw pointer because the event bus holds it apart from the page; a shared
    // one would keep the page alive through its own listener. The pointer stays good because
    // cleanup removes the listener, and it is also the owner by which cleanup finds it.
    ProbeTabPage* self = page.get();
    vx::addEventListener({kProbeEvent, [self](engine::EventCustom&) { self->_log->push_back("heard:" + self->_file); },
                          self});
    return page;
  }
  // Logs first, so that the tests can order this teardown against the "create:" entries written by
  // probe().
  void cleanup() override {
    _log->push_back("cleanup:" + _file);
    vx::removeEventListener(kProbeEvent, this);
    engine::Node::cleanup();
  }

  // The reply as the hub passes it on; null for a tab that fetches nothing.
  Value data;
  ActivityHub* hub = nullptr;

 private:
  ProbeTabPage() = default;
  std::string _file;
  std::vector<std::string>* _log = nullptr;
};

const char* const kProbedTabs[] = {
    activityTabs::LEVEL_REWARD,     activityTabs::CHECK_IN_DAILY,   activityTabs::LOG_IN_DAILY,
    activityTabs::ONLINE_REWARD,    activityTabs::PRAYER,           activityTabs::SLOTS_INGOT,
    activityTabs::SLOTS_GOLD,       activityTabs::FIRST_RECHARGE,   activityTabs::VIP_DAILY_REWARD,
    activityTabs::TOTAL_RECHARGE,   activityTabs::SINGLE_RECHARGE,  activityTabs::DAILY_RECHARGE,
    activityTabs::PRIVILEGE_AWARD,  activityTabs::LUCKY_TURN,       activityTabs::RED_PACKET,
    activityTabs::LUCKY_DRAW,       activityTabs::CHONGBANG_PM,     activityTabs::POWER_HELP_GIFT};

std::string shortName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string hubTextureOf(engine::Node* node) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite || !sprite->getTexture()) return {};
  return "res/" + sprite->getTexture()->path;
}

class ActivityHubTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kHubUser, 30, 10);
    // The game's modules go in first and the probes after them, so that the tab paths lead to
    // ProbeTabPage during a test.
    ModuleList::registerAll(ModuleLoader::getInstance());
    for (const char* path : kProbedTabs) probe(path);
    // Default replies for the tab endpoints. A test that needs a refusal or a delay calls answer()
    // again for the same path.
    for (const auto& r : vxtest::activityreplies::kActivityReplies) server.answer(r.path, {.body = r.body});
    vx::addEventListener({CUSTOM_EVENT::REFRESH_TOP_INFO, [this](engine::EventCustom&) { ++topRefreshes; }});
  }
  void TearDown() override {
    // The probe factories capture the fixture, so they have to leave the module loader before it
    // is destroyed. registerAll then puts back the game's own modules for later tests.
    for (const char* path : kProbedTabs) ModuleLoader::getInstance().unregisterModule(path);
    ModuleList::registerAll(ModuleLoader::getInstance());
    BattleLaunchTestBase::TearDown();
  }
  void probe(const std::string& path) {
    // The path is captured by value, since the factory runs later, when the hub asks for the page.
    // The log entry comes before create(), so "create:" followed by a name means that the hub
    // asked for that page.
    ActivityTabModule::add(ModuleLoader::getInstance(), path, [this, path](const ActivityTabParams& p) {
      log.push_back("create:" + shortName(path));
      return ProbeTabPage::create(p, shortName(path), &log);
    });
  }

  // As the main city's menu does: the shield, then the hub's module with tab 1.
  ActivityHub* openHub(const char* path) {
    LayerManager::addShieldLayout();
    // buildCityScreen is expected to return a screen even when the first fetch fails later, so the
    // outcome is read from shownHub() once everything has settled: null means that no hub came up.
    EXPECT_NE(buildCityScreen("test", path, {.index = 1}), nullptr);
    settle();
    return shownHub();
  }
  ActivityHub* shownHub() {
    // Takes the first hub in the list, so a test that opens several has to remove the earlier one
    // first.
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* hub = dynamic_cast<ActivityHub*>(layer)) return hub;
    }
    return nullptr;
  }
  bool shielded() { return scene().getChildByName(LayerManager::kShieldName) != nullptr; }
  static VXPushButton* tabButton(ActivityHub& hub, long position) {
    auto* cell = hub.tabStrip()->cellAtIndex(position);
    // A cell that the table does not hand out, or one without children, gives null. The button has
    // to be the cell's first child.
    if (!cell || cell->getChildren().empty()) return nullptr;
    return dynamic_cast<VXPushButton*>(cell->getChildren().front().get());
  }
  // The strip's cells on screen: the title (or the picture) of each, "*" on the highlighted one
  // and "!" where the red point shows.
  static std::string strip(ActivityHub& hub) {
    std::string out;
    for (long i = 0; i < static_cast<long>(hub.openRows().size()); ++i) {
      auto* button = tabButton(hub, i);
      // Tabs without a button are left out of the text, so the result can hold fewer tabs than
      // openRows().
      if (!button) continue;
      std::string face;
      if (auto* title = dynamic_cast<engine::Label*>(button->getChildByName("activityTabTitle"))) {
        face = title->getString();
      } else if (auto* normal = button->getStateNormal(); normal && normal->getChildrenCount() > 1) {
        // A picture tab has no title label. Its picture is read from the last child of the normal
        // state, and the file name serves as the title, such as "activitiesTab_1.png".
        face = shortName(hubTextureOf(normal->getChildren().back().get()));
      }
      if (button->isSelected()) face += "*";
      // "*" is added before "!", so a tab with both would read "title*!". No expected strip has
      // that, because the current tab shows no red point.
      if (button->getChildByName(ActivityHub::kRedPointName)) face += "!";
      out += (out.empty() ? "" : "|") + face;
    }
    return out;
  }
  ProbeTabPage* page(ActivityHub& hub) { return dynamic_cast<ProbeTabPage*>(hub.tabPage()); }
  std::size_t fetches(const std::string& path) const { return server.requestCount(path); }

  std::vector<std::string> log;
  int topRefreshes = 0;
};

TEST_F(ActivityHubTest, EachHubOpensWithItsStripAndFirstPage) {
  struct HubCase {
    const char* name;
    const char* path;
    // A list of ids and states, the form that GameUser takes here; the tests of the rows use a map
    // keyed by id instead.
    Value openState;
    double firstPay;
    // Claim flags counted from 1. In the daily case {1, 0, 1, 1} lights id 1, the check-in, and id
    // 3, the online reward. Id 4 is set too, but it belongs to the level reward, which is the
    // current tab and so shows no point.
    Value flags;
    const char* fetch;  // the first fetch, or "" for a tab without data
    std::string strip;
    std::string firstPage;
    const char* shot;
  };
  // The two recharge cases share their flags: the VIP tab, id 8, is marked in the first and not in
  // the second, where it is the current tab.
  const HubCase cases[] = {
      {"daily welfare", cityScreens::ACTIVITY, Value::array({Value{{"huodongId", 5}, {"state", 1}}}), 0,
       Value::array({1, 0, 1, 1}), "/game/levelRewardRecord",
       "等级奖励*|每日签到!|每日登录|在线奖励!|许愿池", "LevelRewardLayer", "activity_hub_daily"},
      {"recharge before the first recharge", cityScreens::ACTIVITY_REC,
       Value::array({Value{{"huodongId", 10}, {"state", 1}}}), 0,
       Value::array({0, 0, 0, 0, 1, 0, 0, 1}), "", "首充礼包*|VIP每日奖励!|累计充值!|每日充值|特权礼包",
       "FirstRechargeLayer", "activity_hub_recharge"},
      {"recharge after the first recharge", cityScreens::ACTIVITY_REC, Value::array(), 2,
       Value::array({0, 0, 0, 0, 1, 0, 0, 1}), "", "VIP每日奖励*|每日充值|特权礼包",
       "VipDailyRewardLayer", nullptr},
      {"New Year", cityScreens::ACTIVITY_NEW_YEAR,
       Value::array({Value{{"huodongId", 8}, {"state", 1}}, Value{{"huodongId", 9}, {"state", 1}}}), 0,
       Value::array(), "/game/totalPayRewardList", "activitiesTab_1.png*|activitiesTab_2.png",
       "RedPacketLayer", "activity_hub_newyear"},
      {"New Year, only the lucky draw", cityScreens::ACTIVITY_NEW_YEAR,
       Value::array({Value{{"huodongId", 8}, {"state", 1}}}), 0, Value::array(),
       "/game/chouRewardList", "activitiesTab_2.png*", "luckyDrawLayer", nullptr},
      {"rank race", cityScreens::ACTIVITY_CHONG_BANG, Value::array(), 0,
       Value::array({0, 0, 0, 0, 0, 0, 1}), "/game/allRank", "冲榜排名*|助力礼包", "Chongbang_PM",
       "activity_hub_rankrace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gameUser().setActivityOpenStatus(c.openState);
    gameUser().setFirstPayState(c.firstPay);
    gameUser().setActivityStatus(c.flags);
    server.clearRequests();
    log.clear();
    ActivityHub* hub = openHub(c.path);
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(shielded());
    EXPECT_EQ(strip(*hub), c.strip);
    EXPECT_EQ(log, (std::vector<std::string>{"create:" + c.firstPage}));
    ProbeTabPage* shown = page(*hub);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), "activityTabLayer");
    EXPECT_EQ(shown->getParent(), hub->contentHost());
    EXPECT_EQ(shown->hub, hub);
    EXPECT_EQ(shown->getContentSize(), hub->tabPageSize());
    // Tests the first character: an empty path stands for a tab that must send no request and hand
    // the page null data.
    if (*c.fetch) {
      EXPECT_EQ(fetches(c.fetch), 1u);
      // The default of -1 makes a reply without a "result" fail instead of passing as 0.
      EXPECT_EQ(json::getInteger<int>(shown->data, "result", -1), 0);
    } else {
      EXPECT_TRUE(server.requests().empty());
      EXPECT_TRUE(shown->data.is_null());
    }
    if (c.shot) {
      stepFrames(2);
      auto shot = saveScreenShot(scene(), c.shot);
      EXPECT_TRUE(shot.has_value());
    }
    // Closes the hub before the next case, since shownHub() could find this one again. The page's
    // cleanup must be the last entry in the log.
    LayerManager::removeLayout(hub);
    EXPECT_EQ(log.back(), "cleanup:" + c.firstPage);
  }
  // The daily welfare's size and the others', as the tab pages get them.
  gameUser().setActivityOpenStatus(Value::array());
  ActivityHub* daily = openHub(cityScreens::ACTIVITY);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->tabPageSize(), (engine::Size{856, 415}));
}

TEST_F(ActivityHubTest, TabSwitchReplacesThePageAndMovesHighlightAndRedPoints) {
  // Flag 1 belongs to the check-in and flag 4 to the level reward. The level reward is the current
  // tab at first, so its point appears only after the highlight moves on.
  gameUser().setActivityStatus(Value::array({1, 0, 0, 1}));
  ActivityHub* hub = openHub(cityScreens::ACTIVITY);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(strip(*hub), "等级奖励*|每日签到!|每日登录|在线奖励");
  log.clear();

  tap(*tabButton(*hub, 1));
  // The tapped tab drops its red point at once, before its reply.
  EXPECT_EQ(strip(*hub), "等级奖励!|每日签到*|每日登录|在线奖励");
  settle();
  EXPECT_EQ(log, (std::vector<std::string>{"cleanup:LevelRewardLayer", "create:CheckInDailyLayer"}));
  EXPECT_EQ(hub->currentPosition(), 1);
  // The new page's listener of a name the old page used too survives the old page's cleanup.
  vx::dispatchEvent(kProbeEvent);
  EXPECT_EQ(log.back(), "heard:CheckInDailyLayer");
  EXPECT_EQ(std::count(log.begin(), log.end(), "heard:LevelRewardLayer"), 0);

  // The current tab again: fetched and built anew, still highlighted.
  log.clear();
  tap(*tabButton(*hub, 1));
  settle();
  // One fetch from the first tap and one from the second: a tap on the current tab is not ignored.
  EXPECT_EQ(fetches("/game/getCheckInDailyList"), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"cleanup:CheckInDailyLayer", "create:CheckInDailyLayer"}));
  EXPECT_EQ(strip(*hub), "等级奖励!|每日签到*|每日登录|在线奖励");

  // A claim that clears the current tab's flag shows when the tab loses the highlight.
  gameUser().setActivityStatusById(1, 0);
  tap(*tabButton(*hub, 2));
  settle();
  // The check-in tab has no mark now, as its flag went to 0 while it was current; flag 4 still
  // lights the level reward.
  EXPECT_EQ(strip(*hub), "等级奖励!|每日签到|每日登录*|在线奖励");
}

TEST_F(ActivityHubTest, RepliesBuildTheirOwnRowInArrivalOrder) {
  ActivityHub* hub = openHub(cityScreens::ACTIVITY);
  ASSERT_NE(hub, nullptr);
  log.clear();
  // The check-in reply is held back 400 ms, so the reply to the later tap overtakes it. The login
  // page is built first and then replaced by the check-in page, while currentPosition() stays at
  // 2, the last tab tapped.
  server.answer("/game/getCheckInDailyList",
                {.body = vxtest::activityreplies::kCheckInDailyListReply, .delayMs = 400});
  tap(*tabButton(*hub, 1));
  stepFrames(1);
  tap(*tabButton(*hub, 2));
  settle();
  EXPECT_EQ(log, (std::vector<std::string>{"cleanup:LevelRewardLayer", "create:LogInDailyLayer",
                                           "cleanup:LogInDailyLayer", "create:CheckInDailyLayer"}));
  EXPECT_EQ(hub->currentPosition(), 2);

  // A refused fetch keeps the page; the tapped tab is highlighted already.
  log.clear();
  server.answer("/game/timeRewardRecord", {.body = R"({"result":3,"msg":"活动未开启"})"});
  tap(*tabButton(*hub, 3));
  settle();
  EXPECT_TRUE(log.empty());
  EXPECT_NE(findOnScreenByText("活动未开启"), nullptr);
  EXPECT_NE(page(*hub), nullptr);
  EXPECT_EQ(strip(*hub), "等级奖励|每日签到|每日登录|在线奖励*");

  // A reply after the hub closed builds nothing.
  server.answer("/game/loginRecord", {.body = vxtest::activityreplies::kLoginRecordReply, .delayMs = 200});
  // The hub is removed while this request is open. The log is cleared after the removal, because
  // the removal itself logs the page's cleanup.
  tap(*tabButton(*hub, 2));
  LayerManager::removeLayout(hub);
  log.clear();
  settle();
  EXPECT_TRUE(log.empty());
}

TEST_F(ActivityHubTest, AFailedFirstFetchLiftsTheShieldAndShowsNoHub) {
  struct FirstFetchCase {
    const char* name;
    ScriptedReply reply;
  };
  const FirstFetchCase cases[] = {
      {"refused", {.body = R"({"result":5,"msg":"等级不足"})"}},
      {"unreachable", {.dropConnection = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer("/game/levelRewardRecord", c.reply);
    // Both failures must end alike: no hub, no shield, and no tab page asked for.
    EXPECT_EQ(openHub(cityScreens::ACTIVITY), nullptr);
    EXPECT_FALSE(shielded());
    EXPECT_TRUE(log.empty());
    stepSeconds(3);
  }
  // The New-Year hub with nothing open fetches nothing and shows nothing.
  gameUser().setActivityOpenStatus(Value::array());
  server.clearRequests();
  // The rows of this hub all depend on an open activity, so an empty list leaves no tab to fetch
  // for.
  EXPECT_EQ(openHub(cityScreens::ACTIVITY_NEW_YEAR), nullptr);
  EXPECT_FALSE(shielded());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ActivityHubTest, TheRankRaceShowsItsFrameBeforeTheFetch) {
  server.answer("/game/allRank", {.body = R"({"result":2,"msg":"排行榜结算中"})", .delayMs = 200});
  // openHub() is not used here, since it settles and the delayed reply would be in before the
  // first check.
  LayerManager::addShieldLayout();
  buildCityScreen("test", cityScreens::ACTIVITY_CHONG_BANG, {.index = 1});
  stepFrames(2);
  ActivityHub* hub = shownHub();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->isBuilt());
  EXPECT_FALSE(shielded());
  EXPECT_EQ(hub->tabPage(), nullptr);
  settle();
  // The refusal leaves the frame with tab 1 highlighted and no page; a tap tries again.
  EXPECT_EQ(shownHub(), hub);
  EXPECT_EQ(hub->tabPage(), nullptr);
  EXPECT_EQ(strip(*hub), "冲榜排名*|助力礼包");
  server.answer("/game/allRank", {.body = vxtest::activityreplies::kAllRankReply});
  // Tab 0 is highlighted already, and the tap still sends a new request, now with a good reply.
  tap(*tabButton(*hub, 0));
  settle();
  EXPECT_EQ(log, (std::vector<std::string>{"create:Chongbang_PM"}));
  // A result 1 reaches the page, which answers it itself.
  server.answer("/game/allRank", {.body = R"({"result":1,"msg":"未上榜"})"});
  tap(*tabButton(*hub, 1));
  settle();
  ASSERT_NE(page(*hub), nullptr);
  EXPECT_EQ(json::getInteger<int>(page(*hub)->data, "result"), 1);
  // The opening, the tap on tab 0 and the tap on tab 1: both rows use the same endpoint.
  EXPECT_EQ(fetches("/game/allRank"), 3u);
}

TEST_F(ActivityHubTest, TheRedPointEventRebuildsTheDailyWelfareStrip) {
  // Before the strip is built the event changes nothing.
  server.answer("/game/levelRewardRecord", {.body = vxtest::activityreplies::kLevelRewardRecordReply, .delayMs = 100});
  LayerManager::addShieldLayout();
  buildCityScreen("test", cityScreens::ACTIVITY, {.index = 1});
  // The first reply takes 100 ms, so the event arrives while the hub has no strip yet.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ACTIVITIESTAB_REDPOINT);
  settle();
  ActivityHub* hub = shownHub();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(strip(*hub), "等级奖励*|每日签到|每日登录|在线奖励");
  gameUser().setActivityStatus(Value::array({0, 1, 1, 1}));
  EXPECT_EQ(strip(*hub), "等级奖励*|每日签到|每日登录|在线奖励");
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ACTIVITIESTAB_REDPOINT);
  EXPECT_EQ(strip(*hub), "等级奖励*|每日签到|每日登录!|在线奖励!");
  // The highlight must point at the button that the strip holds after the rebuild, not at one from
  // before.
  EXPECT_EQ(hub->highlightedTab(), tabButton(*hub, 0));
}

TEST_F(ActivityHubTest, CleanupRefreshesTheTopBarDropsTexturesAndThePagesDrawListener) {
  gameUser().setActivityOpenStatus(Value::array({Value{{"huodongId", 9}, {"state", 1}}}));
  ActivityHub* hub = openHub(cityScreens::ACTIVITY_NEW_YEAR);
  ASSERT_NE(hub, nullptr);
  // The tab page's win-notice listener goes with the hub; another screen's stays.
  int drawHeard = 0, otherHeard = 0;
  // The page is given as the listener's owner, which ties it to the hub's cleanup. The second
  // listener has no owner and must still hear the event.
  vx::addEventListener({CUSTOM_EVENT::REFRESH_GONGXIFACAI, [&](engine::EventCustom&) { ++drawHeard; },
                        hub->tabPage()});
  vx::addEventListener({CUSTOM_EVENT::REFRESH_GONGXIFACAI, [&](engine::EventCustom&) { ++otherHeard; }});
  auto& cache = engine::TextureCache::getInstance();
  EXPECT_TRUE(cache.hasTexture("res/activities/newyear/background.png"));
  // Opening the hub may have refreshed the bar too, so counting starts just before the removal.
  topRefreshes = 0;
  LayerManager::removeLayout(hub);
  EXPECT_EQ(topRefreshes, 1);
  EXPECT_FALSE(cache.hasTexture("res/activities/newyear/background.png"));
  EXPECT_FALSE(cache.hasTexture("res/activities/newyear/activitiesTab_1.png"));
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_GONGXIFACAI);
  EXPECT_EQ(drawHeard, 0);
  EXPECT_EQ(otherHeard, 1);
  EXPECT_EQ(log.back(), "cleanup:RedPacketLayer");
}

// A tab whose page is not built yet opens nothing and says so in one line.
TEST_F(ActivityHubTest, AnUnregisteredTabPageOpensNothing) {
  ModuleLoader::getInstance().unregisterModule(activityTabs::LEVEL_REWARD);
  testing::internal::CaptureStdout();
  ActivityHub* hub = openHub(cityScreens::ACTIVITY);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->tabPage(), nullptr);
  EXPECT_EQ(strip(*hub), "等级奖励*|每日签到|每日登录|在线奖励");
  const std::string line = "the tab page src/layer/activity_layer/LevelRewardLayer is not built yet";
  EXPECT_NE(out.find(line), std::string::npos) << out;
  // The first and the last match are at the same place, so the line was printed once.
  EXPECT_EQ(out.find(line), out.rfind(line));
  EXPECT_EQ(out.find("requires:"), std::string::npos) << out;
}

TEST_F(ActivityHubTest, TheCityScreensOfTheHubsAreRegistered) {
  for (const char* path : {cityScreens::ACTIVITY, cityScreens::ACTIVITY_REC,
                           cityScreens::ACTIVITY_NEW_YEAR, cityScreens::ACTIVITY_CHONG_BANG}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(ModuleLoader::getInstance().isRegistered(path));
  }
}

}  // namespace
}  // namespace vxtest
