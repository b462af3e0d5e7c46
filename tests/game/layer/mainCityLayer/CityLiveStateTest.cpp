// The main city kept current while it lives: the HUD's figures, tints and left-top row, the red
// points the city and the HUD share, the building dots and their upgrade slots, the collection
// count-up, the war-tip page and the city's listeners at its cleanup.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/macro/Openers.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"

namespace {

using engine::json::Value;

// The tests share one pattern: set the player's values through gameUser(), open the city, change
// something, then bring the change in by refreshBaseInfo() or by an event. Setting a value alone
// is not expected to redraw anything, so a check needs one of the two before it.
class CityLiveStateTest : public vxtest::MainCityTest {
 protected:
  // A rich player: every building that is open can pay its next level.
  void giveRichPlayer(int vip = 0) {
    // givePlayer() comes first, so that the sums set here replace the ones it brings. The VIP
    // level decides how many buildings may be upgraded at once: one at VIP 0, two at VIP 3.
    givePlayer();
    gameUser().setGold(900000);
    gameUser().setFeicui(900000);
    gameUser().setVip(vip);
  }
  static bool dot(MainCitylayer* city, int id) {
    return city->getBuilding(id)->_redDot->isVisible();
  }
  // Without a value for visible the key is left out of the event altogether, which is not the same
  // as sending false.
  static void redPoint(const std::string& name, std::optional<bool> visible) {
    Value data{{"name", name}};
    if (visible) data["visible"] = *visible;
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, data);
  }
  // The tint is an action under a known tag, so finding one means it has not been removed yet;
  // null turns into false.
  static bool tinting(engine::Label* label) { return label->getActionByTag(kLabelTintTag); }
};

// Labels are numbered 1 stamina, 2 gold, 3 jade and 4 diamonds. Gold rises and jade falls in the
// same refresh, so both directions of change are covered, with the two untouched labels as a check
// against tinting everything.
TEST_F(CityLiveStateTest, CurrenciesTintOncePerChangeAndShortenAboveAMillion) {
  givePlayer();
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  stepSeconds(1);  // the tints of the first figures are over
  EXPECT_EQ(hud->getCurrencyLabel(1)->getString(), "50/120");
  // 万 stands for ten thousand, so 2500000 is shown as 250万, while the 10 of jade is written out.
  gameUser().setGold(2500000);
  gameUser().setFeicui(10);
  city->refreshBaseInfo();
  EXPECT_EQ(hud->getCurrencyLabel(2)->getString(), "250万");
  EXPECT_EQ(hud->getCurrencyLabel(3)->getString(), "10");
  EXPECT_TRUE(tinting(hud->getCurrencyLabel(2))) << "gold rose";
  EXPECT_TRUE(tinting(hud->getCurrencyLabel(3))) << "jade fell";
  EXPECT_FALSE(tinting(hud->getCurrencyLabel(1))) << "stamina did not change";
  EXPECT_FALSE(tinting(hud->getCurrencyLabel(4))) << "diamonds did not change";
  stepSeconds(1);
  city->refreshBaseInfo();
  EXPECT_FALSE(tinting(hud->getCurrencyLabel(2))) << "a change tints once";
  EXPECT_FALSE(tinting(hud->getCurrencyLabel(3)));
}

