/*
 * Checks which claims of a bought gift pay double and how a gift row turns into a reward list. The
 * multiplier follows from the row's times and fbei together with the pack state; claimRewards then
 * takes such a multiplier, and a quality lookup supplied by the caller decides which items are
 * highlighted.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/PrivilegeGift.h"

namespace {

namespace json = engine::json;
using PrivilegeGift::PackState;

// Only reward slot 1 is filled; times and fbei are what the multiplier tests vary.
json::Value gift(int times, int fbei) {
  json::Value row = *json::parse(R"({"id":3,"tpye1":4,"typeid1":2008,"num1":30})");
  row["times"] = times;
  row["fbei"] = fbei;
  return row;
}

TEST(PrivilegeGiftTest, MultiplierFollowsTheClaimNumber) {
  EXPECT_EQ(PrivilegeGift::claimMultiplier(gift(10, 1), {.buyState = 1, .surplusCount = 9}), 1)
      << "not bought: single amounts";
  // fbei 1, times 10: claims 2, 4, ... pay double. Waiting claim k = times - surplus + 1.
  std::vector<int> doubled;
  for (int k = 1; k <= 10; ++k) {
    // The same claim is seen before and after it is taken. For claim 2 of 10 the surplus is 9
    // while waiting (10 - 9 + 1 = 2) and 8 once claimed (10 - 8 = 2), so the shown multiplier must
    // not change on claiming.
    PackState waiting{.buyState = 2, .rewardState = 1, .surplusCount = 10 - k + 1};
    PackState claimed{.buyState = 2, .rewardState = 0, .surplusCount = 10 - k};
    int m = PrivilegeGift::claimMultiplier(gift(10, 1), waiting);
    EXPECT_EQ(m, PrivilegeGift::claimMultiplier(gift(10, 1), claimed)) << "claim " << k;
    if (m == 2) doubled.push_back(k);
  }
  EXPECT_EQ(doubled, (std::vector<int>{2, 4, 6, 8, 10}));
  // Every (fbei + 1)th claim doubles, so with fbei 10 the first would be claim 11, past the ten on
  // offer.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(PrivilegeGift::claimMultiplier(gift(10, 10), {.buyState = 2, .surplusCount = 10 - k}),
              1);
  }
  // Bought, no claim made yet and none open today: claim number 0 shows single amounts.
  EXPECT_EQ(PrivilegeGift::claimMultiplier(gift(10, 1), {.buyState = 0, .rewardState = 0, .surplusCount = 10}),
            1);
  // The shipped doubling: only the last of 99999 claims.
  EXPECT_EQ(PrivilegeGift::claimMultiplier(gift(99999, 99998), {.buyState = 2, .surplusCount = 0}),
            2);
  // One claim left means claim 99998, just short of the doubled one.
  EXPECT_EQ(PrivilegeGift::claimMultiplier(gift(99999, 99998), {.buyState = 2, .surplusCount = 1}),
            1);
}

TEST(PrivilegeGiftTest, SlotsSkipEmptyOnesAndHighlightByQuality) {
  // Slot 2 is absent, so the list closes up: slots 1, 3 and 4 become entries 0, 1 and 2. The
  // multiplier 2 applies to each amount, currency included.
  json::Value row = *json::parse(R"({"tpye1":4,"typeid1":2008,"num1":30,
      "tpye3":6,"typeid3":0,"num3":200000,"tpye4":4,"typeid4":2503,"num4":2})");
  auto rank = [](std::int64_t id) { return id == 2503 ? 5 : 3; };
  auto list = PrivilegeGift::claimRewards(row, 2, rank);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, 2008);
  EXPECT_EQ(list[0].num, 60);
  EXPECT_FALSE(list[0].isLightAct) << "quality 3 item";
  EXPECT_EQ(list[1].rewardtype, 6);
  EXPECT_EQ(list[1].num, 400000);
  EXPECT_TRUE(list[1].isLightAct) << "currencies always";
  EXPECT_TRUE(list[2].isLightAct) << "quality above 3";
  // A null quality lookup is accepted, even for an item row.
  EXPECT_EQ(PrivilegeGift::claimRewards(gift(1, 1), 1, nullptr).size(), 1u);
}

}  // namespace
