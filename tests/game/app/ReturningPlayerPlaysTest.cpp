// The returning player of `make run` plays the screens it reaches from the city, by the buttons
// a person taps, against the loopback servers answering with the feature fixtures' replies: the
// hero list and details (star-up, one-key equip and strengthen), the warehouse (use, sale,
// choose-one box), the recruitment page (one and ten draws), the limited-hero wheel, the
// daily-welfare and recharge tabs of the activity hubs, the catalogue and the line-ups. Each
// flow checks what the player sees and what the store and the player hold afterwards.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Label.h"
#include "src/data/GameUser.h"
#include "src/data/TableRows.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/HeroNode.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/CheckInDailyLayer.h"
#include "src/layer/activity_layer/FirstRechargeLayer.h"
#include "src/layer/activity_layer/LevelRewardLayer.h"
#include "src/layer/activity_layer/LogInDailyLayer.h"
#include "src/layer/activity_layer/PrivilegeAwardLayer.h"
#include "src/layer/activity_layer/RechargeLadderPage.h"
#include "src/layer/activity_layer/SingleRechargeLayer.h"
#include "src/layer/activity_layer/SlotMachineLayer.h"
#include "src/layer/activity_layer/TotalRechargeLayer.h"
#include "src/layer/activity_layer/VipDailyRewardLayer.h"
#include "src/layer/activity_layer/luckyDrawLayer.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/exchange_layer/ExShowHeroRewardPop.h"
#include "src/layer/exchange_layer/ExchangeLayer.h"
#include "src/layer/friend_layer/FriendInfoPop.h"
#include "src/layer/help_layer/MatchingLayer.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroLayer.h"
#include "src/layer/herolayer/HeroStarUpNode.h"
#include "src/layer/herolayer/HeroStarupResultPopLayer.h"
#include "src/layer/illustration_layer/IllustrationLayer.h"
#include "src/layer/monsterNian/MonsterNianLayer.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/timehero_layer/TimeHeroTurnLayer.h"
#include "src/layer/warehouse_layer/EquipItem.h"
#include "src/layer/warehouse_layer/WarehouseCountPop.h"
#include "src/layer/warehouse_layer/WarehouseLayer.h"
#include "src/layer/warehouse_layer/WarehouseSelectItem.h"
#include "src/plugin/Bridge.h"
#include "devserver/ActivityReplies.h"
#include "devserver/LuckDrawReplies.h"
#include "devserver/RecruitReplies.h"
#include "tests/game/app/ReturningPlayerFixture.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

class ReturningPlayerPlays : public ReturningPlayerCity {
 protected:
  void pressHud(std::string_view name) { press(hud()->getButton(name)); }

  // The count of a stack in the player's store; -1 when it holds no such stack.
  // The player's stacks of an item: how many in all, and in how many stacks.
  static std::pair<long long, int> itemStacks(long long itemId) {
    Value list =
        table_rows::asList(DBTableItem::getData(returning::kUserId, Value{{"itemid", itemId}}));
    long long count = 0;
    for (const auto& stack : list) count += json::getInt(stack, "count");
    return {count, static_cast<int>(list.size())};
  }
  static long long stackCount(long long dbId) {
    Value found = DBTableItem::getData(returning::kUserId, Value{{"dbid", dbId}});
    if (!found.is_object() || found.empty()) return -1;
    return json::getInt(found, "count", -1);
  }
  static Value storedHero(int id) {
    return DBTableHero::getData(returning::kUserId, Value{{"heroid", id}});
  }
  static std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "<no label>";
  }
  std::string param(const std::string& path, const std::string& name) {
    return server.lastParam(path, name);
  }
  ShowReward* rewardPop() { return dynamic_cast<ShowReward*>(findByName(ShowReward::kName)); }
  // Closes the reward pop-up by its confirm button, as the player does.
  void confirmReward() {
    auto* pop = rewardPop();
    ASSERT_NE(pop, nullptr) << "a reward pop-up";
    pressIn(pop, ShowReward::kConfirmName);
    EXPECT_EQ(rewardPop(), nullptr);
  }
  void shot(const char* name) {
    stepFrames(2);
    EXPECT_TRUE(saveScreenShot(scene(), name).has_value());
  }
  // Shows the tab of `hub` whose page is `file`.
  void chooseTab(ActivityHub& hub, std::string_view file) {
    const auto& rows = hub.openRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].file != file) continue;
      auto* cell = hub.tabStrip()->cellAtIndex(static_cast<long>(i));
      ASSERT_NE(cell, nullptr);
      press(cell->getChildren().front().get());
      return;
    }
    FAIL() << file << " is not on the strip";
  }
  // The page of tab `file` of the hub the HUD button `hudButton` opens; null when it does not.
  template <class Page>
  Page* openTab(std::string_view hudButton, std::string_view file) {
    pressHud(hudButton);
    auto* hub = topLayout<ActivityHub>();
    if (!hub) return nullptr;
    chooseTab(*hub, file);
    return dynamic_cast<Page*>(hub->tabPage());
  }
  // The tab buttons of `hub` that show their red point (the open tab shows none).
  std::vector<std::string> litTabs(ActivityHub& hub) {
    std::vector<std::string> lit;
    const auto& rows = hub.openRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto* cell = hub.tabStrip()->cellAtIndex(static_cast<long>(i));
      if (cell && vxtest::findByName(cell, ActivityHub::kRedPointName)) lit.push_back(rows[i].file);
    }
    return lit;
  }
};

