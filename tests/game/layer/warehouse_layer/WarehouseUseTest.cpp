// Item use and sale on the warehouse page against the loopback game server: the action state
// of the panel, the level gates, direct and batch use with the dialog's bounds, the "useItem?"
// parameters, the reply applied in its order (toasts, VIP limits and pop-up, stacks, player
// values and their events, the red point), the treasure box, refusals and the sale pop-up.
#include <gtest/gtest.h>

#include "src/data/GameData.h"
#include "src/db/DBTableHero.h"
#include "engine/ui/Label.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/layer/vip_layer/VipLevelUpLayer.h"
#include "src/layer/warehouse_layer/WarehouseCountPop.h"
#include "src/manager/ReplySync.h"
#include "tests/game/layer/warehouse_layer/WarehouseFixture.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Strings = std::vector<std::string>;

// Works the page through taps, as a player would. The helpers look up their nodes by name at every
// call, because the pop-up leaves the tree when it closes and a kept pointer could outlive it.
class WarehouseUseTest : public WarehouseTest {
 protected:
  // Opens the page on `stacks` and selects `dbid` on the all tab.
  WarehouseLayer& openOn(const Value& stacks, const std::string& dbid) {
    storeBag(stacks);
    auto& p = openPage();
    tapTab(5);
    tapIcon(dbid);
    // Opening and selecting can raise toasts and events of their own. Both records are emptied
    // here, so a later takeToasts() or takeEvents() holds what the tested action caused and
    // nothing before it.
    takeToasts();
    takeEvents();
    return p;
  }
  // An ASSERT leaves this helper and not the test that calls it, so after a missing button the
  // test's next checks still run. The two frames put a dialog opened by the tap into the tree
  // before the caller looks for it.
  void pressAction() {
    auto* b = actionButton();
    ASSERT_NE(b, nullptr);
    tap(*b);
    stepFrames(2);
  }
  WarehouseCountPop* countPop() {
    return dynamic_cast<WarehouseCountPop*>(findByName(WarehouseCountPop::kName));
  }
  void tapInPop(std::string_view name) {
    auto* pop = countPop();
    ASSERT_NE(pop, nullptr);
    auto* b = vxtest::findByName(pop, name);
    ASSERT_NE(b, nullptr) << name;
    tap(*b);
    stepFrames(2);
  }
  // A count label that is not found gives a text no count can equal, so the comparison in the test
  // fails with a readable value.
  std::string popCount() {
    auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(countPop(), "countValue"));
    return label ? label->getString() : "<none>";
  }
};

// Item 2405 changes sides at VIP 5: at 4 it is used, at 5 and 9 it is sold for 600. Item 2400 is
// already for sale at VIP 0, so the lowest level counts as reaching it.
TEST_F(WarehouseUseTest, VipCardsAreUsedBelowTheirLevelAndSoldFromIt) {
  struct Case {
    long long itemid;
    int vip;
    bool use;
  } cases[] = {{2405, 4, true}, {2405, 5, false}, {2405, 9, false}, {2400, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.itemid) + " at VIP " + std::to_string(c.vip));
    gameUser().setVip(c.vip);
    LocalStore::getInstance().use(kUser);
    // Each case stores its stack under dbid 1, so the rows of the case before are removed first
    // and none can be mistaken for the new one.
    for (const auto& s : DBTableItem::getDataByID()) DBTableItem::deleteData(kUser, s["dbid"]);
    auto& p = openOn(Value::array({stack(1, c.itemid, 20)}), "1");
    EXPECT_EQ(showsUse(), c.use);
    EXPECT_EQ(showsSale(), !c.use);
    EXPECT_EQ(p.priceLabel()->getString(), c.use ? "" : c.itemid == 2405 ? "600" : "100");
    LayerManager::removeLayout(&p);
    stepFrames(2);
  }
}

TEST_F(WarehouseUseTest, TheLevelGateToastsAndSendsNothingBelowItsLevel) {
  gameUser().setLevel(54);
  auto& p = openOn(Value::array({stack(1, 3952, 1)}), "1");
  // The gate does not change the button: at level 54 the panel still offers use, and the refusal
  // comes on the press.
  EXPECT_TRUE(showsUse());
  pressAction();
  EXPECT_EQ(takeToasts(), (Strings{"需要等级达到55级"}));
  settle();
  EXPECT_TRUE(sent("/game/useItem").empty());
  gameUser().setLevel(55);
  server.answer("/game/useItem", {.body = R"({"result":0,"items":[]})"});
  p.ShowItemDetailPanel(1);
  stepSeconds(0.5);
  pressAction();
  settle();
  ASSERT_EQ(sent("/game/useItem").size(), 1u);
  EXPECT_EQ(param(sent("/game/useItem")[0], "itemId"), "3952");
}

