// The main city screen: what a tap on each building opens (or the tip it toasts while locked),
// the magic tree's collection and upgrade pop-up, building upgrades, scrolling a building to the
// centre, the news button and what each entry into the city does.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/pub/MyFullScrollLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/UnlockCheck.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace {

using engine::json::Value;

class MainCityLayerTest : public vxtest::MainCityTest {
 protected:
  // The building's centre on screen.
  float screenX(MainCitylayer& city, int id) {
    auto* b = city.getBuilding(id);
    return b->convertToWorldSpace({b->getContentSize().width / 2, 0}).x;
  }
};

TEST_F(MainCityLayerTest, NineBuildingsAndTheMenusStandOnTheFirstDisplay) {
  givePlayer();
  auto* city = openCity();
  ASSERT_NE(city, nullptr);
  for (int id : BuildingItem::kIds) {
    ASSERT_NE(city->getBuilding(id), nullptr) << id;
    EXPECT_TRUE(city->getBuilding(id)->getUnlock()) << id;
  }
  EXPECT_EQ(city->getBuilding(7), nullptr);
  EXPECT_NE(city->getMenuLayer(), nullptr);
  // Building 1 at the centre at once, without a scrolling animation.
  EXPECT_FLOAT_EQ(screenX(*city, 1), city->getContentSize().width / 2);
  // The three strips and the top layer, the clouds in the second strip's files.
  auto* view = city->getBackView();
  ASSERT_EQ(view->getBackLayData().size(), 3u);
  EXPECT_EQ(view->getBackLayData()[0].data.front(), MainCitylayer::stripImage(1, 1));
  EXPECT_EQ(view->getBackLayData()[1].data.size(), 4u + MainCitylayer::kClouds);
  EXPECT_NE(view->getTopLay(), nullptr);
}

TEST_F(MainCityLayerTest, EachUnlockedBuildingOpensItsScreen) {
  struct Case {
    int id;
    std::string path;
    const char* endpoint;  // the request that must come first, or null
  } cases[] = {
      {1, cityScreens::DAILY_TASK, nullptr},
      {2, vx::screens::EXCHANGE, nullptr},
      {4, cityScreens::WEAPON_SHOP, nullptr},
      {5, cityScreens::ITEM_COMPOSE, nullptr},
      {6, cityScreens::RANK_LIST, "/game/allDuanRank"},
      {8, vx::screens::ILLUSTRATION, nullptr},
      {10, vx::screens::MAIL, "/game/mailList"},
  };
  givePlayer();
  for (const auto& c : cases) registerFake(c.path);
  registerFake(cityScreens::CAMP_MAIN);
  server.answer("/game/allDuanRank", {.body = R"({"result":0,"list":[1,2]})"});
  server.answer("/game/mailList", {.body = R"({"result":0,"mails":[]})"});
  auto* city = openCity();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::size_t before = built.size();
    tap(*city->getBuilding(c.id));
    ASSERT_TRUE(stepUntil([&] { return built.size() > before; }));
    EXPECT_EQ(built.back()->path, c.path);
    EXPECT_EQ(topScreen(), built.back().get()) << "shown through the screen stack";
    if (c.endpoint) {
      EXPECT_EQ(server.requestCount(c.endpoint), 1u);
    }
    LayerManager::removeLayout(built.back().get());
    stepFrames(2);
  }
  // The trial hall is told no pointer's function; the ranking hall gets the whole reply.
  EXPECT_EQ(built[0]->args.index, 0);
  EXPECT_EQ(built[4]->args.data["list"], Value::array({1, 2}));
  // The camp gate's screen shows itself.
  tap(*city->getBuilding(9));
  ASSERT_EQ(built.back()->path, cityScreens::CAMP_MAIN);
  EXPECT_EQ(built.back()->args.node.get(), city);
}

