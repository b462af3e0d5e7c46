/*
 * Checks how a recharge table row becomes payment data, and how boost packs are picked out for a
 * race. The two shared rows run through the long form, the short form and the price. A small row
 * list goes through the pack filter first, and the packs it returns then go to the icon reader.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/RechargeProduct.h"

namespace {

namespace json = engine::json;

const json::Value kRow18 = *json::parse(
    R"J({"id":18,"typeA":6,"yuanbao1":5000,"rmb":5,"yuanbao2":0,"miaoshu":"战力助力礼包1",
        "miaoshu2":"4#5004#1","orderID":18})J");
const json::Value kRow23 = *json::parse(
    R"J({"id":23,"typeA":7,"yuanbao1":20000,"rmb":20,"yuanbao2":0,"miaoshu":"特惠体力礼包(大)",
        "miaoshu2":"特惠体力礼包(大)","orderID":23})J");

TEST(RechargeProductTest, WholeRowKeepsTheEightColumnsAndAddsThePaymentKeys) {
  json::Value p = RechargeProduct::wholeRow(kRow18);
  // The eight source columns plus configId, needGold, needRMB and describe make twelve.
  EXPECT_EQ(p.size(), 12u);
  for (const char* key :
       {"id", "typeA", "yuanbao1", "rmb", "yuanbao2", "miaoshu", "miaoshu2", "orderID"}) {
    EXPECT_EQ(p[key], kRow18[key]) << key;
  }
  EXPECT_EQ(p["configId"], 18);
  EXPECT_EQ(p["needGold"], 1);
  EXPECT_EQ(p["needRMB"], 5);
  EXPECT_EQ(p["describe"], "战力助力礼包1");
  EXPECT_EQ(kRow18.size(), 8u) << "the source row is not changed";
}

TEST(RechargeProductTest, ShortFormHoldsExactlyFourKeysAndTheAmountIsThePrice) {
  json::Value p = RechargeProduct::shortForm(kRow23);
  EXPECT_EQ(p, *json::parse(
                   R"J({"configId":23,"needGold":1,"needRMB":20,"describe":"特惠体力礼包(大)"})J"));
  // The text is parsed back before comparing, so key order and spacing stay free to change.
  auto text = RechargeProduct::toText(p);
  EXPECT_EQ(*json::parse(text), p);
  // The amount is taken from rmb: 20 for this row, not the 20000 in yuanbao1.
  EXPECT_EQ(RechargeProduct::paymentAmount(kRow23), 20);
  EXPECT_EQ(RechargeProduct::paymentAmount(kRow18), 5);
}

TEST(RechargeProductTest, BoostPacksOfARaceInFileOrderWithTheirIcons) {
  json::Value rows = *json::parse(R"J([
    {"id":11,"typeA":2,"rmb":98,"miaoshu2":"至尊卡"},
    {"id":12,"typeA":4,"rmb":5,"miaoshu2":"4#2004#5"},
    {"id":13,"typeA":4,"rmb":27,"miaoshu2":"4#2004#28"},
    {"id":14,"typeA":4,"rmb":96,"miaoshu2":"4#2004#100"},
    {"id":15,"typeA":5,"rmb":5,"miaoshu2":"4#2251#100"}])J");
  // Race 1 selects the rows whose typeA is 4, so ids 11 and 15 drop out although row 15 also
  // carries a reward text.
  json::Value packs = RechargeProduct::boostPacks(rows, 1);
  ASSERT_EQ(packs.size(), 3u);
  std::vector<std::int64_t> counts;
  for (const auto& p : packs) {
    auto icons = RechargeProduct::packContents(p);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].id, 2004);
    counts.push_back(static_cast<std::int64_t>(icons[0].num));
  }
  EXPECT_EQ(counts, (std::vector<std::int64_t>{5, 28, 100}));
  EXPECT_EQ(packs[0]["id"], 12);
  EXPECT_TRUE(RechargeProduct::boostPacks(rows, 9).empty());
  EXPECT_TRUE(RechargeProduct::packContents(rows[0]).empty()) << "a plain description has no icons";
}

}  // namespace