// The bound lies between five and six units: stack 1 with five sends its request at once, stack 2
// with six asks for a count first.
TEST_F(WarehouseUseTest, FiveUnitsAreUsedAtOnceSixOpenTheBatchDialog) {
  server.answer("/game/useItem", {.body = R"({"result":0,"items":[{"dbId":1,"count":4}]})"});
  openOn(Value::array({stack(1, 2005, 5), stack(2, 2004, 6), stack(3, 2405, 20)}), "1");
  pressAction();
  EXPECT_EQ(countPop(), nullptr);
  settle();
  auto first = sent("/game/useItem");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(param(first[0], "itemId"), "2005");
  EXPECT_EQ(param(first[0], "baseId"), "4242");
  // The number of units travels as "param", which is 1 for a direct press. "charType" is 0 for a
  // use on the player, where the hero dialog sends 1.
  EXPECT_EQ(param(first[0], "param"), "1");
  EXPECT_EQ(param(first[0], "charType"), "0");
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_SHOP_TIPS4) + "5000"}));

  // Six units: the dialog, from 1 up to the owned count, with a toast at each bound.
  tapIcon("2");
  pressAction();
  ASSERT_NE(countPop(), nullptr);
  EXPECT_EQ(popCount(), "1");
  tapInPop("countMinus");
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_SHOP_TIPS3)}));
  EXPECT_EQ(popCount(), "1");
  tapInPop("countPlus");
  tapInPop("countPlus");
  EXPECT_EQ(popCount(), "3");
  // The jump from 3 to 6 raises no toast. The two taps made at the limit each raise one, which is
  // why the list below holds two entries and not three.
  tapInPop("countMax");
  EXPECT_EQ(popCount(), "6");
  tapInPop("countMax");
  tapInPop("countPlus");
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_KEY_TOLIMIT), std::string(LANGUAGE_KEY_TOLIMIT)}));
  EXPECT_EQ(popCount(), "6");
  tapInPop("countCancel");
  stepSeconds(0.5);
  EXPECT_EQ(countPop(), nullptr);
  settle();
  // The one request is the direct use from the first part: sent() keeps earlier requests, so each
  // part counts on from there.
  EXPECT_EQ(sent("/game/useItem").size(), 1u) << "cancel sends nothing";

  // A VIP card of code 10 goes one unit per press, whatever is owned.
  gameUser().setVip(0);
  tapIcon("3");
  pressAction();
  EXPECT_EQ(countPop(), nullptr);
  settle();
  ASSERT_EQ(sent("/game/useItem").size(), 2u);
  EXPECT_EQ(param(sent("/game/useItem")[1], "param"), "1");
}

TEST_F(WarehouseUseTest, TheReplyIsAppliedInItsOrder) {
  // A property entry is "code,value": 402 sets the gold, 403 the ingots and 400 the level. The
  // value is the new total and not an increase, so the 12345 gold the player starts with becomes
  // 500. In the same way "count" is what is left of the stack, 6 - 3 = 3.
  server.answer("/game/useItem",
                {.body = R"({"result":0,"charType":0,"items":[{"dbId":2,"itemId":2004,"count":3}],)"
                         R"("property":["402,500","403,9","400,41"]})"});
  auto& p = openOn(Value::array({stack(1, 2005, 1), stack(2, 2004, 6)}), "2");
  pressAction();
  tapInPop("countPlus");
  tapInPop("countPlus");
  tapInPop("countConfirm");
  settle();
  stepSeconds(0.5);
  EXPECT_EQ(param(sent("/game/useItem")[0], "param"), "3");
  // The amount is the effect value times the count.
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_SHOP_TIPS6) + "180"}));
  EXPECT_EQ(storedCount(2), 3);
  EXPECT_EQ(p.countLabel()->getString(), "3");
  EXPECT_EQ(markedDbids(), (Strings{"2"}));
  EXPECT_EQ(gameUser().getGold(), 500);
  EXPECT_EQ(gameUser().getIngot(), 9);
  EXPECT_EQ(gameUser().getLevel(), 41);
  // The bars refresh once, after the last of the three values.
  auto seen = takeEvents();
  EXPECT_EQ(count(seen, std::string(CUSTOM_EVENT::REFRESH_TOP_INFO)), 1);
  EXPECT_EQ(count(seen, std::string(CUSTOM_EVENT::REFRESH_MAINCITY_INFO)), 1);
  // 1 gold pouch and 3 stamina items carry the red point.
  EXPECT_EQ(p.redPointNum(), 4);
}