// The city built after a login opens every building whose rule the player meets, whether or not
// the login listed it: by level, or by the highest stage cleared.
TEST_F(MainCityLayerTest, TheCityBuiltAfterALoginOpensWhatThePlayerHasEarned) {
  struct Case {
    int level, stage;
    std::vector<int> open, locked;
  } cases[] = {
      // 藏宝阁 (2) at stage 6, 英雄图鉴 (8) at level 10, 杂货铺 (4) at level 8, the magic tree
      // (3) at level 5; the forge (5) at 16, the ranking hall (6) at 12, the camp gate (9) at 25.
      {10, 9, {1, 2, 3, 4, 8, 10}, {5, 6, 9}},
      {5, 6, {1, 2, 3, 10}, {4, 5, 6, 8, 9}},
      {4, 5, {1, 10}, {2, 3, 4, 5, 6, 8, 9}},
      {25, 30, {1, 2, 3, 4, 5, 6, 8, 9, 10}, {}},
  };
  vx::resetUnlockCache();  // the rows of the shipped table
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", stage " + std::to_string(c.stage));
    givePlayer(c.level, c.stage);
    auto* city = openCity(builds({1}));  // only the trial hall came with the login
    ASSERT_NE(city, nullptr);
    for (int id : c.open) {
      ASSERT_NE(city->getBuilding(id), nullptr) << id;
      EXPECT_TRUE(city->getBuilding(id)->getUnlock()) << id;
    }
    for (int id : c.locked) EXPECT_FALSE(city->getBuilding(id)->getUnlock()) << id;
  }
}

TEST_F(MainCityLayerTest, ALockedBuildingToastsItsTipAndOpensNothing) {
  givePlayer(5, 9);  // past chapter one: no pointer holds the taps
  registerFake(cityScreens::WEAPON_SHOP);
  registerFake(vx::screens::MAIL);
  // The post office's row, whose tip is blank, opens it at level 30 here.
  Value functions = gameData().getDataFromCSV("FunctionInfoList");
  for (auto& row : functions) {
    if (engine::json::getInt(row, "buildingid") == 10) row["unlockparam"] = 30;
  }
  gameData().setTable("FunctionInfoList", functions);
  vx::resetUnlockCache();              // the unlock rules read the table once
  auto* city = openCity(builds({1}));  // only the trial hall came with the login
  struct Case {
    int id;
    std::string toast;
  } cases[] = {
      {4, "玩家等级达到8解锁杂货铺"},
      {10, std::string(LANGUAGE_KEY_UNLOCK)},  // its row's tip is blank
  };
  for (const auto& c : cases) {
    tap(*city->getBuilding(c.id));
    stepFrames(2);
    EXPECT_EQ(toastText(), c.toast) << c.id;
  }
  EXPECT_TRUE(built.empty());
  // The city's own defence-log request may arrive at any time, so the requests are read once.
  for (const auto& request : server.requests()) {
    EXPECT_EQ(request.path, "/game/defendList") << "no request for a locked building";
  }
  vx::resetUnlockCache();  // no later test reads the changed row
}

TEST_F(MainCityLayerTest, RankingHallToastsARefusalOrAFailureAndOpensNothing) {
  givePlayer();
  registerFake(cityScreens::RANK_LIST);
  auto* city = openCity();
  for (auto reply : {vxtest::ScriptedReply{.body = R"({"result":3})"},
                     vxtest::ScriptedReply{.dropConnection = true}}) {
    server.answer("/game/allDuanRank", reply);
    std::size_t sent = server.requestCount("/game/allDuanRank");
    tap(*city->getBuilding(6));
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/allDuanRank") > sent; }));
    settle();
    EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_WEBERROR));
  }
  EXPECT_TRUE(built.empty());
}

TEST_F(MainCityLayerTest, AtTheTutorialsDrawStepTheRecruitmentPageOpensOnTheCity) {
  givePlayer();
  registerFake(vx::screens::EXCHANGE);
  auto* city = openCity();
  struct Case {
    Value guide;
    engine::Node* par;
    std::optional<int> z;
  } cases[] = {
      {Value{{"version", 1}, {"group", 1}, {"index", 3}}, city, 1},
      {Value{{"version", 1}, {"group", 1}, {"index", 4}}, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    // Straight to the position, whatever tutorial table an earlier test left in the manager.
    GuideMarg::getInstance().skipGuideOnGI(engine::json::getInteger<int>(c.guide, "group"),
                                           engine::json::getInteger<int>(c.guide, "index"), false);
    ASSERT_EQ(GuideMarg::getInstance().getGuideSteps().index,
              engine::json::getInt(c.guide, "index"));
    std::size_t before = built.size();
    tap(*city->getBuilding(2));
    ASSERT_EQ(built.size(), before + 1);
    auto options = LayerManager::optionsOf(built.back().get());
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->par, c.par);
    EXPECT_EQ(options->zz, c.z);
    LayerManager::removeLayout(built.back().get());
    stepFrames(2);
  }
}