TEST_F(ReturningPlayerPlays, HeroListDetailsStarUpOneKeyEquipAndStrengthen) {
  pressHud("menu_hero");
  auto* list = topLayout<HeroLayer>();
  ASSERT_NE(list, nullptr) << "the hero button opens the hero list";
  ASSERT_EQ(list->heroes().size(), std::size(returning::kHeroes));
  const int position = heroInfo::positionOfHero(list->heroes(), 37);
  ASSERT_GT(position, 0);
  list->table()->scrollToCell((position - 1) / HeroLayer::kPerRow, false);
  stepFrames(2);
  press(list->portraitAt(position));
  stepSeconds(0.5);
  auto* details = topLayout<HeroInfoLayer>();
  ASSERT_NE(details, nullptr) << "a portrait opens the hero details; on top: "
                              << LayerManager::topModuleLayouts().back()->getName() << " toast "
                              << toastText();
  EXPECT_EQ(json::getInt(details->data, "heroid"), 37);
  shot("returning_hero_details");

  // Star-up: hero 37's 40 chips and 20000 jade make its second star.
  const auto power = json::getInt(details->data, "power");
  press(details->tabButton("starup"));
  auto* panel = dynamic_cast<HeroStarUpNode*>(details->currentFunctionLayer());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->state(), HeroStarUpNode::State::StarUp);
  EXPECT_EQ(panel->ownedLabel()->getString(), "40");
  press(panel->starUpButton());
  ASSERT_TRUE(until([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  EXPECT_EQ(json::getInt(storedHero(37), "star"), 2);
  EXPECT_EQ(stackCount(3701), -1) << "the chips are used up";
  EXPECT_EQ(gameUser().getFeicui(), 46666);
  EXPECT_EQ(json::getInt(details->data, "star"), 2);
  EXPECT_GT(json::getInt(details->data, "power"), power) << "a star adds power";
  shot("returning_hero_starup");
  pressIn(details->getChildByName(HeroStarupResultPopLayer::kName), "popClose");
  EXPECT_EQ(details->getChildByName(HeroStarupResultPopLayer::kName), nullptr);

  // One-key equip dresses the bare first slot with the bow of the bag; strengthen raises it to
  // the player's level for the gold its dialog shows.
  EXPECT_EQ(details->currentCanEquipItems()[0], "3711");
  press(details->oneKeyEquipButton());
  ASSERT_TRUE(until([&] { return details->slotState(1).type == "is_equipped"; }))
      << "sent " << server.requestCount("/game/heroOneKeyEquip") << " toast " << toastText()
      << " pop " << (details->getChildByName(HeroStarupResultPopLayer::kName) != nullptr);
  EXPECT_EQ(stackCount(3711), -1) << "the bow leaves the bag";
  stepSeconds(3);
  press(details->oneKeyStrengthButton());
  auto* dialog = dynamic_cast<VXConfirmDialog*>(details->getChildByName("oneKeyStrengthDialog"));
  ASSERT_NE(dialog, nullptr) << "the cost dialog";
  EXPECT_NE(vxtest::findByText(dialog, "59110"), nullptr);
  press(dialog->getRightButton());
  ASSERT_TRUE(until([&] { return !dialog->isShown(); }));
  EXPECT_EQ(json::getInt(details->slotState(1).equipInfo, "strengLevel"), 50);
  EXPECT_EQ(gameUser().getGold(), 1234567 - 59110) << "what the cost dialog asked";
  // Two stars and the bow's own power (40 a quality step); the strength levels leave it.
  EXPECT_EQ(json::getInt(details->data, "power"), 4350 + 40);
  EXPECT_EQ(standIn.player().heroPower(37), json::getInt(details->data, "power"));
  shot("returning_hero_equipped");
}

TEST_F(ReturningPlayerPlays, WarehouseUseSellAndChooseOneBox) {
  pressHud("menu_backpack");
  auto* page = topLayout<WarehouseLayer>();
  ASSERT_NE(page, nullptr) << "the backpack button opens the warehouse";
  stepSeconds(1.05);
  EXPECT_EQ(page->stackCount(), static_cast<std::int64_t>(std::size(returning::kBag)));
  auto select = [&](int tab, const char* dbid) {
    press(page->tabButton(tab));
    auto* icon = page->iconOf(dbid);
    ASSERT_NE(icon, nullptr) << dbid;
    press(icon);
  };
  auto action = [&]() -> VXPushButton* {
    for (auto* b : {page->useButton(), page->sellButton()}) {
      if (b && b->isVisible() && b->isEnable()) return b;
    }
    return nullptr;
  };

  // The small gold pouch: all three used at once, 5000 gold each... as the server says.
  select(5, "101");
  EXPECT_EQ(action(), page->useButton());
  press(action());
  EXPECT_EQ(param("/game/useItem", "itemId"), "2005");
  EXPECT_EQ(stackCount(101), 2);
  EXPECT_EQ(gameUser().getGold(), 1239567);
  EXPECT_EQ(page->countLabel()->getString(), "2");
  shot("returning_warehouse_used");

  // Ten of hero 1's thirty soul stones sold.
  select(2, "201");
  ASSERT_EQ(action(), page->sellButton());
  press(action());
  auto* pop = findByName(WarehouseCountPop::kName);
  ASSERT_NE(pop, nullptr) << "the sale pop-up";
  for (int i = 0; i < 9; ++i) pressIn(pop, "countPlus");
  EXPECT_EQ(text(vxtest::findByName(pop, "countValue")), "10");
  pressIn(pop, "countConfirm");
  EXPECT_EQ(param("/game/sellItem", "count"), "10");
  EXPECT_EQ(stackCount(201), 20);
  EXPECT_EQ(gameUser().getGold(), 1234567 + 5000 + 10 * 50) << "the pouch's gold, then the sale's";
  EXPECT_EQ(page->countLabel()->getString(), "20");

  // The orange chip box: its first chips picked.
  select(5, "105");
  press(action());
  auto* box = dynamic_cast<WarehouseSelectItem*>(findByName(WarehouseSelectItem::kName));
  ASSERT_NE(box, nullptr) << "the choose-one box";
  shot("returning_warehouse_box");
  pressIn(box, "tile_1");
  pressIn(box, "selectConfirm");
  EXPECT_EQ(param("/game/useSpecialItem", "itemid"), "1009");
  EXPECT_EQ(findByName(WarehouseSelectItem::kName), nullptr);
  EXPECT_EQ(stackCount(105), -1);
  EXPECT_EQ(stackCount(501), 10);
  confirmReward();

  // The purple chip box: its second chips picked, and those are what the player gets.
  select(5, "50008");
  press(action());
  box = dynamic_cast<WarehouseSelectItem*>(findByName(WarehouseSelectItem::kName));
  ASSERT_NE(box, nullptr) << "the choose-one box";
  pressIn(box, "tile_2");
  pressIn(box, "selectConfirm");
  const std::string pick = param("/game/useSpecialItem", "itemid");
  EXPECT_NE(pick, "1009");
  Value granted = DBTableItem::getData(returning::kUserId, Value{{"itemid", std::stoll(pick)}});
  ASSERT_TRUE(granted.is_object() && !granted.empty()) << "chips " << pick << " stored";
  EXPECT_EQ(json::getInt(granted, "count"), std::stoll(param("/game/useSpecialItem", "count")));
  EXPECT_EQ(stackCount(50008), 1);
  confirmReward();

  // The hero stone box opens to its own stones, not to the pouch's gold.
  select(5, "50006");
  press(action());
  EXPECT_EQ(param("/game/useItem", "itemId"), "1201");
  EXPECT_EQ(stackCount(50006), 2);
  EXPECT_EQ(stackCount(50010), 125) << "five stones of hero 10 on the 120";
  EXPECT_EQ(gameUser().getGold(), 1234567 + 5000 + 10 * 50) << "no gold";
  confirmReward();
}

TEST_F(ReturningPlayerPlays, RecruitmentDrawsOnceTenTimesAndATreasure) {
  press(city()->getBuilding(2));
  auto* page = topLayout<ExchangeLayer>();
  ASSERT_NE(page, nullptr) << "the recruitment building opens the page";
  ASSERT_TRUE(page->isOpened());
  auto* heroPanel = page->getChildByName("heroPanel");
  const auto ingot = gameUser().getIngot();

  // Each draw's cards are the server's draw from RecruitInfoList: a new hero is stored at the
  // stars its card shows, a hero owned before comes as fragments (no new-hero card), chips land
  // on the one stack of their item.
  std::set<std::int64_t> owned;
  for (const auto& hero : returning::kHeroes) owned.insert(hero.id);
  auto drawAndCheck = [&](const char* button, std::size_t cards) {
    std::map<std::int64_t, long long> before;
    for (std::int64_t item = 1000; item < 1100; ++item) before[item] = itemStacks(item).first;
    pressIn(heroPanel, button);
    auto* show = topLayout<ExShowHeroRewardPop>();
    ASSERT_NE(show, nullptr) << "the draw's show";
    const auto& results = show->getData().results;
    ASSERT_EQ(results.size(), cards);
    std::map<std::int64_t, long long> chips;
    for (const auto& card : results) {
      if (card.showType == RecruitResult::kNewHero) {
        EXPECT_TRUE(owned.insert(card.petId).second) << "hero " << card.petId << " was owned";
        EXPECT_EQ(json::getInt(storedHero(static_cast<int>(card.petId)), "star"), card.starLevel)
            << "the new hero is stored";
      } else if (!card.isHero()) {
        ASSERT_TRUE(card.itemCount) << "item " << card.itemId << " comes with its count";
        chips[card.itemId] += *card.itemCount;
      }
    }
    for (const auto& [item, count] : chips) {
      EXPECT_EQ(itemStacks(item), (std::pair<long long, int>{before[item] + count, 1}))
          << "chips " << item;
    }
    stepSeconds(cards == 1 ? 3 : 8);
    if (cards == 1) {
      EXPECT_EQ(findByName(ExGetNewHeroLayer::kName) != nullptr,
                results[0].showType == RecruitResult::kNewHero);
    }
    LayerManager::popModule();
    settle();
  };
  drawAndCheck("oneDrawBtn", 1);
  EXPECT_EQ(param(recruit::kDrawPath, "sum"), "1");
  EXPECT_LT(gameUser().getIngot(), ingot);
  drawAndCheck("tenDrawBtn", 10);
  EXPECT_EQ(param(recruit::kDrawPath, "sum"), "10");
  EXPECT_EQ(gameUser().getRecruitTotal(), 5) << "the login's four ten-draws and this one";
  drawAndCheck("oneDrawBtn", 1);

  // A treasure draw gets the treasure reply: its stones, no hero.
  pressIn(page->getChildByName("equipPanel"), "oneDrawBtn");
  EXPECT_EQ(param(recruit::kDrawPath, "recruitType"), "2");
  EXPECT_EQ(stackCount(9201), 1) << "one stone for the one treasure drawn";
  EXPECT_EQ(gameUser().getIngot(), 28888 - 1000 - 9000 - 1000 - 600) << "each draw's price";
}

TEST_F(ReturningPlayerPlays, TheLimitedHeroWheelSpinsAndPays) {
  pressHud("menu_timehero");
  auto* wheel = dynamic_cast<TimeHeroTurnLayer*>(findByName("TimeHeroTurnLayer"));
  ASSERT_NE(wheel, nullptr) << "the limited-hero button opens the wheel";
  pressIn(wheel, "spinOneBtn");
  ASSERT_TRUE(until([&] {
    return server.requestCount(recruit::kSpinPath) == 1 && wheel->lastTar() >= 1;
  })) << "toast " << toastText() << " spins " << server.requestCount(recruit::kSpinPath);
  EXPECT_LE(wheel->lastTar(), 8) << "the slot the server drew";
  stepSeconds(8);
  ASSERT_NE(rewardPop(), nullptr) << "the prize when the wheel stops";
  EXPECT_FALSE(wheel->isSpinning());
  EXPECT_EQ(gameUser().getIngot(), 28688) << "one spin's 200 diamonds";
  shot("returning_wheel_spun");
  confirmReward();
  // Back on the city, its currency bar shows the balance the spin left.
  pressIn(wheel, "topBarBackBtn");
  EXPECT_EQ(findByName("TimeHeroTurnLayer"), nullptr);
  EXPECT_EQ(hud()->getCurrencyLabel(4)->getString(), "28688");
}

// The daily-welfare hub's tabs: each claim's request, the reward pop-up, and the player after.
TEST_F(ReturningPlayerPlays, DailyWelfareTabsClaim) {
  pressHud("menu_dailyWelfare");
  auto* hub = topLayout<ActivityHub>();
  ASSERT_NE(hub, nullptr) << "the daily-welfare button opens its hub";
  auto choose = [&](long position) {
    auto* cell = hub->tabStrip()->cellAtIndex(position);
    ASSERT_NE(cell, nullptr);
    press(cell->getChildren().front().get());
  };

  auto* level = dynamic_cast<LevelRewardLayer*>(hub->tabPage());
  ASSERT_NE(level, nullptr);
  pressIn(level->rowView(0), "levelRewardButton");
  EXPECT_EQ(param("/game/levelReward", "level"), "40");
  EXPECT_EQ(gameUser().getGold(), 1234567 + 1000000) << "the level's million gold added";
  EXPECT_EQ(level->rows().size(), 7u) << "the claimed level leaves the list";
  confirmReward();

  choose(1);
  auto* checkIn = dynamic_cast<CheckInDailyLayer*>(hub->tabPage());
  ASSERT_NE(checkIn, nullptr);
  press(checkIn->tile(26));
  EXPECT_EQ(param("/game/doCheckInDaily", "day"), "27");
  EXPECT_EQ(checkIn->signedLabel()->getString(), "25");
  confirmReward();

  choose(2);
  auto* login = dynamic_cast<LogInDailyLayer*>(hub->tabPage());
  ASSERT_NE(login, nullptr);
  press(login->tile(2));
  EXPECT_EQ(param("/game/continueLoginReward", "day"), "2");
  EXPECT_EQ(gameUser().getIngot(), 28888 + 1500 + 2000)
      << "level 40's diamonds, then the 2,000 day 2's tile shows";
  confirmReward();
  shot("returning_welfare_login");

  // Reopened, the hub shows both claims as claimed: level 40 left the list, day 2 is stamped.
  LayerManager::removeLayout(hub);
  settle();
  pressHud("menu_dailyWelfare");
  hub = topLayout<ActivityHub>();
  ASSERT_NE(hub, nullptr);
  level = dynamic_cast<LevelRewardLayer*>(hub->tabPage());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->rows().size(), 7u) << "level 40 stays claimed";
  EXPECT_EQ(json::getInt(level->rows()[0], "level"), 50);
  choose(2);
  login = dynamic_cast<LogInDailyLayer*>(hub->tabPage());
  ASSERT_NE(login, nullptr);
  EXPECT_NE(vxtest::findByName(login->tile(2), "loginStamp"), nullptr) << "day 2 stays claimed";
  EXPECT_EQ(vxtest::findByName(login->tile(3), "loginStamp"), nullptr);
  const auto ingot = gameUser().getIngot();
  press(login->tile(2));
  EXPECT_EQ(server.requestCount("/game/continueLoginReward"), 1u) << "a claimed day sends nothing";
  EXPECT_EQ(gameUser().getIngot(), ingot);
}

TEST_F(ReturningPlayerPlays, RechargeTabsClaimFirstCumulativeAndSingleRewards) {
  pressHud("firstCharge");
  auto* hub = topLayout<ActivityHub>();
  ASSERT_NE(hub, nullptr) << "the first-recharge button opens the recharge hub";
  auto choose = [&](std::string_view file) {
    const auto& rows = hub->openRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].file != file) continue;
      auto* cell = hub->tabStrip()->cellAtIndex(static_cast<long>(i));
      ASSERT_NE(cell, nullptr);
      press(cell->getChildren().front().get());
      return;
    }
    FAIL() << file << " is not on the strip";
  };

  auto* first = dynamic_cast<FirstRechargeLayer*>(hub->tabPage());
  ASSERT_NE(first, nullptr) << "on the first-recharge tab";
  pressIn(first, FirstRechargeLayer::kClaimName);
  EXPECT_EQ(server.requestCount("/game/fristPayReward"), 1u);
  EXPECT_EQ(json::toNumber(gameUser().getFirstPayState()), 2);
  EXPECT_EQ(itemStacks(1055), (std::pair<long long, int>{300, 1})) << "FirstTime's first reward";
  EXPECT_EQ(gameUser().getIngot(), 28888) << "the page shows no diamonds, and none are paid";
  confirmReward();
  shot("returning_recharge_first");

  // The 300 yuan recharged reach the second cumulative tier.
  choose(activityTabs::TOTAL_RECHARGE);
  auto* total = dynamic_cast<TotalRechargeLayer*>(hub->tabPage());
  ASSERT_NE(total, nullptr);
  pressIn(total->rowAt(0), RechargeLadderPage::kClaimName);
  EXPECT_EQ(param("/game/receiveTotalPayReward", "gold"), "300000");
  EXPECT_EQ(itemStacks(1031), (std::pair<long long, int>{200, 1})) << "the tier's first reward";
  EXPECT_EQ(gameUser().getIngot(), 28888) << "nor does the tier show diamonds";
  confirmReward();

  choose(activityTabs::SINGLE_RECHARGE);
  auto* single = dynamic_cast<SingleRechargeLayer*>(hub->tabPage());
  ASSERT_NE(single, nullptr);
  pressIn(single, SingleRechargeLayer::kClaimName);
  EXPECT_EQ(param("/game/singlePayReward", "configId"), "1");
  EXPECT_EQ(text(single->getChildByName(SingleRechargeLayer::kCountName)), "3/5");
  const auto paid = itemStacks(2008);
  EXPECT_EQ(paid.second, 1) << "one stack of the tier's first reward";
  confirmReward();
  // Tier 1's three payments are all claimed now: a fourth claim is refused and pays nothing.
  clearToasts();
  pressIn(single, SingleRechargeLayer::kClaimName);
  EXPECT_EQ(server.requestCount("/game/singlePayReward"), 2u);
  EXPECT_EQ(text(single->getChildByName(SingleRechargeLayer::kCountName)), "3/5");
  EXPECT_EQ(itemStacks(2008), paid);
  EXPECT_EQ(toastText(), "尚未达到领取条件") << "the server's msg is toasted";
}

