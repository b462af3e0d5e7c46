// The returning player plays a session against the developer server by the taps a person makes
// (a star-up, one-key equip and strengthen, a stamina item and a sale in the warehouse, the box
// point 3-9 and chapter 3's star box, a won stage and a lost elite one), then closes the client and logs in
// again to the same server: every figure, stack, hero and worn piece the client shows is the one
// it showed before.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "devserver/GameLoopReplies.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleLayer.h"
#include "src/data/GameUser.h"
#include "src/data/GuideTriggerMap.h"
#include "src/data/PropertyId.h"
#include "src/db/DBTableItem.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXTouchSpine.h"
#include "src/item/HeroNode.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroLayer.h"
#include "src/layer/herolayer/HeroStarUpNode.h"
#include "src/layer/herolayer/HeroStarupResultPopLayer.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/ReceiveBoxReward.h"
#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/layer/warehouse_layer/EquipItem.h"
#include "src/layer/warehouse_layer/WarehouseCountPop.h"
#include "src/layer/warehouse_layer/WarehouseLayer.h"
#include "src/manager/LayerManager.h"
#include "tests/game/app/ClientShows.h"
#include "tests/game/app/ReturningPlayerFixture.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

class RestartStory : public ReturningPlayerCity {
 protected:
  // Back to the city by the back buttons of the screens open.
  void backToTheCity() {
    for (int i = 0; i < 6 && (LayerManager::moduleCount() > 1 || LayerManager::topModuleLayouts().size() > 1); ++i) {
      auto layouts = LayerManager::topModuleLayouts();
      engine::Node* back = backButtonOf(layouts.back());
      ASSERT_NE(back, nullptr) << "no way back from " << layouts.back()->getName();
      std::printf("story: back from %s (%d modules)\n", layouts.back()->getName().c_str(),
                  static_cast<int>(LayerManager::moduleCount()));
      press(back);
    }
  }
  engine::Node* point(int id) { return pointOn(map, id); }
  void closeRewardPop() {
    auto* pop = findByName(ShowReward::kName);
    ASSERT_NE(pop, nullptr) << "the reward pop-up; toast " << toastText();
    pressIn(pop, ShowReward::kConfirmName);
  }
  // Stage `id` fought from the map with the heroes at the line-up's positions `cells`; true
  // when the server judged it won.
  bool fight(int id, std::initializer_list<long> cells) {
    auto* lineup = openTheLineup(point(id), id);
    if (!lineup) return false;
    // The line-up opens with the team sent last: the player takes those figures off first.
    for (int i = 0; i < 5 && !lineup->_Spine_List.empty(); ++i) {
      tap(*lineup->_Spine_List.front().node);
      stepSeconds(0.5);
    }
    if (!lineup->_Spine_List.empty()) {
      ADD_FAILURE() << "the line-up keeps its figures";
      return false;
    }
    for (long at : cells) {
      const long index = at < 0 ? lineup->tableView()->numberOfCells() + at : at;
      lineup->tableView()->scrollToCell(index, false);
      stepFrames(2);
      auto* cell = lineup->tableView()->cellAtIndex(index);
      auto* portrait = cell ? vxtest::findByName(cell, "portrait") : nullptr;
      if (!portrait) {
        ADD_FAILURE() << "no portrait at " << index;
        return false;
      }
      tap(*portrait);
      stepSeconds(0.5);
    }
    if (!fightFromTheLineup(*lineup, id)) return false;
    followTheTutorial();
    return gameUser().getFightingBlockStatu() == 1;
  }
  StageChapterLayer* map = nullptr;
};

