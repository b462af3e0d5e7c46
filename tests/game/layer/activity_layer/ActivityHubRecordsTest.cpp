// The hubs' rows: which tabs a hub lists, in which order, for a player's open-state map, and
// when a tab's red point is lit by the claim flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/layer/activity_layer/ActivityHubRecords.h"
#include "src/layer/activity_layer/ActivityTab.h"

namespace {

using Value = engine::json::Value;

// Cuts each path down to what follows its last slash, so the expected lists can use short names.
// Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
std::vector<std::string> hubRowFiles(const std::vector<HubRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.file.substr(r.file.rfind('/') + 1));
  return out;
}

TEST(ActivityHubRowsTest, OpenRowsFilterAndSort) {
  struct OpenRowsCase {
    const char* name;
    std::vector<HubRow> rows;
    // Activity states by id as text. A row tied to an activity is listed when its state is 1 or
    // the text "1"; 2, 0 and "x" leave it out, as does a missing key or a null map.
    Value openState;
    std::vector<std::string> files;
  };
  // In the recharge hub the argument decides the first tab: FirstRechargeLayer is there for 1 and
  // gone for 2. Key "10" brings TotalRechargeLayer, keys "4" and "6" bring SingleRechargeLayer and
  // LuckyTurnLayer, and key "1" adds nothing there.
  const OpenRowsCase cases[] = {
      {"daily welfare, nothing open: the four rows always listed", hubRows::dailyWelfare(),
       Value::object(),
       {"LevelRewardLayer", "CheckInDailyLayer", "LogInDailyLayer", "OnlineRewardLayer"}},
      {"daily welfare, everything open (a numeric text counts)", hubRows::dailyWelfare(),
       Value{{"5", 1}, {"1", "1"}, {"2", 1}},
       {"LevelRewardLayer", "CheckInDailyLayer", "LogInDailyLayer", "OnlineRewardLayer",
        "PrayerLayer", "SlotsIngotLayer", "SlotsGoldLayer"}},
      {"daily welfare, a state other than 1 is closed", hubRows::dailyWelfare(),
       Value{{"5", 2}, {"1", 0}, {"2", "x"}},
       {"LevelRewardLayer", "CheckInDailyLayer", "LogInDailyLayer", "OnlineRewardLayer"}},
      {"daily welfare, an absent map", hubRows::dailyWelfare(), Value(),
       {"LevelRewardLayer", "CheckInDailyLayer", "LogInDailyLayer", "OnlineRewardLayer"}},
      {"recharge before the first recharge is claimed, activity 10 looked up as \"10\"",
       hubRows::recharge(1), Value{{"10", 1}, {"1", 1}},
       {"FirstRechargeLayer", "VipDailyRewardLayer", "TotalRechargeLayer", "DailyRechargeLayer",
        "PrivilegeAwardLayer"}},
      {"recharge once the first recharge is claimed", hubRows::recharge(2),
       Value{{"4", 1}, {"6", 1}},
       {"VipDailyRewardLayer", "SingleRechargeLayer", "DailyRechargeLayer", "PrivilegeAwardLayer",
        "LuckyTurnLayer"}},
      {"New Year, only 9 open", hubRows::newYear(), Value{{"9", 1}}, {"RedPacketLayer"}},
      {"New Year, only 8 open", hubRows::newYear(), Value{{"8", 1}}, {"luckyDrawLayer"}},
      {"New Year, neither", hubRows::newYear(), Value{{"7", 1}}, {}},
      {"rank race", hubRows::rankRace(), Value(), {"Chongbang_PM", "PowerHelpGift"}},
      {"rows out of order are sorted by priority",
       {{.file = "a/C", .priority = 30}, {.file = "a/A", .priority = 10}, {.file = "a/B", .priority = 20}},
       Value(), {"A", "B", "C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole lists are compared, so a missing row, an extra one and a wrong order fail alike.
    EXPECT_EQ(hubRowFiles(hubRows::openRows(c.rows, c.openState)), c.files);
  }
}

TEST(ActivityHubRowsTest, RowsNameTheirEndpointsAndFlags) {
  auto daily = hubRows::dailyWelfare();
  // Stops the test on a wrong count, because daily[6] below could otherwise read past the end.
  ASSERT_EQ(daily.size(), 7u);
  EXPECT_EQ(daily[0].url, "levelRewardRecord?");
  EXPECT_EQ(daily[0].file, activityTabs::LEVEL_REWARD);
  EXPECT_EQ(daily[0].title, "等级奖励");
  EXPECT_EQ(daily[0].redPointid, 4);
  EXPECT_EQ(daily[1].redPointid, 1);
  EXPECT_EQ(daily[6].pictureid, 4);
  auto recharge = hubRows::recharge(0);
  // An empty url marks a tab that opens without a fetch.
  EXPECT_TRUE(recharge[0].url.empty());
  EXPECT_TRUE(recharge[1].url.empty());
  EXPECT_EQ(recharge[1].redPointid, 8);
  auto race = hubRows::rankRace();
  EXPECT_EQ(race[0].url, "allRank?");
  EXPECT_EQ(race[1].url, "allRank?");
  EXPECT_EQ(race[0].redPointid, 7);
}

TEST(ActivityHubRowsTest, RedPointFollowsTheClaimFlag) {
  struct RedPointCase {
    Value flags;
    int redPointid;
    bool lit;
  };
  // The id counts the flags from 1: in {1, 0, "1"} id 3 reads the last entry and is lit. Id 0, an
  // id past the end, a null list and a flag of 2 stay dark.
  const RedPointCase cases[] = {
      {Value::array({1, 0, 1}), 1, true},   {Value::array({1, 0, 1}), 2, false},
      {Value::array({1, 0, "1"}), 3, true}, {Value::array({1, 0, 1}), 4, false},
      {Value::array({1, 0, 1}), 0, false},  {Value(), 1, false},
      {Value::array({2}), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags.dump() + " at " + std::to_string(c.redPointid));
    EXPECT_EQ(hubRows::redPointLit(c.flags, c.redPointid), c.lit);
  }
}

}  // namespace
