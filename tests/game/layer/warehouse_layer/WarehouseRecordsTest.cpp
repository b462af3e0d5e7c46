// The warehouse's rules on their own: the tabs' filter and order, rows of five, the red-point
// kinds, the description lines, the action state table with the VIP-card and level-gate rules,
// the quantity bounds, the success toasts, the reply's rewards and the choose-one candidates.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "src/language/LanguageZh.h"
#include "src/layer/warehouse_layer/WarehouseRecords.h"
#include "src/resource/Resource.h"
#include "tests/game/data/ShippedTablesFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;

// Builds a record from just the fields these rules are given here; name and baseProperty keep
// their defaults, so a test that needs equipment properties sets them afterwards. The dbid doubles
// as a readable label in the expected lists.
WarehouseItem stackOf(const char* dbid, long long itemid, int type, int quality, long long count = 1,
                      int effect = 0) {
  return {.dbid = dbid, .itemid = itemid, .count = count, .item_type = type, .quality = quality,
          .effecttype = effect};
}

// Reduces a list to its dbids in order, so that one comparison checks both which stacks are listed
// and where they stand.
std::vector<std::string> stackIdsOf(const std::vector<WarehouseItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.dbid);
  return out;
}

class WarehouseRecordsTest : public ShippedTablesEngineTest {};

// Kind outranks quality: e1 of quality 1 stands before s1 of quality 4. The input is shuffled so
// that leaving it unsorted cannot pass.
TEST_F(WarehouseRecordsTest, TabsFilterByKindAndSortByKindQualityAndItemId) {
  const std::vector<WarehouseItem> all = {
      stackOf("c1", 2005, 1, 2), stackOf("s1", 1001, 2, 4), stackOf("e1", 110011, 3, 1),
      stackOf("f1", 1110021, 4, 2), stackOf("c2", 2004, 1, 2), stackOf("c3", 2006, 1, 3),
      stackOf("c0", 2000, 1, 2, 0)};
  // All: fragments, equipment, soul stones, consumables; a stack of 0 units is still listed.
  EXPECT_EQ(stackIdsOf(warehouse::shownList(all, 5)),
            (std::vector<std::string>{"f1", "e1", "s1", "c3", "c0", "c2", "c1"}));
  // Equal quality: the smaller item id first; higher quality first whatever the ids.
  EXPECT_EQ(stackIdsOf(warehouse::shownList(all, 1)), (std::vector<std::string>{"c3", "c0", "c2", "c1"}));
  EXPECT_EQ(stackIdsOf(warehouse::shownList(all, 3)), (std::vector<std::string>{"e1"}));
  // A tab number that matches no kind gives an empty list, not the whole bag.
  EXPECT_TRUE(warehouse::shownList(all, 7).empty());
  // Rows are rounded up: 10 stacks fill 2 rows and the 11th opens a third. No stacks give 0 rows,
  // not one blank row.
  const std::pair<std::size_t, long> rows[] = {{0, 0}, {1, 1}, {5, 1}, {10, 2}, {11, 3}};
  for (auto [n, r] : rows) EXPECT_EQ(warehouse::rowCount(n), r) << n;
}

TEST_F(WarehouseRecordsTest, TheStoreAnswerIsAListOrOneBareRecord) {
  // The dbid is padded and the count is text on purpose: decoding has to trim the one and convert
  // the other to a number.
  const Value bare{{"dbid", " 7 "}, {"itemid", 2005}, {"count", "3"}, {"item_type", 1}};
  auto one = WarehouseItem::listFromStore(bare);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].dbid, "7");
  EXPECT_EQ(one[0].count, 3);
  // The second record has no dbid and is dropped, since a stack cannot be addressed without one.
  // An empty object likewise gives no stack at all.
  EXPECT_EQ(WarehouseItem::listFromStore(Value::array({bare, Value{{"itemid", 1}}})).size(), 1u);
  EXPECT_TRUE(WarehouseItem::listFromStore(Value::object()).empty());
}