TEST_F(ReturningPlayerPlays, TheCatalogueAndTheLineUps) {
  press(city()->getBuilding(8));
  auto* catalogue = topLayout<IllustrationLayer>();
  ASSERT_NE(catalogue, nullptr) << "the codex building opens the catalogue";
  EXPECT_FALSE(catalogue->heroIcons().empty());
  LayerManager::removeLayout(catalogue);
  stepFrames(2);
  pressHud("menu_match");
  auto* lineups = topLayout<MatchingLayer>();
  ASSERT_NE(lineups, nullptr) << "the line-up button opens the line-ups";
  EXPECT_FALSE(lineups->figures().empty());
}

// The claim flags the stand-in pushes after the login light the hubs' tabs and the city's
// welfare button; each claim has them sent again, one claimable fewer.
TEST_F(ReturningPlayerPlays, ClaimFlagsLightTheTabsThatCanClaimAndFollowEachClaim) {
  std::vector<int> atLogin;
  for (int n : activityreplies::kClaimableAtLogin) atLogin.push_back(n > 0 ? 1 : 0);
  EXPECT_EQ(json::toInteger<int>(gameUser().getLoginRewardState()), 1);
  Value flags = gameUser().getActivibyStatus();
  ASSERT_TRUE(flags.is_array());
  EXPECT_EQ(flags.get<std::vector<int>>(), atLogin);

  pressHud("menu_dailyWelfare");
  auto* hub = topLayout<ActivityHub>();
  ASSERT_NE(hub, nullptr);
  // The level reward's tab is the one open; the others that can claim show their point.
  EXPECT_EQ(litTabs(*hub),
            (std::vector<std::string>{activityTabs::CHECK_IN_DAILY, activityTabs::LOG_IN_DAILY,
                                      activityTabs::ONLINE_REWARD}));
  shot("returning_welfare_red_points");
  // Levels 40 and 50 can be claimed: after the first claim the flag stays, after both it goes.
  auto* level = dynamic_cast<LevelRewardLayer*>(hub->tabPage());
  ASSERT_NE(level, nullptr);
  for (int claim = 1; claim <= 2; ++claim) {
    pressIn(level->rowView(0), "levelRewardButton");
    confirmReward();
    ASSERT_TRUE(until([&] {
      return server.requestCount("/game/levelReward") == static_cast<std::size_t>(claim);
    }));
    letItShow();
    EXPECT_EQ(gameUser().getActivibyStatus()[ActivityClaimFlags::LEVEL_REWARD - 1],
              claim == 1 ? 1 : 0)
        << "after claim " << claim;
  }
  EXPECT_EQ(gameUser().getGold(), 1234567 + 1000000 + 1500000)
      << "level 40's and level 50's gold, each on the gold the last one left";
  LayerManager::removeLayout(hub);
  settle();

  // The VIP salary is claimable (flag 8), and claimed it is sent back cleared.
  pressHud("firstCharge");
  hub = topLayout<ActivityHub>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(litTabs(*hub),
            (std::vector<std::string>{activityTabs::VIP_DAILY_REWARD, activityTabs::TOTAL_RECHARGE,
                                      activityTabs::DAILY_RECHARGE}));
  chooseTab(*hub, activityTabs::VIP_DAILY_REWARD);
  auto* salary = dynamic_cast<VipDailyRewardLayer*>(hub->tabPage());
  ASSERT_NE(salary, nullptr);
  ASSERT_NE(salary->claimButton(), nullptr);
  EXPECT_TRUE(salary->claimButton()->isVisible() && salary->claimButton()->isEnable());
  press(salary->claimButton());
  EXPECT_EQ(server.requestCount("/game/vipDayReward"), 1u);
  confirmReward();
  EXPECT_EQ(gameUser().getActivibyStatus()[ActivityClaimFlags::VIP_SALARY - 1], 0);
}

