/*
 * Checks the VIP rules against small tables built in memory, so no table file is read. Helper rows
 * carry one cell per VIP level, zero below a chosen level, and the tests then replace or erase
 * just the cells a rule looks at. Missing rows and cells are tried beside filled ones, because
 * they lead to defaults or to no value.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/VipPrivileges.h"

namespace {

namespace json = engine::json;

json::Value vipRow(std::int64_t id, int firstAbove0, int value = 1) {
  json::Value row = json::Value::object();
  row["id"] = id;
  for (int l = 0; l <= 17; ++l) row["vip" + std::to_string(l)] = l >= firstAbove0 ? value : 0;
  return row;
}

// Ids start at 1, so the row with id n sits at index n - 1. The 99 is above every level, which
// leaves all cells 0.
json::Value table(std::size_t rows) {
  json::Value out = json::Value::array();
  for (std::size_t i = 1; i <= rows; ++i) out.push_back(vipRow(static_cast<std::int64_t>(i), 99));
  return out;
}

TEST(VipPrivilegesTest, BuildingLevelsTestVip0ToVip16Only) {
  json::Value rows = table(20);
  rows[18] = vipRow(19, 17, 5);  // only vip17 above 0
  // Row 20 decides the first number: vip5 is its first cell above 0. Row 19 leaves the second at
  // its default of 3, since vip17 is not looked at.
  rows[19] = vipRow(20, 5);
  EXPECT_EQ(VipPrivileges::buildAboutVip(rows), std::make_pair(5, 3));
  EXPECT_EQ(VipPrivileges::buildAboutVip(json::Value::array()), std::make_pair(3, 3));
  rows[18] = vipRow(19, 0);
  EXPECT_EQ(VipPrivileges::buildAboutVip(rows).second, 0);
}

TEST(VipPrivilegesTest, ConcurrentUpgradesAndTheMissingCell) {
  json::Value row23 = vipRow(23, 0, 2);
  EXPECT_FALSE(VipPrivileges::canBuildingLevelUp(row23, 4, 2));
  EXPECT_TRUE(VipPrivileges::canBuildingLevelUp(row23, 4, 1));
  EXPECT_EQ(VipPrivileges::concurrentUpgrades(json::Value::object(), 4), 1);
  EXPECT_TRUE(VipPrivileges::canBuildingLevelUp(json::Value::object(), 4, 0));
  EXPECT_FALSE(VipPrivileges::canBuildingLevelUp(json::Value::object(), 4, 1));
}

TEST(VipPrivilegesTest, DayChangeTakesRows15And16WhenTheyExist) {
  json::Value rows = table(16);
  rows[14] = vipRow(15, 0, 7);
  rows[15] = vipRow(16, 0, 9);
  auto both = VipPrivileges::dailyExchanges(rows, 3);
  EXPECT_EQ(both.gold, 7);
  EXPECT_EQ(both.jade, 9);
  auto onlyGold = VipPrivileges::dailyExchanges(table(15), 3);
  // Every cell here is 0, so this passes on the value being present, not on its size.
  EXPECT_TRUE(onlyGold.gold);
  EXPECT_FALSE(onlyGold.jade) << "a missing row leaves the count";
  rows[14].erase("vip3");
  EXPECT_FALSE(VipPrivileges::dailyExchanges(rows, 3).gold) << "a missing cell leaves it too";
}

TEST(VipPrivilegesTest, SalaryPageRowsAndOwnRow) {
  json::Value rows = json::Value::array();
  for (int v = 1; v <= 17; ++v) rows.push_back({{"id", v}, {"VIP", v}});
  struct Case {
    int vip;
    std::size_t shown;
    std::size_t own;
    bool claim;
  };
  // VIP 0 has no row of its own and falls back to index 0, so the claim check has to refuse it
  // separately; the others sit at VIP minus 1.
  for (auto c : {Case{0, 17, 0, false}, Case{5, 17, 4, true}, Case{11, 17, 10, true},
                 Case{12, 13, 11, true}, Case{17, 17, 16, true}}) {
    EXPECT_EQ(VipPrivileges::salaryRowCount(c.vip, rows.size()), c.shown) << c.vip;
    EXPECT_EQ(VipPrivileges::ownSalaryRow(rows, c.vip), c.own) << c.vip;
    EXPECT_EQ(VipPrivileges::canClaimSalary(c.vip), c.claim) << c.vip;
  }
  EXPECT_EQ(VipPrivileges::salaryRowCount(5, 10), 10u) << "never more rows than the table holds";
  json::Value vip9 =
      *json::parse(R"({"rewardtype1":4,"canshu1":"2302#30","rewardtype2":4,"canshu2":"2251#60",
      "rewardtype3":4,"canshu3":"2008#150","rewardtype4":100,"canshu4":"0#20"})");
  auto salary = VipPrivileges::salaryRewards(vip9);
  ASSERT_EQ(salary.size(), 4u);
  // The text "0#20" splits into id 0 and number 20; an id of 0 does not drop the entry.
  EXPECT_EQ(salary[3], (RewardEntry{.rewardtype = 100, .id = 0, .num = 20}));
}

}  // namespace
