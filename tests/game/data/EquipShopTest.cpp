/*
 * Checks how the equipment shop turns a player level into a shop level and an offer pool, and how
 * the price of a paid renewal grows. The first test loads the static tables into the global store
 * and resets it at the end; the second needs only literal rows.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/EquipShop.h"
#include "src/data/GameData.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;

TEST(EquipShopTest, LevelBandsIncludeBothBounds) {
  gameData().firstInit(vxtest::staticDataDir());
  const std::vector<std::pair<int, int>> cases = {{0, 1},  {1, 1},  {39, 1}, {40, 2},
                                                  {50, 2}, {51, 3}, {200, 3}};
  for (auto [level, shop] : cases) {
    EXPECT_EQ(json::getInt(EquipShop::levelFor(level), "shoplevel"), shop) << level;
  }
  EXPECT_TRUE(EquipShop::levelFor(201).empty());
  EXPECT_TRUE(EquipShop::levelFor(-1).empty());
  EXPECT_EQ(EquipShop::poolFor(50), EquipShop::poolFor(51)) << "levels 2 and 3 share pool 57002";
  EXPECT_FALSE(EquipShop::poolFor(50).empty());
  EXPECT_NE(EquipShop::poolFor(39), EquipShop::poolFor(40));
  for (const auto& offer : EquipShop::poolFor(1)) EXPECT_EQ(offer["stuffnumber"], 57001);
  GameData::reset();
}

TEST(EquipShopTest, PaidRenewalCostRisesToTheCap) {
  // The cost is 1000 + 500 * (n - 1), cut at higherlimit: n = 18 gives 9500, n = 19 meets 10000
  // exactly, and every later n stays there.
  json::Value level =
      *json::parse(R"({"refreshconsume":1000,"refreshincrement":500,"higherlimit":10000})");
  const std::vector<std::pair<int, std::int64_t>> cases = {
      {1, 1000}, {2, 1500}, {3, 2000}, {18, 9500}, {19, 10000}, {20, 10000}, {500, 10000}};
  for (auto [n, cost] : cases) EXPECT_EQ(EquipShop::renewalCost(level, n), cost) << n;
  EXPECT_FALSE(EquipShop::renewalCost(level, 0));
  EXPECT_FALSE(EquipShop::renewalCost(json::Value::object(), 1));
  // Without higherlimit nothing cuts the sum: 1000 + 29 * 500 = 15500.
  json::Value uncapped = *json::parse(R"({"refreshconsume":1000,"refreshincrement":500})");
  EXPECT_EQ(EquipShop::renewalCost(uncapped, 30), 15500);
}

}  // namespace