// Hidden buttons take no slot: the visible ones move up in a fixed order, and the test compares
// their places with the slot list before and after the set of activities changes.
TEST_F(CityLiveStateTest, LeftTopRowPacksTheOpenActivities) {
  givePlayer();
  auto& user = gameUser();
  // Only the seven-day carnival (activity 3) runs.
  user.setActivityOpenStatus(Value::array({Value{{"huodongId", 3}, {"state", 1}}}));
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  city->refreshBaseInfo();  // a button hidden by a refresh is packed at the next one
  const auto& slots = hud->getLeftTopSlots();
  // Looks the button up at each call, so it gives the place after the latest refresh.
  auto at = [&](std::string_view name) { return hud->getButton(name)->getPosition(); };
  EXPECT_EQ(at("menu_dailyWelfare"), slots[0].first);
  EXPECT_EQ(at("menu_sevenDay"), slots[1].first);
  EXPECT_EQ(at("menu_activityNew"), slots[2].first);
  EXPECT_EQ(at("menu_kaifu"), slots[3].first);
  for (auto name : {"menu_activityNewYear", "menu_nian", "menu_timehero"}) {
    EXPECT_FALSE(hud->getButton(name)->isVisible()) << name;
  }
  EXPECT_NE(hud->getRing(MainCityMenuLayer::kRingSevenDay), nullptr);
  EXPECT_NE(hud->getRing(MainCityMenuLayer::kRingActivity), nullptr);
  EXPECT_EQ(hud->getRing(MainCityMenuLayer::kRingTimeHero), nullptr);
  auto* activityRing = hud->getRing(MainCityMenuLayer::kRingActivity);
  auto box = hud->getButton("menu_activityNew")->getBoundingBox();
  // The ring sits at the middle of the button's bounding box, not at the button's own position,
  // which may be another point.
  EXPECT_EQ(activityRing->getPosition(), (engine::Vec2{box.midX(), box.midY()}));

  // The carnival ends, the time hero and the New-Year activity (id 8) open.
  user.setSevenDayRedPoint(-1);
  user.setActivityOpenStatusById(11, 1);
  user.setActivityOpenStatusById(8, 1);
  // The first refresh hides the carnival button, the second packs the row without it. After that
  // the New-Year button stands between the activity button and the time hero, and kaifu moves on
  // to slot 4.
  city->refreshBaseInfo();
  city->refreshBaseInfo();
  EXPECT_FALSE(hud->getButton("menu_sevenDay")->isVisible());
  EXPECT_EQ(hud->getRing(MainCityMenuLayer::kRingSevenDay), nullptr);
  EXPECT_NE(hud->getRing(MainCityMenuLayer::kRingTimeHero), nullptr);
  EXPECT_EQ(at("menu_dailyWelfare"), slots[0].first);
  EXPECT_EQ(at("menu_activityNew"), slots[1].first);
  EXPECT_EQ(at("menu_activityNewYear"), slots[2].first);
  EXPECT_EQ(at("menu_timehero"), slots[3].first);
  EXPECT_EQ(at("menu_kaifu"), slots[4].first);
}

// One event name serves many receivers. The test goes through the HUD's dots, the task effect, the
// welfare ring and the post office, and checks for some of them that a false also clears the
// player's stored state, since otherwise the next refresh would light the mark again.
TEST_F(CityLiveStateTest, RedPointsReachTheHudOrTheBuildingsWithTheirSideEffects) {
  giveRichPlayer();
  auto& user = gameUser();
  // These states are set before the city opens, so the marks must be there from its first display.
  user.setTaskGettinState(1);
  user.setLoginRewardState(1);
  user.setEmailAmount(3);
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  auto* task = hud->getChildByName(MainCityMenuLayer::kTaskEffectName);
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->isVisible());
  ASSERT_NE(hud->getRing(MainCityMenuLayer::kRingWelfare), nullptr);

  for (auto name : {"hero", "vip", "friend", "package", "artifact"}) {
    redPoint(name, true);
    EXPECT_TRUE(hud->getRedDot(name)->isVisible()) << name;
    redPoint(name, false);
    EXPECT_FALSE(hud->getRedDot(name)->isVisible()) << name;
  }
  // The fallback of -1 makes a missing or non-numeric field fail, so this passes on a stored 0
  // alone. The 0 comes from the "vip" false sent in the loop.
  EXPECT_EQ(engine::json::toNumber(user.field("_vipRewardStatu")).value_or(-1), 0);

  redPoint("task", false);
  EXPECT_FALSE(task->isVisible());
  EXPECT_EQ(user.getTaskGettingState(), 0);

  redPoint("activity", false);
  EXPECT_EQ(hud->getRing(MainCityMenuLayer::kRingWelfare), nullptr);
  EXPECT_TRUE(hud->getButton("menu_dailyWelfare")->isVisible()) << "the button stays";
  EXPECT_EQ(user.getLoginRewardState(), 0);

  // The post office: the mail rule stops its idle animation; "mail" false restarts it and
  // clears the mail count, so the next refresh keeps the dot off (it cannot upgrade: slots).
  auto* post = city->getBuilding(10);
  post->setLevelUpState(0);
  city->getBuilding(1)->setLevelUpState(1e12);  // the one upgrade slot of VIP 0 is taken
  // With the slot taken by building 1, an upgrade cannot light the dot of building 10, so it can
  // come from the three mails alone.
  city->refreshBaseInfo();
  EXPECT_TRUE(dot(city, 10));
  EXPECT_FALSE(post->isPlayingSpines());
  redPoint("mail", false);
  EXPECT_FALSE(dot(city, 10));
  EXPECT_TRUE(post->isPlayingSpines());
  EXPECT_EQ(user.getEmailAmount(), 0);
  city->refreshBaseInfo();
  EXPECT_FALSE(dot(city, 10));

  // Names nobody knows change nothing; an event without data neither.
  std::vector<bool> before;
  // All dots are recorded before and after, so that a stray change to any building is noticed, not
  // just to one picked for the test.
  for (int id : BuildingItem::kIds) before.push_back(dot(city, id));
  redPoint("nobodysName", true);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, Value());
  std::vector<bool> after;
  for (int id : BuildingItem::kIds) after.push_back(dot(city, id));
  EXPECT_EQ(before, after);
}

