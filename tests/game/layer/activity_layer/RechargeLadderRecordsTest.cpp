// The recharge pages' records: states from the reply lists, the ladder's order, the one unit
// of every amount (1000 diamonds to the yuan), the reward cells with their empty slots, the
// bonus progress and experience rule, and the single-recharge list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/layer/activity_layer/RechargeLadderRecords.h"

namespace rechargeLadderRecordsTest {

namespace json = engine::json;
using json::Value;
using namespace rechargeLadder;

const Value kRows = *json::parse(R"([
  {"id":2,"huodongID":10,"typeR":1,"yuanbao":300000,"rewardtype1":4,"canshu1":"1031#200"},
  {"id":1,"huodongID":10,"typeR":1,"yuanbao":100000,"rewardtype1":4,"canshu1":"2008#500"},
  {"id":3,"huodongID":10,"typeR":1,"yuanbao":800000,"rewardtype1":4,"canshu1":"2251#800"},
  {"id":4,"huodongID":10,"typeR":1,"yuanbao":1200000,"rewardtype1":4,"canshu1":"2251#800"},
  {"id":7,"huodongID":9,"typeR":1,"yuanbao":100000,"rewardtype1":4,"canshu1":"2251#800"},
  {"id":102,"huodongID":10,"typeR":2,"yuanbao":5,"tips":"完成5个任务","rewardtype1":4,"canshu1":"2251#2000"},
  {"id":101,"huodongID":10,"typeR":2,"yuanbao":3,"tips":"完成3个任务","rewardtype1":4,"canshu1":"2251#1000"}])");

std::vector<std::int64_t> ids(const LadderRows& rows) {
  std::vector<std::int64_t> out;
  for (const auto& r : rows) out.push_back(r.id);
  return out;
}

TEST(RechargeLadderRecordsTest, StatesComeFromTheListsAsNumbers) {
  // Text numbers work, a later duplicate wins, entries without a numeric configId are left out.
  const Value list = *json::parse(
      R"([{"configId":"1","state":"2"},{"configId":2,"state":1},{"configId":2,"state":0},
          {"configId":"x","state":1},{"state":1},{"configId":3}])");
  EXPECT_EQ(stateMap(list), (RowStates{{1, 2}, {2, 0}, {3, 0}}));
  EXPECT_TRUE(stateMap(Value()).empty());
}

TEST(RechargeLadderRecordsTest, LadderSplitsTheActivityAndOrdersClaimedLast) {
  const TotalPayReply reply = decodeTotalPay(*json::parse(
      R"({"result":0,"activityId":"10","totalPay":"300000",
          "list":[{"configId":1,"state":2},{"configId":3,"state":1},{"configId":4,"state":7}],
          "totalList":[{"configId":101,"state":2}]})"));
  EXPECT_EQ(reply.activityId, 10);
  EXPECT_EQ(reply.totalPay, 300000);
  const Ladder ladder = buildLadder(reply, kRows);
  // Unclaimed tiers by id (claimable and not reached mixed), then claimed; a missing entry is 0;
  // bonus rows stay in table order; other activities' rows are gone.
  EXPECT_EQ(ids(ladder.tiers), (std::vector<std::int64_t>{2, 3, 4, 1}));
  EXPECT_EQ(ladder.tiers[0].state, 0);
  EXPECT_EQ(ladder.tiers[2].state, 7) << "kept as sent; it shows like 0";
  EXPECT_EQ(ids(ladder.bonus), (std::vector<std::int64_t>{102, 101}));
  EXPECT_EQ(claimedCount(ladder.tiers), 1);
  EXPECT_TRUE(anyClaimable(ladder.tiers));
  EXPECT_FALSE(anyClaimable(ladder.bonus));
  // One matching row counts as a list of one; no rows, an empty ladder.
  EXPECT_EQ(buildLadder({.activityId = 10}, kRows[0]).tiers.size(), 1u);
  EXPECT_TRUE(buildLadder({.activityId = 5}, kRows).tiers.empty());
  // Absent lists and total.
  const TotalPayReply bare = decodeTotalPay(*json::parse(R"({"result":0})"));
  EXPECT_EQ(bare.totalPay, 0);
  EXPECT_TRUE(bare.tierStates.empty());
}

TEST(RechargeLadderRecordsTest, AmountsAreShownInYuan) {
  struct Case {
    double total;
    std::int64_t threshold;
    const char* progress;
  };
  const Case cases[] = {
      {300000, 800000, "300.0 / 800"},   // below: one decimal on the left
      {800000, 800000, "800.0 / 800"},   // equal keeps the one-decimal form
      {1200000, 800000, "800 / 800"},    // above: the threshold on both sides
      {0, 100000, "0.0 / 100"},
      {123456, 2500, "2.5 / 2.5"},       // a threshold of no whole yuan keeps its decimals
      {1234, 800000, "1.2 / 800"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tierProgress(c.total, c.threshold), c.progress) << c.total << " of " << c.threshold;
  }
  EXPECT_EQ(tierTitle(800000), "活动期间累计充值800元");
  EXPECT_EQ(tierTitle(100000), "活动期间累计充值100元");
  EXPECT_EQ(tierTitle(20000000), "活动期间累计充值20000元");
  EXPECT_EQ(yuanText(2500), "2.5");
}