// With "charType" 1 the property list is not the player's: the gold stays at 12345 instead of
// falling to 1, and the top bar is not told. The stack is lowered all the same, from 3 to 2.
TEST_F(WarehouseUseTest, AnotherCharacterTypeChangesNoPlayerValue) {
  server.answer("/game/useItem",
                {.body = R"({"result":0,"charType":1,"items":[{"dbId":1,"count":2}],)"
                         R"("property":["402,1"]})"});
  openOn(Value::array({stack(1, 2005, 3)}), "1");
  pressAction();
  settle();
  EXPECT_EQ(gameUser().getGold(), 12345);
  EXPECT_EQ(count(takeEvents(), std::string(CUSTOM_EVENT::REFRESH_TOP_INFO)), 0);
  EXPECT_EQ(storedCount(1), 2);
}

TEST_F(WarehouseUseTest, AVipCardRaisesTheLevelAndItsLimits) {
  gameUser().setVip(4);
  // Code 406 is the VIP level. The limits beside it come as a mix of text and numbers, such as "7"
  // and 3, so the checks read them through toNumber(), which takes both forms.
  server.answer("/game/useItem",
                {.body = R"({"result":0,"charType":0,"items":[{"dbId":1,"count":19}],)"
                         R"("property":["406,5"],"silverSurplusSum":"7","feicuiSurplusSum":3,)"
                         R"("timeVipCd":600,"expItemSurplusSum":2})"});
  auto& p = openOn(Value::array({stack(1, 2405, 20)}), "1");
  pressAction();
  settle();
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_SHOP_TIPS11) + "5"}));
  EXPECT_EQ(engine::json::toNumber(gameUser().getGoldSurplusExchangeCount()), 7);
  EXPECT_EQ(engine::json::toNumber(gameUser().getFeicuiSurplusExchangeCount()), 3);
  EXPECT_EQ(engine::json::toNumber(gameUser().getExpItemSurplusSum()), 2);
  EXPECT_EQ(engine::json::toNumber(gameUser().getTimeVipCd()), 600);
  // The pop-up is looked for below the page node and not in the whole scene, which also proves
  // that it hangs on the page, where its z-order has to hold.
  auto* vip = dynamic_cast<VipLevelUpLayer*>(vxtest::findByName(&p, VipLevelUpLayer::kName));
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->getLocalZOrder(), WarehouseLayer::kVipZOrder);
  EXPECT_EQ(vip->levelText(), std::string(LANGUAGE_SHOP_TIPS11) + "5");
  auto seen = takeEvents();
  // A recorded event is its name, a colon and the payload as JSON text. The match therefore covers
  // the payload too: the "vip" point must be switched on, and just once.
  EXPECT_EQ(count(seen, std::string(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT) +
                            R"(:{"name":"vip","visible":true})"),
            1);
  // At VIP 5 the card can only be sold now.
  p.ShowItemDetailPanel(1);
  stepSeconds(0.5);
  EXPECT_TRUE(showsSale());
}

// Item 2005 carries the red point and item 2000 does not: with the last 2005 gone the number falls
// to 0 although four units of 2000 remain. A count of 0 takes the stack out, and the selection
// moves to the stack that is left.
TEST_F(WarehouseUseTest, UsingTheLastRedPointUnitClearsTheDotAndThePackagePoint) {
  server.answer("/game/useItem", {.body = R"({"result":0,"items":[{"dbId":1,"count":0}]})"});
  auto& p = openOn(Value::array({stack(1, 2005, 1), stack(2, 2000, 4)}), "1");
  EXPECT_TRUE(p.isRedDotVisible());
  pressAction();
  settle();
  EXPECT_FALSE(p.isRedDotVisible());
  EXPECT_EQ(p.redPointNum(), 0);
  EXPECT_EQ(count(takeEvents(), std::string(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT) +
                                    R"(:{"name":"package","visible":false})"),
            1);
  // storedCount() gives -1 when the store has no such row, which tells a deleted stack from one
  // kept with a count of 0.
  EXPECT_EQ(storedCount(1), -1);
  EXPECT_EQ(p.rememberedDbid(), "2");
}