// A building is named as its function row names it, the name its lock tip gives: the trial hall
// is "江湖路", not a start of the adventure it does not open.
TEST_F(MainCityLayerTest, EachBuildingIsNamedAsItsFunctionRowNamesIt) {
  givePlayer();
  auto* city = openCity();
  const std::pair<int, const char*> names[] = {{1, "江湖路"}, {2, "藏宝阁"}, {3, "摇钱树"}};
  for (auto [id, name] : names) {
    auto* label =
        dynamic_cast<engine::Label*>(vxtest::findByName(city->getBuilding(id), "buildingName"));
    ASSERT_NE(label, nullptr) << id;
    EXPECT_EQ(label->getString(), std::string(name) + " Lv.1") << id;
  }
}

TEST_F(MainCityLayerTest, TrialHallTappedWithAPointerGetsThePointersFunction) {
  givePlayer();
  registerFake(cityScreens::DAILY_TASK);
  auto* city = openCity();
  auto pointer = engine::Node::create();
  city->setBuildPointer(pointer, 42);
  tap(*city->getBuilding(1));
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->args.index, 42);
  EXPECT_EQ(city->getBuildPointer(), nullptr);
  EXPECT_EQ(pointer->getParent(), nullptr);
  // Without a pointer: 0.
  LayerManager::removeLayout(built[0].get());
  stepFrames(2);
  tap(*city->getBuilding(1));
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[1]->args.index, 0);
}

TEST_F(MainCityLayerTest, MagicTreeCollectsFirstThenOffersItsUpgrade) {
  givePlayer();
  registerFake(cityScreens::BUILD_UPGRADE);
  auto* city = openCity(buildsWithRipeTree());
  auto* tree = city->getBuilding(3);
  EXPECT_TRUE(tree->hasCollectMark());
  EXPECT_EQ(city->clickBuilding(3), std::optional<bool>(true));
  EXPECT_FALSE(tree->hasCollectMark());
  EXPECT_EQ(tree->getCurGold(), 0);
  EXPECT_TRUE(built.empty()) << "a collection opens nothing";
  // Again, by a tap: the upgrade pop-up for that building.
  tap(*tree);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->args.data["id"], 3);
  EXPECT_EQ(built[0]->args.node.get(), tree);
  EXPECT_EQ(topScreen(), built[0].get());
  EXPECT_EQ(city->clickBuilding(7), std::nullopt);
}

// What a building shows over its top (the collect mark; an upgrade's bar and speed-up mark)
// covers no building's name: neither its own nor that of a building behind it (the magic tree's
// mark stood on "藏宝阁 Lv").
TEST_F(MainCityLayerTest, MarksOverTheBuildingsCoverNoBuildingsName) {
  givePlayer();
  const double later = gameUser().deviceNow() + 3600;
  struct Case {
    const char* what;
    double gold, upEnd, speedUpEnd;
    std::vector<const char*> marks;
  } cases[] = {
      {"gold to collect", 300, 0, 0, {"collectMark"}},
      {"an upgrade sped up", 0, later, later, {"progressBar", "speedUp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Value list = builds({1, 2, 3, 4, 5, 6, 8, 9, 10});
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i]["gold"] = c.gold;
      list[i]["upEndTime"] = c.upEnd;
      list[i]["addSpeedEndTime"] = c.speedUpEnd;
    }
    auto* city = openCity(list);
    std::size_t shown = 0;
    for (int id : BuildingItem::kIds) {
      for (const char* markName : c.marks) {
        auto* mark = vxtest::findByName(city->getBuilding(id), markName);
        if (!mark) continue;
        ++shown;
        const auto covers = vxtest::worldRect(*mark);
        for (int other : BuildingItem::kIds) {
          for (const char* part : {"namePlate", "buildingName"}) {
            auto* name = vxtest::findByName(city->getBuilding(other), part);
            ASSERT_NE(name, nullptr);
            EXPECT_FALSE(vxtest::overlaps(covers, vxtest::worldRect(*name)))
                << markName << " of building " << id << " on the " << part << " of building "
                << other;
          }
        }
      }
    }
    EXPECT_EQ(shown, std::size(BuildingItem::kIds) * c.marks.size());
    EXPECT_TRUE(vxtest::saveScreenShot(scene(), std::string("city_marks_") +
                                                    (c.upEnd > 0 ? "upgrading" : "collect"))
                    .has_value());
    LayerManager::popModule();
    stepFrames(2);
  }
}