TEST_F(WarehouseRecordsTest, RedPointKindsCountTheirUnits) {
  for (int code = 0; code <= 15; ++code) {
    const bool counted = code == 1 || code == 2 || code == 3 || code == 6 || code == 8 || code == 10;
    EXPECT_EQ(warehouse::carriesRedPoint(code), counted) << code;
  }
  using warehouse::Kind;
  // Only the units of the item add up, 3 + 2 = 5; the second member of each Kind, here 2 and 1,
  // does not enter the sum.
  EXPECT_EQ(warehouse::redPointCount(
                {Kind{stackOf("", 2005, 1, 1, 3, 1), 2}, Kind{stackOf("", 2405, 1, 3, 2, 10), 1}}),
            5);
  // Effect code 9 is not among the counted ones, so its 4 units add nothing.
  EXPECT_EQ(warehouse::redPointCount({Kind{stackOf("", 1, 1, 1, 4, 9), 4}}), 0);
  // Units past 64 bits together stay at the largest sum.
  constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
  // Two counts at the 64-bit maximum and 3 more units would overflow a plain signed addition, so
  // the sum has to be capped before each step, also once it has reached the cap.
  Kind huge{stackOf("", 2005, 1, 1, 3, 1), 1};
  huge.item.count = kMost;
  EXPECT_EQ(warehouse::redPointCount({huge, huge, Kind{stackOf("", 2006, 4, 1, 3, 1), 1}}), kMost);
}

TEST_F(WarehouseRecordsTest, DescriptionLinesOfEquipmentAndOtherItems) {
  WarehouseItem equipment = stackOf("e", 110011, 3, 1);
  // Pairs are separated by '#', and a comma splits the attribute id from its value. The attribute
  // decides the form of the value: 314 with 5 reads "(+5%)", 315 with 8 reads "+8".
  equipment.baseProperty = "314,5#315,8";
  auto d = warehouse::describe(equipment);
  EXPECT_EQ(d.lineCount, 2);
  EXPECT_EQ(d.lines, (std::vector<std::string>{
                         std::string(vx::resource.getAttributes(314)) + "#(+5%)",
                         std::string(vx::resource.getAttributes(315)) + "#+8"}));
  equipment.baseProperty = "300,2#301#,4";  // incomplete pairs count without a line
  d = warehouse::describe(equipment);
  // lineCount counts the '#' pieces, here "300,2", "301" and ",4", while lines holds just the one
  // that could be formed. The two may differ, so lineCount must not be used as a bound for
  // indexing lines.
  EXPECT_EQ(d.lineCount, 3);
  EXPECT_EQ(d.lines, (std::vector<std::string>{std::string(vx::resource.getAttributes(300)) + "#(+2%)"}));
  auto consumable = warehouse::describe(stackOf("c", 2005, 1, 1));
  // For anything but equipment lineCount stays 0 although lines holds one entry, the item's effect
  // text from its table row.
  EXPECT_EQ(consumable.lineCount, 0);
  EXPECT_EQ(consumable.lines,
            (std::vector<std::string>{engine::json::getString(
                gameData().getRowByPrimaryKey("ItemInfoList", "2005"), "effect")}));
}

TEST_F(WarehouseRecordsTest, ActionStateTableWithTheVipCardRule) {
  using warehouse::ItemAction;
  // The type is looked at before the code: equipment with code 1 is still for sale. In the card
  // rows a card can be used while the VIP level is below its item id minus 2400, so 2405 works at
  // 4 and turns to sale at 5. Item 9 with the same codes 10 and 11 does not follow that rule.
  struct Case {
    long long itemid;
    int type, code, vip;
    ItemAction action;
  } cases[] = {
      {2405, 1, 10, 4, ItemAction::UseVipCard}, {2405, 1, 10, 5, ItemAction::Sale},
      {2400, 1, 10, 0, ItemAction::Sale},       {2410, 1, 11, 9, ItemAction::UseVipCard},
      {2410, 1, 11, 10, ItemAction::Sale},      {2005, 1, 1, 0, ItemAction::UseOnLord},
      {2004, 1, 3, 0, ItemAction::UseOnLord},   {3952, 1, 6, 0, ItemAction::UseOnLord},
      {9, 1, 2, 0, ItemAction::UseOnLord},      {9, 1, 4, 0, ItemAction::UseOnLord},
      {9, 1, 8, 0, ItemAction::UseOnLord},      {9, 1, 9, 0, ItemAction::UseOnLord},
      {9, 1, 11, 0, ItemAction::UseOnLord},     {2002, 1, 5, 0, ItemAction::HeroExperience},
      {84001, 1, 13, 0, ItemAction::ChooseOne}, {5001, 1, 14, 0, ItemAction::ChooseOne},
      {9, 1, 7, 0, ItemAction::Inert},          {9, 1, 10, 0, ItemAction::Inert},
      {9, 1, 12, 0, ItemAction::Inert},         {9, 1, 15, 0, ItemAction::Inert},
      {2000, 1, 0, 0, ItemAction::Sale},        {1001, 2, 0, 0, ItemAction::Sale},
      {110011, 3, 1, 0, ItemAction::Sale},      {1110021, 4, 0, 0, ItemAction::Sale},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(warehouse::actionFor(stackOf("x", c.itemid, c.type, 1), c.code, c.vip), c.action)
        << c.itemid << " code " << c.code << " vip " << c.vip;
  }
}