// A dot needs two things: the building can level up, and a slot is free. The test fills both slots
// of VIP 3, frees one, then takes the slots away through the VIP level.
TEST_F(CityLiveStateTest, UpgradeDotsFollowTheVipSlots) {
  giveRichPlayer(3);  // VIP 3: two buildings at a time
  auto* city = openCity();
  city->refreshBaseInfo();
  std::vector<int> upgradable;
  for (int id : BuildingItem::kIds) {
    if (city->getBuilding(id)->canLevelUp()) upgradable.push_back(id);
    EXPECT_EQ(dot(city, id), city->getBuilding(id)->canLevelUp()) << id;
  }
  // Three are needed: two to fill the slots and a third that could be upgraded but must wait. The
  // indexing below relies on it.
  ASSERT_GE(upgradable.size(), 3u);
  int first = upgradable[0], second = upgradable[1], third = upgradable[2];
  // An end far ahead keeps a building upgrading for the whole test; 0 means it is not upgrading.
  city->getBuilding(first)->setLevelUpState(1e12);
  city->getBuilding(second)->setLevelUpState(1e12);
  EXPECT_FALSE(city->canBuildingLevelUp());
  city->refreshBaseInfo();
  for (int id : BuildingItem::kIds) EXPECT_FALSE(dot(city, id)) << id;
  city->getBuilding(second)->setLevelUpState(0);
  city->refreshBaseInfo();
  EXPECT_TRUE(dot(city, third)) << "a slot is free again";
  EXPECT_FALSE(dot(city, first)) << "still upgrading";

  // A VIP level the row has no column for gives no slot.
  gameUser().setVip(18);
  EXPECT_FALSE(city->canBuildingLevelUp());
  city->refreshBaseInfo();
  EXPECT_FALSE(dot(city, third));
  // The instant-completion and speed-up levels come from the table.
  auto [speedUp, instant] = city->getBuildAboutVIP();
  EXPECT_GE(speedUp, 0);
  EXPECT_GE(instant, 0);
}

TEST_F(CityLiveStateTest, RecruitmentAndForgeNotifications) {
  giveRichPlayer(3);
  auto* city = openCity();
  // "chouka" false hides the hall's dot although it could upgrade, while no free draw waits.
  ASSERT_TRUE(city->getBuilding(2)->canLevelUp());
  redPoint("chouka", false);
  EXPECT_FALSE(dot(city, 2));
  redPoint("chouka", true);
  EXPECT_TRUE(dot(city, 2));
  gameUser().setFreeChouHero(1);
  redPoint("chouka", false);
  EXPECT_TRUE(dot(city, 2)) << "upgradable and a free draw waits";

  // "tiejiangpu" true does not light a locked forge; false keeps an upgradable one lit.
  auto* forge = city->getBuilding(5);
  forge->setUnlock(false);
  // Put out by hand, so that a lit dot afterwards can come from the event alone.
  forge->_redDot->setVisible(false);
  redPoint("tiejiangpu", true);
  EXPECT_FALSE(dot(city, 5));
  forge->setUnlock(true);
  redPoint("tiejiangpu", true);
  EXPECT_TRUE(dot(city, 5));
  redPoint("tiejiangpu", false);
  EXPECT_TRUE(dot(city, 5)) << "it can still upgrade";
  // While the forge itself is upgrading it cannot level up again, so now false does put its dot
  // out, although VIP 3 still has a second slot.
  forge->setLevelUpState(1e12);
  redPoint("tiejiangpu", false);
  EXPECT_FALSE(dot(city, 5));

  // "build" re-applies the upgrade rule to every building.
  for (int id : BuildingItem::kIds) city->getBuilding(id)->_redDot->setVisible(false);
  redPoint("build", true);
  EXPECT_EQ(dot(city, 3), city->getBuilding(3)->canLevelUp());
  EXPECT_TRUE(dot(city, 2));
  EXPECT_FALSE(dot(city, 5)) << "upgrading";
}