TEST_F(MainCityLayerTest, BuildingCollectReportsWhatItHeldOnce) {
  std::vector<BuildingCollect> reports;
  auto building =
      BuildingItem::create({.buildingId = 3, .collectCallback = [&](const BuildingCollect& c) {
                              reports.push_back(c);
                            }});
  building->setProperties(
      {{"buildId", 3}, {"level", 1}, {"gold", 50}, {"feicui", 4}, {"upEndTime", 0}});
  building->removeCollectMark();
  building->removeCollectMark();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].id, 3);
  EXPECT_EQ(reports[0].addG, 50);
  EXPECT_EQ(reports[0].addJ, 4);
  // Nothing to collect while it is locked or upgrading.
  for (bool locked : {true, false}) {
    auto b = BuildingItem::create({.buildingId = 4});
    b->setProperties({{"buildId", 4}, {"gold", 9}, {"upEndTime", locked ? 0 : 1e12}});
    if (locked) b->setUnlock(false);
    EXPECT_FALSE(b->isCanCollect()) << (locked ? "locked" : "upgrading");
  }
  EXPECT_EQ(BuildingItem::create({.buildingId = 7}), nullptr);
}

TEST_F(MainCityLayerTest, ABuildingOpensByItsFunctionRowAndUpgradesWithinItsCosts) {
  UserDataMgr::getInstance().getBuildingsStaticData();
  auto hall = BuildingItem::create({.buildingId = 2});  // open once stage 6 is cleared
  auto tree = BuildingItem::create({.buildingId = 3});  // level 5; 2000 gold, 1000 jade at level 1
  struct Case {
    int level, stage;
    double gold, jade;
    bool hallOpen, treeUpgrades;
  } cases[] = {
      {5, 5, 2000, 1000, false, true},
      {5, 6, 1999, 1000, true, false},
      {4, 6, 2000, 1000, true, false},
      {9, 9, 2000, 999, true, false},
  };
  tree->setProperties({{"buildId", 3}, {"level", 1}});
  for (const auto& c : cases) {
    givePlayer(c.level, c.stage);
    gameUser().setGold(c.gold);
    gameUser().setFeicui(c.jade);
    EXPECT_EQ(hall->canOpen(), c.hallOpen) << c.level << " " << c.stage;
    EXPECT_EQ(tree->canLevelUp(), c.treeUpgrades) << c.level << " " << c.gold << " " << c.jade;
  }
  // At its top level there is nothing to upgrade to; while upgrading, neither.
  givePlayer(99, 99);
  gameUser().setGold(1e9);
  gameUser().setFeicui(1e9);
  tree->setCurLevel(13);
  EXPECT_FALSE(tree->canLevelUp());
  tree->setCurLevel(2);
  EXPECT_TRUE(tree->canLevelUp());
  tree->setLevelUpState(gameUser().deviceNow() + 60);
  EXPECT_FALSE(tree->canLevelUp());
}

TEST_F(MainCityLayerTest, UpgradeStartsOnceAndAnInstantCompletionEndsIt) {
  givePlayer();
  auto* city = openCity();
  double now = gameUser().deviceNow();
  auto* hall = city->getBuilding(2);
  hall->setSpeedUpState(now + 5);
  hall->getSpeedUpEffect();
  city->levelupCallback(2, now + 600);
  EXPECT_EQ(hall->getLevelUpState(), now + 600);
  EXPECT_NE(hall->getProgressBar(), nullptr);
  EXPECT_EQ(hall->getSpeedUpState(), 0) << "a running speed-up is cancelled";
  EXPECT_FALSE(hall->isSpeedUp());
  city->levelupCallback(2, now + 9999);  // already upgrading: ignored
  EXPECT_EQ(hall->getLevelUpState(), now + 600);
  city->levelupCallback(7, now);  // no such building: nothing

  std::vector<Value> redPoints;
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
                        .callback = [&](engine::EventCustom& e) { redPoints.push_back(e.data()); },
                        .owner = this});
  city->immidCallback({{"buildId", 2}, {"level", 5}});
  EXPECT_EQ(hall->getCurLevel(), 5);
  EXPECT_FALSE(hall->isLevelUp());
  EXPECT_EQ(findByName("progressBar"), nullptr);
  ASSERT_EQ(redPoints.size(), 1u);
  EXPECT_EQ(redPoints[0], Value({{"name", "build"}}));
  vx::removeEventListenersOfOwner(this);
}