TEST_F(WarehouseRecordsTest, LevelGatesAndOneUnitPerPress) {
  // Each gate opens at the level its toast names: 3950 is refused at 14 and passes at 15. A
  // nullptr row expects no toast, as for item 2005, which has no gate even at level 1.
  const std::tuple<long long, double, const char*> gates[] = {
      {3950, 14, "需要等级达到15级"}, {3950, 15, nullptr},  {3951, 34, "需要等级达到35级"},
      {3952, 54, "需要等级达到55级"}, {3952, 55, nullptr},  {3953, 74, "需要等级达到75级"},
      {3954, 109, "需要等级达到110级"}, {3954, 110, nullptr}, {2005, 1, nullptr}};
  for (auto [id, level, toast] : gates) {
    auto gate = warehouse::levelGateToast(id, level);
    EXPECT_EQ(gate.has_value(), toast != nullptr) << id << " at " << level;
    if (gate && toast) {
      EXPECT_EQ(*gate, toast);
    }
  }
  // The four pairs sit on two edges: beside 1 the answer turns between 5 and 6, and beside 20 it
  // turns between 10 and 11.
  EXPECT_TRUE(warehouse::usesOneAtOnce(5, 1));
  EXPECT_FALSE(warehouse::usesOneAtOnce(6, 1));
  EXPECT_TRUE(warehouse::usesOneAtOnce(20, 10));
  EXPECT_FALSE(warehouse::usesOneAtOnce(20, 11));
}

TEST_F(WarehouseRecordsTest, QuantityBoundsToastAndKeepTheCount) {
  // A step that is refused returns its toast and leaves the count alone; one that succeeds returns
  // nothing. The count goes 1, 2, 3, then plus and max are both refused at 3. After minus brings
  // it to 2, max has room again and lifts it to 3 silently.
  warehouse::CountChoice choice{.count = 1, .greatest = 3};
  EXPECT_EQ(choice.minus(), std::string(LANGUAGE_SHOP_TIPS3));
  EXPECT_EQ(choice.count, 1);
  EXPECT_FALSE(choice.plus());
  EXPECT_FALSE(choice.plus());
  EXPECT_EQ(choice.plus(), std::string(LANGUAGE_KEY_TOLIMIT));
  EXPECT_EQ(choice.count, 3);
  EXPECT_EQ(choice.max(), std::string(LANGUAGE_KEY_TOLIMIT));
  EXPECT_FALSE(choice.minus());
  EXPECT_FALSE(choice.max());
  EXPECT_EQ(choice.count, 3);
}

