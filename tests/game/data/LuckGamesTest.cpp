/*
 * Pins the rules of three games of luck with small literal rows: draw prizes and reel positions,
 * the wheel band for a VIP level, wish days with their merged claims, and stone order with the
 * burst limit. Each test passes JSON rows straight to static LuckGames functions, so no table is
 * loaded and the tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/LuckGames.h"

namespace {

namespace json = engine::json;

TEST(LuckGamesTest, LuckyDrawPrizeBlessingAndReel) {
  // The reward text splits at '#': "2008#20" becomes id 2008 and num 20.
  json::Value row = *json::parse(
      R"({"id":1,"rewardtype1":4,"rewardcanshu1":"2008#20","miaoshu":"新年快乐：获得20个中级经验药水"})");
  EXPECT_EQ(LuckGames::luckyDrawReward(row),
            (RewardList{{.rewardtype = 4, .id = 2008, .num = 20}}));
  // For reward type 2 the id in the text is dropped: "7#100000" must give id 0, not 7.
  json::Value gold = *json::parse(R"({"rewardtype1":2,"rewardcanshu1":"7#100000"})");
  EXPECT_EQ(LuckGames::luckyDrawReward(gold).at(0).id, 0);
  EXPECT_TRUE(LuckGames::luckyDrawReward(json::Value::object()).empty());
  EXPECT_EQ(LuckGames::blessing(row), "新年快乐");
  // The five stops are consecutive and end on the prize. Positions run from 1 to 19 and wrap, so
  // prize 1 is led in by 16, 17, 18, 19.
  EXPECT_EQ(LuckGames::reelStops(1), (std::array<int, 5>{16, 17, 18, 19, 1}));
  EXPECT_EQ(LuckGames::reelStops(10), (std::array<int, 5>{6, 7, 8, 9, 10}));
  EXPECT_EQ(LuckGames::reelStops(19), (std::array<int, 5>{15, 16, 17, 18, 19}));
}

TEST(LuckGamesTest, WheelBandByVip) {
  // The pairs sit on both sides of each band edge (4/5, 8/9, 12/13); levels above 16 stay in band
  // 4.
  const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 1},  {4, 1},  {5, 2},  {8, 2},
                                                  {9, 3}, {12, 3}, {13, 4}, {16, 4}, {17, 4}};
  for (auto [vip, band] : cases) EXPECT_EQ(LuckGames::luckyWheelBand(vip), band) << vip;
}

TEST(LuckGamesTest, WishDaysAndClaimTotals) {
  // Days are clamped to 1 to 7, so 0 becomes 1 and 9 becomes 7.
  EXPECT_EQ(LuckGames::wishDay(0), 1);
  EXPECT_EQ(LuckGames::wishDay(9), 7);
  EXPECT_EQ(LuckGames::wishSlotPositions(7).front(), 61);
  EXPECT_EQ(LuckGames::wishSlotPositions(7).back(), 70);
  json::Value rows = *json::parse(R"([
    {"id":1,"typeA":2,"itemID":0,"itemnum":30000},
    {"id":2,"typeA":4,"itemID":2251,"itemnum":30},
    {"id":3,"typeA":2,"itemID":0,"itemnum":40000},
    {"id":4,"typeA":4,"itemID":2251,"itemnum":40},
    {"id":5,"typeA":4,"itemID":2004,"itemnum":1}])");
  // Rows with the same type and item merge in order of first appearance: 30000 + 40000 = 70000 and
  // 30 + 40 = 70. Id 99 matches no row and adds nothing.
  auto claim = LuckGames::wishClaim(rows, {1, 2, 3, 4, 5, 99});
  ASSERT_EQ(claim.size(), 3u);
  EXPECT_EQ(claim[0], (RewardEntry{.rewardtype = 2, .id = 0, .num = 70000}));
  EXPECT_EQ(claim[1], (RewardEntry{.rewardtype = 4, .id = 2251, .num = 70}));
  EXPECT_EQ(claim[2].id, 2004);
}

TEST(LuckGamesTest, StonesSortDescendingAndBurstAtSold4) {
  json::Value rows = *json::parse(R"([{"id":1,"typeA":101,"sold4":100000},{"id":2,"typeA":102}])");
  json::Value order = LuckGames::stoneOrder(rows);
  EXPECT_EQ(order[0]["typeA"], 102);
  EXPECT_EQ(rows[0]["id"], 1) << "sorting a copy";
  // The limit is inclusive: 100000 bursts, 99999 does not. A row without sold4 has no limit, so
  // even 1e9 does not burst.
  EXPECT_TRUE(LuckGames::isBurst(100000, rows[0]));
  EXPECT_FALSE(LuckGames::isBurst(99999, rows[0]));
  EXPECT_FALSE(LuckGames::isBurst(1e9, json::Value::object()));
}

}  // namespace