TEST_F(WarehouseUseTest, ATreasureBoxWritesEveryStackShowsTheRewardsAndReadsTheStore) {
  gameUser().setLevel(60);
  // The reply uses up stack 1, brings a new stack 900 and raises stack 2. The counts in "items"
  // are final: 4 + 3 = 7 is stored as it comes. "addItem" names what came out of the box for the
  // reward pop-up; adding it to the stacks as well would make 10.
  server.answer("/game/useItem",
                {.body = R"({"result":0,"items":[{"dbId":1,"itemId":3952,"count":0},)"
                         R"({"dbId":900,"itemId":2005,"count":2},{"dbId":2,"itemId":2000,"count":7}],)"
                         R"("addItem":["2005,2","2000,3"]})"});
  auto& p = openOn(Value::array({stack(1, 3952, 1), stack(2, 2000, 4)}), "1");
  pressAction();
  settle();
  stepSeconds(0.5);
  EXPECT_TRUE(takeToasts().empty()) << "the box has no toast of its own";
  EXPECT_EQ(storedCount(1), -1);
  EXPECT_EQ(storedCount(900), 2);
  EXPECT_EQ(storedCount(2), 7);
  auto* reward = dynamic_cast<ShowReward*>(findByName(ShowReward::kName));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->rewardCount(), 2u);
  // Stack 900 was not there when the page opened, so it can be listed only if the page took in the
  // reply's new rows. The used box is gone, the mark moves to stack 2, and the two red points are
  // the two units of 2005.
  EXPECT_EQ(shownDbids(), (Strings{"2", "900"}));
  EXPECT_EQ(markedDbids(), (Strings{"2"}));
  EXPECT_EQ(p.redPointNum(), 2);
}

// A use reply's lists past what a reply can mean are refused with a toast, applying nothing of
// the reply; a box whose reply names 100,000 rewards shows one page of them and how many more.
TEST_F(WarehouseUseTest, ListsTooLongAreRefusedAndABoxShowsAPageOfRewards) {
  auto listOf = [](std::size_t n, auto entry) {
    Value list = Value::array();
    for (std::size_t i = 0; i < n; ++i) list.push_back(entry(i));
    return list;
  };
  // Each entry would set the gold to 600 or more, so even one applied before the refusal would
  // show against the 100 set below.
  const Value properties = listOf(vx::kMaxPropertyEntries + 1, [](std::size_t i) {
    return Value("402," + std::to_string(600 + i));
  });
  // The first entry gives the selected stack a count of 1, and the others name new stacks from
  // 5001 on. If part of the list were applied, stack 1 would drop from 2 to 1 or a row 5001 would
  // appear, and both are checked.
  const Value stacks = listOf(vx::kMaxItemEntries + 1, [](std::size_t i) {
    return Value{{"dbId", i == 0 ? 1 : 5000 + static_cast<int>(i)}, {"itemId", 2004}, {"count", 1}};
  });
  struct Case {
    const char* name;
    Value reply;
  } cases[] = {
      {"properties", Value{{"result", 0}, {"items", Value::array({Value{{"dbId", 1}, {"count", 1}}})},
                           {"property", properties}}},
      {"stacks", Value{{"result", 0}, {"items", stacks}, {"property", Value::array({"402,7"})}}},
      {"box rewards", Value{{"result", 0},
                            {"items", Value::array({Value{{"dbId", 1}, {"count", 1}}})},
                            {"addItem", listOf(vx::kMaxItemEntries + 1, [](std::size_t) { return Value("2005,1"); })},
                            {"property", Value::array({"402,7"})}}},
  };
  gameUser().setLevel(60);
  auto& p = openOn(Value::array({stack(1, 2004, 2), stack(7, 3952, 1)}), "1");
  gameUser().setGold(100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer("/game/useItem", {.body = c.reply.dump()});
    takeEvents();
    pressAction();
    settle();
    EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_TIPS_REPLY_TOO_LONG)}));
    EXPECT_EQ(storedCount(1), 2);
    EXPECT_EQ(storedCount(5001), -1);
    EXPECT_EQ(p.countLabel()->getString(), "2");
    EXPECT_EQ(gameUser().getGold(), 100);
    EXPECT_TRUE(takeEvents().empty());
  }

  // Exactly kMaxItemEntries rewards are still accepted; the refusal starts at one more.
  server.answer("/game/useItem",
                {.body = Value{{"result", 0},
                               {"items", Value::array({Value{{"dbId", 7}, {"itemId", 3952}, {"count", 0}}})},
                               {"addItem", listOf(vx::kMaxItemEntries, [](std::size_t) { return Value("2005,1"); })}}
                             .dump()});
  tapIcon("7");
  pressAction();
  settle();
  stepSeconds(0.5);
  auto* reward = dynamic_cast<ShowReward*>(findByName(ShowReward::kName));
  ASSERT_NE(reward, nullptr);
  // The pop-up keeps the full number but makes rows for kMaxShown of them, and a label tells the
  // difference. Without that cap a long reply would cost one node per reward.
  EXPECT_EQ(reward->rewardCount(), vx::kMaxItemEntries);
  EXPECT_EQ(vxtest::findAllByName(reward, "rewardItem").size(), ShowReward::kMaxShown);
  auto* more = vxtest::findByName(reward, ShowReward::kMoreName);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(static_cast<engine::Label*>(more)->getString(), LANGUAGE_KEY_REWARD_MORE(vx::kMaxItemEntries - ShowReward::kMaxShown));
  EXPECT_EQ(storedCount(7), -1);
}