TEST_F(MainCityLayerTest, AnUpgradeEndsWhenItsTimeComes) {
  givePlayer();
  double clock = 1000;
  gameUser().links().deviceClock = [&] { return clock; };
  auto list = builds({1, 3, 4, 5, 6, 8, 9, 10});
  list.push_back({{"buildId", 2}, {"level", 1}, {"gold", 10}, {"upEndTime", 1030}});
  auto* city = openCity(list);
  auto* hall = city->getBuilding(2);
  EXPECT_TRUE(hall->isLevelUp());
  EXPECT_FALSE(hall->hasCollectMark()) << "no collection during an upgrade";
  clock = 1031;
  stepSeconds(1.1);
  EXPECT_FALSE(hall->isLevelUp());
  EXPECT_TRUE(hall->hasCollectMark());
  gameUser().links().deviceClock = nullptr;
}

TEST_F(MainCityLayerTest, ScrollingABuildingToTheCentre) {
  givePlayer();
  auto* city = openCity();
  auto* top = city->getBackView()->getTopLay();
  int calls = 0;
  // The post office lies past the right edge: the town stops at its edge, at once.
  city->gotoSpecifiedBuild(
      10, [&] { ++calls; }, true);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(top->getPositionX(), city->getBackView()->minTopX());
  // Back to the trial hall over half a second: at the centre once the callback runs.
  city->gotoSpecifiedBuild(
      1, [&] { ++calls; }, 0.5);
  EXPECT_EQ(calls, 1);
  stepSeconds(0.6);
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(screenX(*city, 1), city->getContentSize().width / 2, 0.5);
  // No building 7: nothing moves and no callback.
  city->gotoSpecifiedBuild(
      7, [&] { ++calls; }, true);
  EXPECT_EQ(calls, 2);
}

TEST_F(MainCityLayerTest, DraggingTheTownMovesTheBackStripsInProportion) {
  givePlayer();
  auto* city = openCity();
  auto* view = city->getBackView();
  drag(*city->getBuilding(1), {-400, 0});
  stepSeconds(0.5);
  auto* top = view->getTopLay();
  EXPECT_FLOAT_EQ(top->getPositionX(), view->minTopX()) << "settled back from the bounce";
  auto* far = view->getBackLay(4);
  float farSpan = far->getContentSize().width - city->getContentSize().width;
  EXPECT_NEAR(far->getPositionX(), -farSpan, 0.5) << "the far strip at its own end";
}

TEST_F(MainCityLayerTest, LimitBattlesAtAnEntry) {
  using Step = MainCitylayer::LimitBattleStep;
  Value running = {{"1", 1}, {"2", 1}, {"3", 0}, {"4", 1}};
  struct Case {
    bool first;
    std::vector<Step> steps;
  } cases[] = {
      {true, {{.event = "boss"}, {.hudKind = 2}, {.event = "campstart"}}},
      {false, {{.hudKind = 1}, {.hudKind = 2}, {.hudKind = 4}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MainCitylayer::limitBattleSteps(running, c.first), c.steps) << c.first;
  }
  EXPECT_TRUE(MainCitylayer::limitBattleSteps(Value::object(), true).empty());
}

TEST_F(MainCityLayerTest, FirstEntryTipsTheRunningWorldBossLaterEntriesSwitchTheMenu) {
  givePlayer();
  gameUser().setLimitBattle(1, 1);
  std::vector<Value> tips;
  vx::addEventListener({.name = CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER,
                        .callback = [&](engine::EventCustom& e) { tips.push_back(e.data()); },
                        .owner = this});
  auto* city = openCity();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0], "boss");
  EXPECT_TRUE(city->haveInitSelf());
  // Away and back: the menu's switch takes the kind instead.
  gameUser().field("_currentBattle") = nullptr;
  LayerManager::pushModule(engine::Node::create());
  stepFrames(1);
  LayerManager::popModule();
  stepFrames(1);
  EXPECT_EQ(tips.size(), 1u);
  EXPECT_EQ(gameUser().field("_currentBattle"), 1);
  vx::removeEventListenersOfOwner(this);
}

TEST_F(MainCityLayerTest, AnEndedWorldBossShowsItsRankingOnce) {
  givePlayer();
  registerFake(cityScreens::WORLD_BOSS_HATRED);
  gameUser().field("_worldBossOver") = 1;
  auto* city = openCity();
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(city->getChildByName(MainCitylayer::kWorldBossLayerName), built[0].get());
  EXPECT_EQ(gameUser().field("_worldBossOver"), 0);
  LayerManager::pushModule(engine::Node::create());
  stepFrames(1);
  LayerManager::popModule();
  stepFrames(1);
  EXPECT_EQ(built.size(), 1u);
}