TEST_F(WarehouseRecordsTest, SuccessToastsNameTheAmountAndTheVipLevel) {
  // The amount is the value times the units used, 5000 * 2 = 10000, written without decimals
  // although the value is a double.
  const std::tuple<int, double, long long, std::string> cases[] = {
      {1, 5000, 2, std::string(LANGUAGE_SHOP_TIPS4) + "10000"},
      {2, 10, 1, std::string(LANGUAGE_SHOP_TIPS5) + "10"},
      {3, 50, 3, std::string(LANGUAGE_SHOP_TIPS6) + "150"},
      {4, 7, 2, std::string(LANGUAGE_SHOP_TIPS7) + "14"},
      {8, 3, 3, std::string(LANGUAGE_SHOP_TIPS9) + "9"},
      {9, 20, 2, std::string(LANGUAGE_SHOP_TIPS10) + "40"},
      // A VIP card raises to its level, whatever the count.
      {10, 5, 1, std::string(LANGUAGE_SHOP_TIPS11) + "5"},
      {11, 10, 3, std::string(LANGUAGE_SHOP_TIPS11) + "10"}};
  for (const auto& [code, value, used, toast] : cases) {
    EXPECT_EQ(warehouse::useToast(code, value, used), toast) << code;
  }
  // Codes without a success text give no toast, even when a value is present, as with code 7 and
  // 3.
  EXPECT_FALSE(warehouse::useToast(6, 0, 1));
  EXPECT_FALSE(warehouse::useToast(7, 3, 1));
}

TEST_F(WarehouseRecordsTest, RepliesGiveRewardsInOrderAndTheFirstStack) {
  // The reply mixes forms on purpose: result is the text "0", one dbId is padded and the other a
  // number, and "bad" has no comma. That entry is skipped without failing the reply or disturbing
  // the order of the rest.
  auto reply = warehouse::UseReply::decode(Value::parse(
      R"({"result":"0","items":[{"dbId":" 12 ","count":"4"},{"dbId":13,"count":0}],)"
      R"("addItem":["2005,3","bad","1009,10"],"charType":1})"));
  EXPECT_TRUE(reply.ok);
  EXPECT_FALSE(reply.forPlayer);
  EXPECT_EQ(reply.rewards, Value::parse(R"([{"rewardtype":4,"id":2005,"num":3},)"
                                        R"({"rewardtype":4,"id":1009,"num":10}])"));
  // firstStack takes the first entry of items only, as a dbid text and an integer count. When that
  // entry has no dbId there is no first stack.
  ASSERT_TRUE(reply.firstStack());
  EXPECT_EQ(*reply.firstStack(), (std::pair<std::string, std::int64_t>{"12", 4}));
  EXPECT_FALSE(warehouse::UseReply::decode(Value::parse(R"({"result":1,"msg":"no"})")).ok);
  EXPECT_FALSE(warehouse::UseReply::decode(Value::parse(R"({"result":0,"items":[{"count":1}]})"))
                   .firstStack());
}

TEST_F(WarehouseRecordsTest, CandidatesStopAtTheFirstEmptyCellAndNeverPassTwelve) {
  Value rows = Value::array();
  // A cell reads item id, then count; a third part may be absent, as in "2005#2". The empty fourth
  // cell ends the list, so the filled fifth is never reached and three candidates remain.
  Value three{{"dropid", 900}, {"dropprops1", "1001#1000#100"}, {"dropprops2", "1003#10#100"},
              {"dropprops3", "2005#2"}, {"dropprops4", ""}, {"dropprops5", "1006#1#100"}};
  Value sixteen{{"dropid", 901}};
  for (int i = 1; i <= 16; ++i) sixteen["dropprops" + std::to_string(i)] = std::to_string(1000 + i) + "#1";
  rows.push_back(three);
  rows.push_back(sixteen);
  gameData().setTable("StageDropList", rows);
  // The first argument finds the row; the second is merely carried into each candidate as its
  // dropid, which is why 84001 comes back and not 900.
  auto c = warehouse::chooseCandidates(900, 84001);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].itemid, "1001");
  EXPECT_EQ(c[0].count, "1000");
  EXPECT_EQ(c[0].dropid, 84001);
  // Name and rank are looked up by item id, as the cell itself carries only numbers.
  EXPECT_EQ(c[0].name, "灵石.墨竹熊猫");
  EXPECT_EQ(c[0].rank, 4);
  // The cap keeps the leading cells: of sixteen, 1001 to 1012 remain.
  EXPECT_EQ(warehouse::chooseCandidates(901, 1).size(), 12u);
  EXPECT_EQ(warehouse::chooseCandidates(901, 1).back().itemid, "1012");
  EXPECT_TRUE(warehouse::chooseCandidates(999, 1).empty());
}