TEST_F(RestartStory, TheReturningPlayersSessionIsThereAtTheNextLogin) {
  GuideMarg::getInstance().useSteps(GuideTriggerMap::fromGameData());

  // Hero 37: a star-up, then one-key equip and strengthen of its bare first slot.
  press(hud()->getButton("menu_hero"));
  auto* list = topLayout<HeroLayer>();
  ASSERT_NE(list, nullptr);
  const int position = heroInfo::positionOfHero(list->heroes(), 37);
  ASSERT_GT(position, 0);
  list->table()->scrollToCell((position - 1) / HeroLayer::kPerRow, false);
  stepFrames(2);
  press(list->portraitAt(position));
  stepSeconds(0.5);
  auto* details = topLayout<HeroInfoLayer>();
  ASSERT_NE(details, nullptr);
  press(details->tabButton("starup"));
  auto* panel = dynamic_cast<HeroStarUpNode*>(details->currentFunctionLayer());
  ASSERT_NE(panel, nullptr);
  press(panel->starUpButton());
  ASSERT_TRUE(until([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  pressIn(details->getChildByName(HeroStarupResultPopLayer::kName), "popClose");
  press(details->oneKeyEquipButton());
  ASSERT_TRUE(until([&] { return details->slotState(1).type == "is_equipped"; }));
  stepSeconds(3);
  press(details->oneKeyStrengthButton());
  auto* dialog = dynamic_cast<VXConfirmDialog*>(details->getChildByName("oneKeyStrengthDialog"));
  ASSERT_NE(dialog, nullptr);
  press(dialog->getRightButton());
  ASSERT_TRUE(until([&] { return !dialog->isShown(); }));
  EXPECT_EQ(json::getInt(details->slotState(1).equipInfo, "strengLevel"), 50);
  backToTheCity();
  ASSERT_FALSE(HasFatalFailure());

  // The warehouse: one roast (60 stamina) eaten, ten of hero 1's soul stones sold.
  press(hud()->getButton("menu_backpack"));
  auto* bag = topLayout<WarehouseLayer>();
  ASSERT_NE(bag, nullptr) << "on top: " << LayerManager::topModuleLayouts().back()->getName()
                          << "; toast " << toastText();
  stepSeconds(1.05);
  press(bag->tabButton(5));
  press(bag->iconOf("50002"));
  // The page's one action button shown for the selected stack (use or sale).
  auto action = [&]() -> engine::Node* {
    for (auto* b : {bag->useButton(), bag->sellButton()}) {
      if (b && b->isVisible() && b->isEnable()) return b;
    }
    return nullptr;
  };
  const double stamina = gameUser().getTiliNow();
  press(action());
  auto* batch = findByName(WarehouseCountPop::kName);
  ASSERT_NE(batch, nullptr) << "ten held: the pop-up asks how many";
  pressIn(batch, "countConfirm");
  EXPECT_EQ(gameUser().getTiliNow(), stamina + 60)
      << "获得体力60; sent " << server.lastParam("/game/useItem", "itemId") << " toast "
      << toastText();
  press(bag->tabButton(2));
  press(bag->iconOf("201"));
  press(action());
  auto* sale = findByName(WarehouseCountPop::kName);
  ASSERT_NE(sale, nullptr);
  for (int i = 0; i < 9; ++i) pressIn(sale, "countPlus");
  pressIn(sale, "countConfirm");
  backToTheCity();
  ASSERT_FALSE(HasFatalFailure());

  // The map: box 3-9 settled, chapter 3's star box taken, 4-1 won with the five strongest and
  // the next elite stage lost with the weakest hero alone.
  press(hud()->getButton("menu_experice"));
  map = topLayout<StageChapterLayer>();
  ASSERT_NE(map, nullptr);
  press(point(27));
  auto* box = topLayout<StageBoxPopLayer>();
  ASSERT_NE(box, nullptr);
  press(vxtest::findByName(box, StageBoxPopLayer::kSettleName));
  closeRewardPop();
  if (auto* pass = map->getChildByName("chapterPassDialog")) {
    stepSeconds(1);
    press(pass);
  }
  followTheTutorial();
  if (topLayout<StageChapterLayer>() == nullptr) press(hud()->getButton("menu_experice"));
  map = topLayout<StageChapterLayer>();
  ASSERT_NE(map, nullptr);
  while (map->currentPage() > 2) press(map->getChildByName("leftArrow"));
  press(vxtest::findByName(map, "boxBtn"));
  auto* chest = dynamic_cast<ReceiveBoxReward*>(map->getChildByName(ReceiveBoxReward::kName));
  ASSERT_NE(chest, nullptr);
  press(vxtest::findByName(chest, ReceiveBoxReward::kClaimName));
  closeRewardPop();
  EXPECT_EQ(server.requestCount(gameloop::kChapterBoxPath), 1u);
  while (map->currentPage() < 3) press(map->getChildByName("rightArrow"));
  const double beforeStages = gameUser().getTiliNow();
  EXPECT_TRUE(fight(28, {0, 1, 2, 3, 4})) << "4-1 with the five strongest";
  ASSERT_FALSE(HasFatalFailure());
  tap(*vxtest::findByName(map, "eliteBtn"));
  stepSeconds(2);
  // The weakest hero alone (level 20) fights with the attributes of its level, and falls short.
  EXPECT_FALSE(fight(10, {-1})) << "elite 2-1 (level 23) with the weakest hero alone (level 20)";
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_LT(gameUser().getTiliNow(), beforeStages) << "both stages cost stamina";
  backToTheCity();
  ASSERT_FALSE(HasFatalFailure());

  const ClientShows before = ClientShows::now();
  EXPECT_EQ(before.heroes.at(37).at("star"), 2);
  EXPECT_EQ(std::get<2>(before.worn.at({37, 1})), 50) << "the bow strengthened to level 50";
  EXPECT_EQ(std::get<1>(before.stacks.at(201)), 20) << "ten stones sold";
  EXPECT_EQ(before.figures.at("cleared"), 28);
  const auto kept = standIn.player();
  EXPECT_EQ(kept.balance(PropertyId::TILI), before.figures.at("stamina"));
  EXPECT_EQ(kept.balance(PropertyId::GOLD), before.figures.at("gold"));

  // The client closed and started again, logged in to the same server.
  LayerManager::backToLoginLayer();
  stepFrames(2);
  logIn();
  ASSERT_FALSE(HasFatalFailure());
  ClientShows::expectSame(before, ClientShows::now());
}

}  // namespace
}  // namespace vxtest
