// The decoded replies of the continuous recharge, privilege pack and rank race tabs: defaults,
// numeric texts, the milestone order, the patch of a pack by id and the race without data.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/layer/activity_layer/DailyRechargeRecords.h"
#include "src/layer/activity_layer/PrivilegeAwardRecords.h"
#include "src/layer/activity_layer/RankRaceRecords.h"

namespace {

namespace json = engine::json;
using json::Value;

Value parsed(const char* text) { return *json::parse(text); }

TEST(PackRecordsTest, DailyRechargeStateSortsAndMarksMilestonesById) {
  auto s = dailyRecharge::State::parse(parsed(
      R"({"configId":"4","state":"1","list":[{"configId":"110","state":0},{"state":1},)"
      R"({"configId":9,"state":0},{"configId":110,"state":1},"junk"]})"));
  EXPECT_EQ(s.configId, 4);
  EXPECT_EQ(s.state, dailyRecharge::kClaimable);
  EXPECT_EQ(json::toText(s.dayTotalPay), "0") << "absent figures show 0";
  ASSERT_EQ(s.list.size(), 4u);
  s.sortMilestones();
  // Numeric order (9 before 101 before 110), equal ids in reply order.
  std::vector<std::pair<std::int64_t, int>> order;
  for (const auto& m : s.list) order.emplace_back(m.configId, m.state);
  EXPECT_EQ(order, (std::vector<std::pair<std::int64_t, int>>{{9, 0}, {101, 1}, {110, 0}, {110, 1}}));
  s.markClaimed(110);
  EXPECT_EQ(s.list[2].state, dailyRecharge::kClaimed);
  EXPECT_EQ(s.list[3].state, 1) << "only the first of the id";
  s.markClaimed(555);
  EXPECT_EQ(s.list[0].state, 0);
}

TEST(PackRecordsTest, PackStatesPatchTheNamedPackOnly) {
  auto states = privilegeAward::parseStates(parsed(
      R"([{"configId":3,"buyState":0,"rewardState":1,"surplusCount":7},{"buyState":0},)"
      R"({"configId":"1"}])"));
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].configId, 1);
  EXPECT_FALSE(states[0].bought()) << "a pack without a buy state is for sale";
  EXPECT_TRUE(states[1].bought());
  // A claim reply moves the claim fields, never the purchase state.
  auto id = privilegeAward::patchState(states, parsed(R"({"configId":3,"buyState":1,"rewardState":0,"surplusCount":6})"),
                                       privilegeAward::Patch::Claim);
  EXPECT_EQ(id, 3);
  EXPECT_TRUE(states[1].bought());
  EXPECT_FALSE(states[1].claimOpen());
  EXPECT_EQ(states[1].state.surplusCount, 6);
  // A reply naming no listed pack changes nothing.
  EXPECT_FALSE(privilegeAward::patchState(states, parsed(R"({"configId":8,"buyState":0})"),
                                          privilegeAward::Patch::Purchase));
  EXPECT_FALSE(privilegeAward::patchState(states, parsed(R"({"buyState":0})"), privilegeAward::Patch::Purchase));
  EXPECT_FALSE(states[0].bought());
}

TEST(PackRecordsTest, RaceReplyWithoutDataAndUnknownKinds) {
  auto none = rankRace::Race::parse(parsed(R"({"result":1,"msg":"未上榜","sign":2})"));
  EXPECT_FALSE(none.hasData);
  EXPECT_EQ(none.msg, "未上榜");
  EXPECT_EQ(none.sign, 0);
  auto race = rankRace::Race::parse(parsed(R"({"result":0,"sign":5,"myRank":"12","list":"x"})"));
  EXPECT_TRUE(race.hasData);
  EXPECT_TRUE(race.list.empty());
  EXPECT_EQ(race.myRank, "12");
  EXPECT_EQ(rankRace::rulesImage(race.sign), "");
  EXPECT_EQ(rankRace::standingsCaption(race.sign), "");
  EXPECT_EQ(rankRace::standingsCaption(3), "总战力");
}

}  // namespace