// A win notice now and then fills the lucky draw's ticker.
TEST_F(ReturningPlayerPlays, WinNoticesFillTheLuckyDrawTicker) {
  auto* draw = openTab<luckyDrawLayer>("menu_activityNewYear", activityTabs::LUCKY_DRAW);
  ASSERT_NE(draw, nullptr);
  standIn.pushWinNotice();
  standIn.pushWinNotice();
  ASSERT_TRUE(until([&] { return draw->tickerNotices().size() == 2; }));
  EXPECT_EQ(json::getString(draw->tickerNotices()[0], "charName"),
            luckdrawreplies::kWinNotices[0].name);
  EXPECT_EQ(json::getInt(draw->tickerNotices()[1], "id"), luckdrawreplies::kWinNotices[1].prizeId);
  shot("returning_lucky_ticker");
}

// A money pack bought through the desktop's payment stand-in: the server books it, announces
// it (5052), the payment finish pays and the pack page shows the pack bought.
TEST_F(ReturningPlayerPlays, ADesktopPurchaseIsAnnouncedAndRefreshesThePackPage) {
  engine::NativeBridge::setBackend(
      std::make_unique<engine::DesktopNativeBackend>(nullptr, vxtech::reportDesktopPayment));
  auto* packs = openTab<PrivilegeAwardLayer>("firstCharge", activityTabs::PRIVILEGE_AWARD);
  ASSERT_NE(packs, nullptr);
  packs->table()->scrollToCell(3, false);
  stepFrames(2);
  auto* buy = vxtest::findByName(packs->card(7), "packBuy");
  ASSERT_NE(buy, nullptr) << "pack 7 is for sale";
  press(buy);
  ASSERT_TRUE(until([&] { return server.requestCount("/game/payFinish") == 1; }));
  letItShow();
  EXPECT_EQ(server.requestCount("/game/desktopRecharge"), 1u);
  EXPECT_EQ(param("/game/desktopRecharge", "amount"), "20") << "pack 7's price";
  EXPECT_EQ(server.requestCount("/game/powerGiftList"), 2u) << "fetched again after the payment";
  ASSERT_NE(packs->card(7), nullptr);
  EXPECT_EQ(vxtest::findByName(packs->card(7), "packBuy"), nullptr) << "pack 7 bought";
  EXPECT_EQ(gameUser().getIngot(), 28888) << "a pack bought pays the pack, no diamonds";
  EXPECT_EQ(gameUser().getActivibyStatus()[ActivityClaimFlags::CONSECUTIVE_RECHARGE - 1], 1);
  if (rewardPop()) confirmReward();
  engine::NativeBridge::reset();
}