TEST_F(MainCityLayerTest, TheTimeHeroWheelOpensByItselfOnlyOnTheFirstEntry) {
  struct Case {
    int open;
    std::size_t requests;
  } cases[] = {{1, 1}, {0, 0}};
  registerFake(vx::screens::TIME_HERO_TURN);
  for (const auto& c : cases) {
    givePlayer();
    gameUser().setActivityOpenStatusById("11", c.open);
    server.answer("/game/limitPetList", {.body = R"({"result":5,"msg":"x"})"});
    server.clearRequests();
    openCity();
    settle();
    LayerManager::pushModule(engine::Node::create());
    stepFrames(1);
    LayerManager::popModule();
    settle();
    EXPECT_EQ(server.requestCount("/game/limitPetList"), c.requests) << c.open;
    EXPECT_EQ(toastText(), "") << "no failure toast from the city's own opening";
  }
}

TEST_F(MainCityLayerTest, NewsButtonFadesInForFriendNewsAndHides) {
  givePlayer();
  auto* city = openCity();
  auto* button = city->getNewsButton();
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(city->freshNewsBtn({{"name", "mail"}, {"visible", true}}));
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
                    Value{{"name", "newsMsg"}, {"visible", true}});
  EXPECT_FALSE(button->isVisible()) << "after the fade";
  stepSeconds(1.1);
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnable());
  EXPECT_TRUE(city->freshNewsBtn({{"name", "newsMsg"}, {"visible", false}}));
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(button->isEnable());
  for (int id : BuildingItem::kIds) {
    EXPECT_FALSE(city->getBuilding(id)->_redDot->isVisible()) << "news is not building " << id;
  }
}

TEST_F(MainCityLayerTest, RoleReportsAtBuildAndBeforeQuittingFromTheExitDialog) {
  auto backend = std::make_unique<engine::RecordingNativeBackend>(engine::NativePlatform::Android);
  auto& native = *backend;
  engine::NativeBridge::setBackend(std::move(backend));
  givePlayer();
  auto* city = openCity();
  auto kinds = [&] {
    std::vector<std::int64_t> out;
    for (const auto& call : native.published) {
      if (call.function == "submitData") out.push_back(engine::json::getInt(call.args, "kind"));
    }
    return out;
  };
  EXPECT_EQ(kinds(), (std::vector<std::int64_t>{1, 3}));
  auto exits = [&] {
    std::vector<const engine::PublishCall*> out;
    for (const auto& call : native.published) {
      if (call.function == "toExitGame") out.push_back(&call);
    }
    return out;
  };
  // Two back-key releases: two exit requests; a dialog only when the native side calls back,
  // and one however many times it does.
  events().keyReleased(engine::KeyCode::Back);
  events().keyReleased(engine::KeyCode::Back);
  ASSERT_EQ(exits().size(), 2u);
  EXPECT_EQ(findByName(MainCitylayer::kLogoutDialogName), nullptr);
  exits()[0]->handler();
  exits()[1]->handler();
  EXPECT_EQ(vxtest::findAllByName(city, MainCitylayer::kLogoutDialogName).size(), 1u);
  // The left button closes it; the right one reports kind 5, then the game exits.
  auto* dialog = dynamic_cast<VXConfirmDialog*>(findByName(MainCitylayer::kLogoutDialogName));
  ASSERT_NE(dialog, nullptr);
  tap(*dialog->getLeftButton());
  stepFrames(1);
  EXPECT_EQ(vxtest::findAllByName(city, MainCitylayer::kLogoutDialogName).size(), 0u);
  exits()[0]->handler();
  dialog = dynamic_cast<VXConfirmDialog*>(findByName(MainCitylayer::kLogoutDialogName));
  ASSERT_NE(dialog, nullptr);
  tap(*dialog->getRightButton());
  EXPECT_EQ(kinds(), (std::vector<std::int64_t>{1, 3, 5}));
  EXPECT_EQ(native.log.back(), "gameExit");
  // While the city is hidden under a page, the back key asks nothing.
  auto page = engine::Node::create();
  LayerManager::addLayout(page);
  std::size_t asked = exits().size();
  events().keyReleased(engine::KeyCode::Back);
  EXPECT_EQ(exits().size(), asked);
  engine::NativeBridge::reset();
}

}  // namespace