TEST_F(WarehouseUseTest, RefusalsAndFailuresAreToastedAndApplyNothing) {
  // The refused reply also lists stack 1 with a count of 0. The result code outweighs the list, so
  // the stack keeps its 2 units and stays selected.
  server.answer("/game/useItem", {.body = R"({"result":3,"msg":"体力已满","items":[{"dbId":1,"count":0}]})"});
  auto& p = openOn(Value::array({stack(1, 2004, 2)}), "1");
  pressAction();
  settle();
  EXPECT_EQ(takeToasts(), (Strings{"体力已满"}));
  EXPECT_EQ(storedCount(1), 2);
  EXPECT_EQ(p.rememberedDbid(), "1");
  // A refusal without a text still tells the player.
  server.answer("/game/useItem", {.body = R"({"result":3})"});
  pressAction();
  settle();
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_TIPS_WEBERROR)}));
  EXPECT_EQ(storedCount(1), 2);
  server.stop();
  pressAction();
  settle();
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_TIPS_WEBERROR)}));
  EXPECT_EQ(storedCount(1), 2);
}

TEST_F(WarehouseUseTest, ASaleRefusedWithoutATextShowsTheNetworkText) {
  server.answer("/game/sellItem", {.body = R"({"result":4})"});
  storeFixtureBag();
  auto& p = openPage();
  tapTab(2);
  pressAction();
  tapInPop("countConfirm");
  settle();
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_TIPS_WEBERROR)}));
  EXPECT_EQ(storedCount(201), 30);
  EXPECT_EQ(p.countLabel()->getString(), "30");
}

// After a sale that failed in any way, the visit goes on: the pop-up closes with the failure's
// toast, and the next tab tap and stack tap answer as before.
TEST_F(WarehouseUseTest, AfterAFailedSaleTheNextTapsStillAnswer) {
  // The failures run from a proper refusal to a lost connection. The status 500 case carries the
  // body of a good sale, 30 units down to 20, so it proves that a good body does not make up for a
  // bad status.
  const struct {
    const char* name;
    ScriptedReply reply;
  } cases[] = {
      {"a refusal", {.body = R"({"result":4,"msg":"不可出售"})"}},
      {"status 500", {.status = 500, .body = R"({"result":0,"silver":900,"itemCount":20})"}},
      {"no JSON", {.body = "<html>"}},
      {"cut", {.dropConnection = true}},
  };
  // One page serves all the cases, so anything a failure left behind, such as a pop-up still
  // catching the taps, would make the next steps fail.
  storeFixtureBag();
  auto& p = openPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer("/game/sellItem", c.reply);
    tapTab(2);
    ASSERT_TRUE(showsSale());
    pressAction();
    tapInPop("countConfirm");
    settle();
    stepSeconds(0.5);
    EXPECT_EQ(storedCount(201), 30);
    EXPECT_EQ(countPop(), nullptr) << "the pop-up closed with the failure's toast";
    tapTab(5);
    EXPECT_EQ(p.currentTab(), 5) << "the tab tap answers";
    tapIcon("101");
    EXPECT_EQ(p.rememberedDbid(), "101") << "the stack tap answers";
    stepSeconds(3);
  }
}