TEST_F(CityLiveStateTest, CollectionsCountUpAsOneGrowingSum) {
  givePlayer();
  gameUser().setGold(100);
  gameUser().setFeicui(7);
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  // The second collection arrives while the first is still counting, so the sums add up: 20 + 10
  // gold and 0 + 2 jade.
  city->collectAniAndRefreshRes({.id = 3, .addG = 20, .addJ = 0});
  city->collectAniAndRefreshRes({.id = 3, .addG = 10, .addJ = 2});
  EXPECT_EQ(city->getCollectSums(), (std::pair<double, double>{30, 2}));
  stepFrames(5);
  // Five frames in, the label is on its way from the player's 100 to 100 + 30, so a range is
  // checked and not one number.
  double shown = std::stod(hud->getCurrencyLabel(2)->getString());
  EXPECT_GT(shown, 100);
  EXPECT_LE(shown, 130);
  // The pulse carrying the completion ends 0.6 s later at the latest: the sums are cleared
  // and the labels show the player's values.
  stepSeconds(0.7);
  EXPECT_EQ(city->getCollectSums(), (std::pair<double, double>{0, 0}));
  // The collection is a display matter: it never touched the player's gold, so the label falls
  // back from the counted sum to 100.
  EXPECT_EQ(hud->getCurrencyLabel(2)->getString(), "100");
  EXPECT_EQ(hud->getCurrencyLabel(3)->getString(), "7");
  // A collection for no building only adds to the sums.
  city->collectAniAndRefreshRes({.id = 7, .addG = 5});
  stepSeconds(1);
  EXPECT_EQ(city->getCollectSums().first, 5);
}

// A text such as 300万 has no room for a small gain, so gold keeps its label while jade counts from
// 1 to 1 + 3 = 4. Both sums are still cleared at the end.
TEST_F(CityLiveStateTest, AShortenedGoldIsNotCountedUp) {
  givePlayer();
  gameUser().setGold(3000000);
  gameUser().setFeicui(1);
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  city->collectAniAndRefreshRes({.id = 3, .addG = 500, .addJ = 3});
  stepFrames(10);
  EXPECT_EQ(hud->getCurrencyLabel(2)->getString(), "300万");
  EXPECT_EQ(hud->getCurrencyLabel(3)->getString(), "4") << "the jade label still counts";
  stepSeconds(0.7);
  EXPECT_EQ(city->getCollectSums(), (std::pair<double, double>{0, 0}));
  EXPECT_EQ(hud->getCurrencyLabel(3)->getString(), "1");
}

TEST_F(CityLiveStateTest, WarTipPageAtMostOncePerTenSecondsAboveLevelFifteen) {
  // The fake page is recorded in built with its arguments, so the number of pages opened and the
  // data passed on can be read from there.
  registerFake(vx::screens::WAR_TIPS);
  auto overlay = engine::Node::create();
  engine::Director::getInstance()->setNotificationNode(overlay);
  // 15 is the last level without the page and 16 the first with it. built is emptied for each
  // level, so the counts start from zero.
  for (int level : {15, 16}) {
    SCOPED_TRACE(level);
    built.clear();
    givePlayer(level, 10);
    auto* city = openCity();
    vx::dispatchEvent(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value("boss"));
    // Sent at once after the first, this one must be swallowed: one page, not two.
    vx::dispatchEvent(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value("boss"));
    if (level == 15) {
      EXPECT_TRUE(built.empty());
      EXPECT_TRUE(city->getCurrentBattle().is_null());
      continue;
    }
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->args.data, Value("boss"));
    EXPECT_EQ(built[0]->getParent(), overlay.get());
    // 9.5 s is still inside the ten seconds, and one more second is outside. The count then goes
    // to 2 and not 3, so the event that came too early was dropped, not kept for later.
    stepSeconds(9.5);
    vx::dispatchEvent(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value("camp"));
    EXPECT_EQ(built.size(), 1u);
    stepSeconds(1);
    vx::dispatchEvent(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value("camp"));
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[1]->args.data, Value("camp"));
  }
  // The director is given back an empty slot before the local overlay goes out of scope.
  engine::Director::getInstance()->setNotificationNode(nullptr);
}