TEST(RechargeLadderRecordsTest, RewardCellsLeaveEmptySlots) {
  const Value tier = *json::parse(
      R"({"rewardtype1":4,"canshu1":"2008#500","rewardtype2":4,"canshu2":"2004#0",
          "rewardtype3":4,"canshu3":"5003","rewardtype4":3,"canshu4":"0#300",
          "rewardtype6":4,"canshu6":"1#1"})");
  const RewardSlots slots = tierRewardSlots(tier);
  ASSERT_EQ(slots.size(), 4u) << "the first missing type ends the columns";
  EXPECT_EQ(slots[0], (RewardEntry{.rewardtype = 4, .id = 2008, .num = 500, .isLightAct = true}));
  EXPECT_FALSE(slots[1]) << "count 0";
  EXPECT_FALSE(slots[2]) << "no \"#\"";
  EXPECT_EQ(slots[3], (RewardEntry{.rewardtype = 3, .id = 0, .num = 300, .isLightAct = true}));
  const RewardList popUp = rewardsOf(slots);
  ASSERT_EQ(popUp.size(), 2u);
  EXPECT_EQ(popUp[1].rewardtype, 3);
}

TEST(RechargeLadderRecordsTest, BonusRowsProgressAndExperience) {
  EXPECT_EQ(bonusProgress(3, 5), "3/5");
  EXPECT_EQ(bonusProgress(5, 5), "5/5");
  EXPECT_EQ(bonusProgress(7, 5), "5/5");
  EXPECT_EQ(bonusProgress(0, 3), "0/3");

  const Value row = *json::parse(
      R"({"rewardtype1":1,"canshu1":"100#50","rewardtype2":1,"canshu2":"40#0",
          "rewardtype3":4,"canshu3":"2251#0","rewardtype4":1,"canshu4":"0#0","rewardtype5":4,"canshu5":"2251#5"})");
  const RewardSlots withE = bonusRewardSlots(row, 2000);
  ASSERT_EQ(withE.size(), 5u);
  EXPECT_EQ(withE[0]->num, 1100) << "A + B % of E";
  EXPECT_FALSE(withE[0]->isLightAct);
  EXPECT_EQ(withE[1]->num, 40) << "B 0: the base amount";
  EXPECT_FALSE(withE[2]) << "an item of count 0 leaves its slot empty";
  ASSERT_TRUE(withE[3]) << "experience is added even at 0";
  EXPECT_EQ(withE[3]->num, 0);
  EXPECT_EQ(withE[4], (RewardEntry{.rewardtype = 4, .id = 2251, .num = 5}));
  EXPECT_EQ(bonusRewardSlots(row, 0)[0]->num, 100) << "no HeroExpList row: E is 0";
  EXPECT_DOUBLE_EQ(bonusRewardSlots(*json::parse(R"({"rewardtype1":1,"canshu1":"0#3"})"), 1001)[0]->num, 30.03);
}

TEST(RechargeLadderRecordsTest, SinglePayListIsOrderedAndCounted) {
  const SinglePayReply reply = decodeSinglePay(*json::parse(
      R"({"result":0,"beginMonth":12,"list":[{"configId":3,"curCount":0,"maxCount":5},
          {"configId":"1","curCount":2,"maxCount":5},{"configId":2,"maxCount":5}]})"));
  ASSERT_EQ(reply.entries.size(), 3u);
  EXPECT_EQ(json::toText(reply.entries[0].configId), "1");
  EXPECT_EQ(countText(&reply.entries[0]), "2/5");
  EXPECT_EQ(countText(&reply.entries[1]), "0/5") << "a missing count reads 0";
  EXPECT_EQ(countText(nullptr), "0/0");
  EXPECT_EQ(reply.beginMonth, 12);
  EXPECT_TRUE(reply.endDay.is_null());

  const SinglePayReply absent = decodeSinglePay(*json::parse(R"({"result":0})"));
  ASSERT_EQ(absent.entries.size(), 1u) << "an absent list is one empty entry";
  EXPECT_EQ(countText(&absent.entries[0]), "0/0");

  // A gap among the reward sets is packed; the id only for items; every reward sparkles.
  const RewardList rewards = singleTierRewards(*json::parse(
      R"({"charge":30,"item1type":4,"item1ID":2008,"item1num":300,"item3type":2,"item3ID":9,"item3num":50,
          "item5type":4,"item5ID":5009,"item5num":2})"));
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[1], (RewardEntry{.rewardtype = 2, .id = 0, .num = 50, .isLightAct = true}));
  EXPECT_EQ(rewards[2].id, 5009);
}

}  // namespace rechargeLadderRecordsTest