// A sale's or a use's count no stack can have is refused before it touches the stack: the
// stacks of 30 and 3 stay in the page and the store, neither the sale's gold nor the use's is
// taken, and the player is told the reply was refused (not that the pouch was used).
TEST_F(WarehouseUseTest, AReplyCountNoStackCanHaveKeepsTheStack) {
  storeFixtureBag();
  auto& p = openPage();
  gameUser().setGold(100);
  // The counts are wrong in different ways: below zero, one past two thousand million, 2^63, which
  // a signed 64-bit number cannot hold and which would turn negative if converted, and a negative
  // number sent as text.
  const Value counts[] = {Value(-1), Value(2000000001), Value(std::uint64_t{9223372036854775808u}),
                          Value("-1")};
  for (const Value& n : counts) {
    SCOPED_TRACE(n.dump());
    // Apart from its count the reply is a good sale, so the gold would change to 900 if the silver
    // were taken before the count is checked.
    server.answer("/game/sellItem",
                  {.body = Value{{"result", 0}, {"silver", 900}, {"dbId", 201}, {"itemCount", n}}.dump()});
    tapTab(2);
    pressAction();
    tapInPop("countConfirm");
    settle();
    EXPECT_EQ(storedCount(201), 30);
    EXPECT_EQ(p.countLabel()->getString(), "30");
    EXPECT_EQ(gameUser().getGold(), 100);
    EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_TIPS_REPLY_TOO_LONG)}));
    stepSeconds(0.5);

    server.answer(
        "/game/useItem",
        {.body =
             Value{{"result", 0},
                   {"items", Value::array({Value{{"dbId", 101}, {"itemId", 2005}, {"count", n}}})},
                   {"property", Value::array({"402,600"})}}
                 .dump()});
    tapTab(5);
    tapIcon("101");
    takeToasts();
    pressAction();
    settle();
    EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_TIPS_REPLY_TOO_LONG)}));
    EXPECT_EQ(gameUser().getGold(), 100);
    EXPECT_EQ(storedCount(101), 3);
    EXPECT_EQ(p.countLabel()->getString(), "3");
    EXPECT_NE(page->iconOf("101"), nullptr);
    stepSeconds(0.5);
  }
  // Four counts make four requests of each kind. The presses did go out, so the stacks were kept
  // by refusing the replies and not because nothing was sent.
  EXPECT_EQ(sent("/game/sellItem").size(), 4u);
  EXPECT_EQ(sent("/game/useItem").size(), 4u);
}

TEST_F(WarehouseUseTest, BattleItemsAndCodesWithoutARuleDoNothing) {
  // The two items get effect types 7 and 15 in a copy of the table. The copy is then set as the
  // table and indexed again, before the page opens, so that lookups by id find the changed rows.
  Value rows = gameData().getDataFromCSV("ItemInfoList");
  for (auto& row : rows) {
    if (row["itemid"] == 2000) row["effecttype"] = 7;
    if (row["itemid"] == 2001) row["effecttype"] = 15;
  }
  gameData().setTable("ItemInfoList", rows);
  gameData().analyseDataByPrimaryKey();
  openOn(Value::array({stack(1, 2000, 3), stack(2, 2001, 3), stack(3, 2005, 9)}), "3");
  pressAction();  // the batch dialog of another stack, cancelled
  tapInPop("countCancel");
  stepSeconds(0.5);
  // Three units are below the dialog's bound, so a missing pop-up alone would also fit a direct
  // use. The empty request list after settle() rules that out.
  for (const char* dbid : {"1", "2"}) {
    tapIcon(dbid);
    EXPECT_TRUE(showsUse()) << dbid;
    pressAction();
    EXPECT_EQ(countPop(), nullptr) << dbid;
  }
  settle();
  EXPECT_TRUE(sent("/game/useItem").empty());
}