// The gold and jade slot: today's spin draws the last digit; the next day the page offers the
// claim, which pays on the player's balances.
TEST_F(ReturningPlayerPlays, TheSlotsSpinLeadsToItsClaim) {
  auto* slot = openTab<SlotMachineLayer>("menu_dailyWelfare", activityTabs::SLOTS_GOLD);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(vxtest::findByName(slot, SlotMachineLayer::kClaimName), nullptr);
  pressIn(slot, SlotMachineLayer::kSpinName);
  stepSeconds(6);
  EXPECT_EQ(server.requestCount("/game/yaoSilver"), 1u);
  LayerManager::removeLayout(topLayout<ActivityHub>());
  settle();

  slot = openTab<SlotMachineLayer>("menu_dailyWelfare", activityTabs::SLOTS_GOLD);
  ASSERT_NE(slot, nullptr);
  auto* claim = vxtest::findByName(slot, SlotMachineLayer::kClaimName);
  ASSERT_NE(claim, nullptr) << "all seven digits drawn: the prize is claimable";
  press(claim);
  EXPECT_EQ(server.requestCount("/game/yaoSilverReward"), 1u);
  // The prize: the seven digits as one number in gold, a tenth of it in jade.
  const long long prize = json::toInteger<long long>(gameUser().getGold()).value_or(0) - 1234567;
  EXPECT_GE(prize, 3141520);
  EXPECT_LE(prize, 3141529);
  EXPECT_EQ(gameUser().getFeicui(), 66666 + prize / 10);
  shot("returning_slot_claimed");
}

// A row of the Nian beast's ranking opens its player's details.
TEST_F(ReturningPlayerPlays, ANianRankingRowOpensItsPlayer) {
  pressHud("menu_nian");
  auto* nian = topLayout<MonsterNianLayer>();
  ASSERT_NE(nian, nullptr);
  auto* row = vxtest::findByName(nian, "nianRow2");
  ASSERT_NE(row, nullptr);
  pressIn(row, "nianRowTouch");
  EXPECT_EQ(param("/game/lookPlayerInfo", "charId"), "9002");
  auto* pop = vxtest::findByName(nian, FriendInfoPop::kName);
  ASSERT_NE(pop, nullptr) << "toast: " << toastText();
  EXPECT_EQ(text(vxtest::findByName(pop, "friendName")), "白虎");
  // Over the whole page, not under its ranking and its beast.
  for (const auto& child : nian->getChildren()) {
    EXPECT_GE(pop->getLocalZOrder(), child->getLocalZOrder()) << child->getName();
  }
  shot("returning_nian_player");
}

}  // namespace
}  // namespace vxtest