TEST_F(WarehouseRecordsTest, ACountUpdateNeverCreatesAStackWithoutAnItemId) {
  LocalStore::getInstance().use(4242);
  // Stack 77 is not stored yet, so the update would have to create it; without an item id it
  // returns false and writes nothing. The same call with an item id inserts the stack.
  EXPECT_FALSE(DBTableItem::updateCount(4242, Value{{"count", 5}}, 77));
  EXPECT_TRUE(DBTableItem::getDataByID().empty());
  EXPECT_TRUE(DBTableItem::updateCount(4242, Value{{"itemId", 2005}, {"count", 5}}, 77));
  EXPECT_EQ(DBTableItem::getDataByID().size(), 1u);
}

// The page's list of a tab over the store: the kinds in the order of the rule above, each kind's
// stacks in stored order (by dbid) whatever order they came in, read from the store when asked.
TEST_F(WarehouseRecordsTest, AShownBagListsTheKindsInTabOrderAndReadsTheStacksWhenAsked) {
  LocalStore::getInstance().use(4242);
  Value bag = Value::array();
  // The dbids are out of order and item 2005 is split over 31, 11 and 13, so both the grouping by
  // item and the order inside a group are put to the test.
  const std::pair<int, int> stacks[] = {{31, 2005}, {12, 110011}, {40, 2004}, {11, 2005},
                                        {25, 1001}, {50, 2006},   {13, 2005}, {14, 1110021}};
  for (auto [dbid, item] : stacks) bag.push_back(Value{{"dbId", dbid}, {"itemId", item}, {"count", 2}});
  DBTableItem::replaceBag(4242, bag);
  // Eight stacks become six kinds, one for each item id. Their order here is not the tab order;
  // ShownBag arranges them for its tab.
  const auto kinds = warehouse::kindsOf(DBTableItem::holdings());
  ASSERT_EQ(kinds.size(), 6u);
  EXPECT_EQ(kinds[0].item.name, "灵石.墨竹熊猫");
  EXPECT_EQ(kinds[2].item.count, 6) << "the units of item 2005's three stacks";
  EXPECT_EQ(warehouse::redPointCount(kinds), 10) << "2004, 2005 and 2006 carry the red point";

  // Positions run from 1 to size(). A position whose stack cannot be read becomes "?", so a gap
  // shows up in the comparison without shifting what follows.
  auto listed = [](const warehouse::ShownBag& shown) {
    std::vector<std::string> out;
    for (long at = 1; at <= static_cast<long>(shown.size()); ++at) {
      auto stack = shown.at(at);
      out.push_back(stack ? stack->dbid : "?");
    }
    return out;
  };
  const warehouse::ShownBag all(kinds, warehouse::kAllTab);
  EXPECT_EQ(listed(all), (std::vector<std::string>{"14", "12", "25", "50", "40", "11", "13", "31"}));
  const warehouse::ShownBag consumables(kinds, 1);
  EXPECT_EQ(listed(consumables), (std::vector<std::string>{"50", "40", "11", "13", "31"}));
  EXPECT_EQ(consumables.at(3)->name, "小钱袋");
  EXPECT_EQ(consumables.at(3)->item_type, 1);
  // positionOf is the reverse of at. Because positions start at 1, 0 is free to mean that the
  // stack is not listed.
  EXPECT_EQ(consumables.positionOf("13"), 4);
  EXPECT_EQ(consumables.positionOf("12"), 0) << "equipment is not on this tab";
  EXPECT_EQ(consumables.positionOf("99"), 0);
  EXPECT_FALSE(consumables.at(0));
  EXPECT_FALSE(consumables.at(6));
  EXPECT_TRUE(warehouse::ShownBag(kinds, 7).empty());

  // A stack is read when a row asks for it: one gone from the store meanwhile is no stack.
  const warehouse::ShownBag fresh(kinds, 2);
  DBTableItem::deleteData(4242, 25);
  // The size was fixed from the kinds at construction and still says 1 after the delete, so a
  // caller must check what at returns even for a position within the size.
  EXPECT_EQ(fresh.size(), 1u);
  EXPECT_FALSE(fresh.at(1));
}

}  // namespace
}  // namespace vxtest