TEST_F(WarehouseUseTest, TheSalePopUpSellsAndThePageTakesTheNewGoldAndCount) {
  server.answer("/game/sellItem", {.body = warehouseReplies::kSellSoulStonesReply});
  storeFixtureBag();
  auto& p = openPage();
  tapTab(2);
  EXPECT_TRUE(showsSale());
  EXPECT_EQ(p.priceLabel()->getString(), "50");
  takeEvents();
  pressAction();
  for (int i = 0; i < 9; ++i) tapInPop("countPlus");
  EXPECT_EQ(popCount(), "10");
  tapInPop("countConfirm");
  settle();
  stepSeconds(0.5);
  auto sales = sent("/game/sellItem");
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(param(sales[0], "dbId"), "201");
  EXPECT_EQ(param(sales[0], "count"), "10");
  // The gold is the total from the reply and is not worked out from the price: ten units at 50
  // would add just 500.
  EXPECT_EQ(gameUser().getGold(), 1235067);
  EXPECT_EQ(storedCount(201), 20);
  EXPECT_EQ(p.countLabel()->getString(), "20");
  EXPECT_EQ(countPop(), nullptr);
  EXPECT_EQ(count(takeEvents(), std::string(CUSTOM_EVENT::REFRESH_TOP_INFO)), 1);
  // The currency bar already shows the new gold: what a fresh read of the player gives.
  auto* bar = dynamic_cast<TopBarLayer*>(p.getChildByName("TopBarLayer"));
  ASSERT_NE(bar, nullptr);
  // The texts are read before refreshData() is called. Read after it, they would match even if the
  // sale had left the bar unchanged.
  const auto shown = bar->getFigureTexts();
  bar->refreshData();
  EXPECT_EQ(shown, bar->getFigureTexts());
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

class WarehouseHeroUseTest : public WarehouseUseTest {};

TEST_F(WarehouseHeroUseTest, HeroExperienceIsSpentOnTheChosenHero) {
  ASSERT_TRUE(DBTableHero::saveHeroes(
      kUser, Value::parse(R"([{"id":1,"level":10,"starLevel":1,"power":100},)"
                          R"({"id":3,"level":20,"starLevel":2,"power":300}])")));
  auto& p = openOn(Value::array({stack(1, 2002, 8)}), "1");
  EXPECT_TRUE(showsUse());
  pressAction();
  auto* pop = countPop();
  ASSERT_NE(pop, nullptr);
  auto* hero3 = vxtest::findByName(pop, "hero_3");
  ASSERT_NE(hero3, nullptr);
  tap(*hero3);
  stepFrames(2);
  EXPECT_TRUE(hero3->getChildByName("heroMark")->isVisible());
  // Choosing hero 3 must leave hero 1 unmarked, because the request carries a single "petId".
  EXPECT_FALSE(vxtest::findByName(pop, "hero_1")->getChildByName("heroMark")->isVisible());
  tapInPop("countPlus");
  stepSeconds(0.3);
  ASSERT_TRUE(saveScreenShot(scene(), "warehouse_hero_use"));
  // A refusal without a text still tells the player, and changes nothing.
  server.answer("/game/useItem", {.body = R"({"result":2})"});
  // The refusal leaves the dialog open, so the second confirm below can be tapped without opening
  // it or choosing again.
  tapInPop("countConfirm");
  settle();
  EXPECT_EQ(takeToasts(), (Strings{std::string(LANGUAGE_TIPS_WEBERROR)}));
  EXPECT_EQ(storedCount(1), 8);
  // The reply lists another stack before the potion's own: the potion takes its own entry.
  server.answer("/game/useItem",
                {.body = R"({"result":0,"charType":1,"items":[{"dbId":7,"count":2},{"dbId":1,"count":6}],)"
                         R"("petId":3,"petProperty":["400,21"],"property":["402,1"]})"});
  // Taking the first entry would store 2 for the potion; the match by dbId gives 8 - 2 = 6. The
  // level 21 from "petProperty" goes to hero 3, while "402,1" in "property" is passed over because
  // "charType" is 1.
  tapInPop("countConfirm");
  settle();
  stepSeconds(0.5);
  auto uses = sent("/game/useItem");
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(param(uses[0], "itemId"), "2002");
  EXPECT_EQ(param(uses[0], "param"), "2");
  EXPECT_EQ(param(uses[0], "charType"), "1");
  EXPECT_EQ(param(uses[0], "petId"), "3");
  EXPECT_EQ(engine::json::getInt(DBTableHero::getData(kUser, Value{{"heroid", 3}}), "level"), 21);
  EXPECT_EQ(storedCount(1), 6);
  EXPECT_EQ(p.countLabel()->getString(), "6");
  EXPECT_EQ(gameUser().getGold(), 12345) << "a hero's use changes no player value";
  EXPECT_EQ(countPop(), nullptr);
}

}  // namespace
}  // namespace vxtest