TEST_F(CityLiveStateTest, CleanupRemovesOnlyTheCitysListeners) {
  givePlayer();
  auto* city = openCity();
  int heard = 0;
  // Stands for another screen that listens to the same names under its own owner.
  engine::Node other;
  for (auto name : {CUSTOM_EVENT::REFRESH_MAINCITY_INFO, CUSTOM_EVENT::DISPLAY_BATTLEBEGINS_TIP,
                    CUSTOM_EVENT::REFRESH_FUNCTION_BTNSHOW}) {
    vx::addEventListener(
        {.name = name, .callback = [&heard](engine::EventCustom&) { ++heard; }, .owner = &other});
  }
  // cleanup() is called directly, without removing the city, so its labels can still be read
  // afterwards.
  city->cleanup();
  // If the city still listened, its refresh would write "1" into the gold label; the last check
  // looks for just that.
  gameUser().setGold(1);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
  vx::dispatchEvent(CUSTOM_EVENT::DISPLAY_BATTLEBEGINS_TIP, Value{{"war", true}, {"warIndex", 2}});
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCTION_BTNSHOW);
  EXPECT_EQ(heard, 3) << "another screen keeps hearing these names";
  EXPECT_NE(city->getMenuLayer()->getCurrencyLabel(2)->getString(), "1")
      << "the city no longer refreshes";
  // The callbacks hold a reference to heard and name other as their owner, both locals, so they
  // must be gone before the test returns.
  vx::removeEventListenersOfOwner(&other);
}

TEST_F(CityLiveStateTest, PushedBuildingRecordsAreAppliedAndDropped) {
  givePlayer();
  auto* city = openCity();
  auto& store = UserDataMgr::getInstance();
  // The record goes into the store, and the city is expected to take it from there at once: level
  // 3 and the collect mark for its 20 gold are checked without a frame in between.
  store.updateCityBuild({{"buildId", "4"}, {"level", 3}, {"gold", 20}, {"feicui", 0},
                         {"upEndTime", 0}, {"addSpeedEndTime", 0}});
  EXPECT_EQ(city->getBuilding(4)->getCurLevel(), 3) << "the id may come as text";
  EXPECT_TRUE(city->getBuilding(4)->hasCollectMark());
  EXPECT_FALSE(store.getBuildData(4)) << "the pending copy is dropped";
  // A record of no building, or without an id, changes nothing.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_CITY_BUILDINGS, Value{{"buildId", 7}, {"level", 9}});
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_CITY_BUILDINGS, Value{{"level", 9}});
  for (int id : BuildingItem::kIds) {
    // Building 4 keeps its 3 and the others stay at 1, so neither of the two level 9 records
    // landed anywhere.
    EXPECT_EQ(city->getBuilding(id)->getCurLevel(), id == 4 ? 3 : 1) << id;
  }
}

TEST_F(CityLiveStateTest, FunctionRedPointRefreshSendsHeroComposeAndEquipment) {
  givePlayer();
  openCity();
  std::vector<std::string> names;
  engine::Node listener;
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
                        .callback =
                            [&names](engine::EventCustom& e) {
                              // The callback runs once per event sent. visible must be missing for
                              // "equip" and present for the other names.
                              names.push_back(engine::json::getString(e.data(), "name"));
                              EXPECT_EQ(engine::json::member(e.data(), "visible").is_null(),
                                        names.back() == "equip");
                            },
                        .owner = &listener});
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCTION_REDPOINT);
  // Comparing the whole list fixes the order too, and that no further name is sent.
  EXPECT_EQ(names, (std::vector<std::string>{"hero", "tiejiangpu", "equip"}));
  vx::removeEventListenersOfOwner(&listener);
}

TEST_F(CityLiveStateTest, PointerMarksTheArenaOrTheGuildButton) {
  givePlayer();
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  hud->pointToSpecityMenu(15);
  EXPECT_EQ(hud->getChildByName(MainCityMenuLayer::kPointerName), nullptr);
  EXPECT_EQ(hud->_extraFuncID, 0);
  hud->pointToSpecityMenu(63);
  auto* hand = hud->getChildByName(MainCityMenuLayer::kPointerName);
  ASSERT_NE(hand, nullptr);
  EXPECT_FLOAT_EQ(hand->getRotation(), 60);
  EXPECT_EQ(hud->_extraFuncID, 63);
  hud->pointToSpecityMenu(72);
  // The hand is fetched again after the second call, as the earlier pointer may belong to a node
  // that has been replaced.
  hand = hud->getChildByName(MainCityMenuLayer::kPointerName);
  ASSERT_NE(hand, nullptr);
  EXPECT_FLOAT_EQ(hand->getRotation(), 0);
  hud->removePointer();
  EXPECT_EQ(hud->getChildByName(MainCityMenuLayer::kPointerName), nullptr);
}

}  // namespace
