// The chance games' rules without a screen: the slot reel's run for every digit and today's
// window, the lucky draw's two word reels, its landing words and prize words over the shipped
// GongXiFaCai, and the card flip's counts, prompt, waits and cumulative box over the shipped
// TimeReward.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/language/LanguageFormat.h"
#include "src/layer/activity_layer/LuckyDrawRecords.h"
#include "src/layer/activity_layer/OnlineRewardRecords.h"
#include "src/layer/activity_layer/SlotMachineRecords.h"
#include "tests/game/data/ShippedTablesFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;

TEST(LuckGameRecordsTest, SlotReelRestsOnEveryDigitInItsThirdCycle) {
  struct ReelCase {
    int digit, moves;
    double seconds;
  };
  const ReelCase cases[] = {{0, 111, 3.885}, {1, 114, 3.965}, {2, 117, 4.045}, {3, 118, 4.025},
                            {4, 121, 4.105}, {5, 124, 4.185}, {6, 125, 4.165}, {7, 128, 4.245},
                            {8, 131, 4.325}, {9, 132, 4.305}};
  for (const auto& c : cases) {
    SCOPED_TRACE("digit " + std::to_string(c.digit));
    const auto steps = slots::reelFor(c.digit).plan();
    ASSERT_EQ(static_cast<int>(steps.size()), c.moves);
    EXPECT_NEAR(steps.back().at, c.seconds, 1e-9);
    const double stop = 210.0 * (21 + c.digit);
    EXPECT_EQ(steps.back().position, stop);
    // The 8-px crawl passes the digit by 3 px; the last move pulls it back.
    EXPECT_EQ(steps[steps.size() - 2].position, stop + 3);
    EXPECT_EQ(steps.back().move, -3);
    // It starts with 20 px, then 25.
    EXPECT_EQ(steps[0].move, 20);
    EXPECT_EQ(steps[1].move, 25);
  }
}

TEST(LuckGameRecordsTest, SlotTodayAndTheReplysDigit) {
  auto page = [](Value list) {
    return slots::SlotPage::parse(Value{{"list", list}, {"yaoState", 1}}, 7);
  };
  // First day: the rightmost window; two undrawn: the right one; none: no window.
  EXPECT_EQ(page(Value::array({-1, -1, -1, -1, -1, -1, -1})).todayPosition(), 6u);
  EXPECT_EQ(page(Value::array({3, 1, 4, 1, 5, -1, -1})).todayPosition(), 6u);
  EXPECT_EQ(page(Value::array({3, 1, 4, 1, -1, "-1", 2})).todayPosition(), 5u);
  EXPECT_EQ(page(Value::array({3, 1, 4, 1, 5, 9, 2})).todayPosition(), std::nullopt);
  // A short list is filled with undrawn windows; text digits count; anything else is undrawn.
  auto p = page(Value::array({"7", 12, "x"}));
  EXPECT_EQ(p.digits, (std::vector<int>{7, -1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(p.canSpin);
  EXPECT_FALSE(slots::SlotPage::parse(Value::object(), 4).canSpin);

  // The digit is taken only when it is one of 0 to 9 at today's position.
  struct TargetCase {
    Value list;
    std::optional<std::size_t> today;
    std::optional<int> target;
  };
  const TargetCase cases[] = {{Value::array({-1, -1, -1, 0}), 3u, 0},
                              {Value::array({-1, -1, -1, "9"}), 3u, 9},
                              {Value::array({-1, -1, -1, 10}), 3u, std::nullopt},
                              {Value::array({-1, -1, -1, -1}), 3u, std::nullopt},
                              {Value::array({-1, -1}), 3u, std::nullopt},
                              {Value::array({1, 2, 3, 4}), std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list.dump());
    EXPECT_EQ(slots::SpinReply::parse(Value{{"list", c.list}}).target(c.today), c.target);
  }
  EXPECT_TRUE(slots::SpinReply::parse(Value{{"finishState", 0}}).drewLast);
  EXPECT_FALSE(slots::SpinReply::parse(Value{{"finishState", 1}}).drewLast);
  EXPECT_FALSE(slots::SpinReply::parse(Value::object()).drewLast);
  // Digit images: "slot_1.png" is digit 0; no path is built from anything else.
  EXPECT_EQ(slots::digitImage(0), "res/activities/slotMachine/slot_1.png");
  EXPECT_EQ(slots::digitImage(9), "res/activities/slotMachine/slot_10.png");
  EXPECT_EQ(slots::digitImage(10), slots::questionImage());
  EXPECT_EQ(slots::digitText(-1), "?");
}

TEST(LuckGameRecordsTest, LuckyDrawReels) {
  const auto up = luckyDraw::spinUpReel().plan();
  ASSERT_EQ(up.size(), 16u);
  EXPECT_NEAR(up.back().at, 0.43, 1e-9);
  std::vector<double> moves;
  for (const auto& s : up) moves.push_back(s.move);
  EXPECT_EQ(moves, (std::vector<double>{10, 20, 30, 35, 35, 35, 35, 35, 35, 35, 50, 50, 50, 80, 80, 80}));
  // The landing set-up starts at the first step past 420: the 14th, at 0.39 s.
  auto setUp = std::find_if(up.begin(), up.end(), [](const auto& s) { return s.counter > 420; });
  ASSERT_NE(setUp, up.end());
  EXPECT_EQ(setUp->index, 14);
  EXPECT_NEAR(setUp->at, 0.39, 1e-9);

  const auto land = luckyDraw::landingReel().plan();
  ASSERT_EQ(land.size(), 50u);
  EXPECT_NEAR(land.back().at, 1.45, 1e-9);
  EXPECT_EQ(land[47].position, 700);  // the 48th move reaches word T
  EXPECT_EQ(land[48].position, 705);  // 5 px past it
  EXPECT_EQ(land[49].position, 700);  // and back, 0.06 s later
  EXPECT_NEAR(land[49].at - land[48].at, 0.06, 1e-9);
  // The blur goes at the first step past 80: the third.
  auto blur = std::find_if(land.begin(), land.end(), [](const auto& s) { return s.counter > 80; });
  EXPECT_EQ(blur->index, 3);

  struct WordsCase {
    int target;
    std::vector<int> words;
  };
  const WordsCase cases[] = {{1, {16, 17, 18, 19, 1}}, {4, {19, 1, 2, 3, 4}}, {6, {2, 3, 4, 5, 6}},
                             {19, {15, 16, 17, 18, 19}}};
  for (const auto& c : cases) EXPECT_EQ(luckyDraw::landingWords(c.target), c.words) << c.target;
  EXPECT_EQ(luckyDraw::wordImage(19), "res/activities/newyear/luckyDraw/word_19.png");
  EXPECT_EQ(luckyDraw::wordImage(20), "");
  EXPECT_EQ(luckyDraw::DrawReply::parse(Value{{"configId", 20}}).configId, std::nullopt);
  EXPECT_EQ(luckyDraw::DrawReply::parse(Value{{"configId", "7"}}).configId, 7);
}

TEST(LuckGameRecordsTest, PrizeWordsNeverCutACharacter) {
  struct WordCase {
    const char* miaoshu;
    const char* word;
  };
  const WordCase cases[] = {{"新年快乐：获得20个中级经验药水", "新年快乐"},
                            {"大吉：获得1钻石", "大吉"},         // shorter than four
                            {"a新年快乐获得", "a新年快"},        // no colon: four characters
                            {"ab", "ab"}};
  for (const auto& c : cases) {
    luckyDraw::Prize p{.description = c.miaoshu};
    EXPECT_EQ(p.word(), c.word) << c.miaoshu;
  }
  luckyDraw::Prize p{.description = "新年快乐："};
  EXPECT_EQ(luckyDraw::prizeListText(p), "新年快乐 :(可获得)");
  // A page with no cost is free; a number 0 in text too.
  EXPECT_TRUE(luckyDraw::DrawPage::parse(Value::object()).isFree());
  EXPECT_TRUE(luckyDraw::DrawPage::parse(Value{{"cost", "0"}}).isFree());
  EXPECT_FALSE(luckyDraw::DrawPage::parse(Value{{"cost", 50}}).isFree());
}

class LuckGameTablesTest : public ShippedTablesEngineTest {};

TEST_F(LuckGameTablesTest, ShippedPrizesAndTheirNotices) {
  const auto prizes = luckyDraw::prizes();
  ASSERT_EQ(prizes.size(), 19u);
  EXPECT_EQ(prizes[0].word(), "新年快乐");
  EXPECT_EQ(prizes[0].reward, (RewardEntry{.rewardtype = 4, .id = 2008, .num = 20}));
  // Only an item keeps its id.
  EXPECT_EQ(prizes[1].reward, (RewardEntry{.rewardtype = 3, .id = 0, .num = 100}));
  for (const auto& p : prizes) {
    EXPECT_EQ(p.word().size(), 12u) << p.id;
    EXPECT_EQ("“" + p.word() + "”", LANGUAGE_KEY_GONGXIFACAI(p.id)) << p.id;
  }
  auto row = luckyDraw::noticeRow(Value{{"charName", "[b]<阿明>"}, {"id", 3}});
  EXPECT_EQ(row.lead, "[b]<阿明>抽中了 ");
  EXPECT_EQ(row.word, "“年年有余”");
  EXPECT_EQ(row.verb, " 获得");
  EXPECT_EQ(row.prize, "100000金币");
  EXPECT_EQ(luckyDraw::noticeRow(Value{{"charName", "b"}, {"id", 1}}).prize.rfind("20个", 0), 0u);
  // A notice id without a prize row: the first word and no prize.
  auto unknown = luckyDraw::noticeRow(Value{{"charName", "c"}, {"id", 40}});
  EXPECT_EQ(unknown.prize, "");
  EXPECT_EQ(luckyDraw::prizeById(40), std::nullopt);
}

TEST_F(LuckGameTablesTest, CardFlipCountsPromptAndWaits) {
  const auto table = onlineReward::FlipTable::load();
  ASSERT_EQ(table.schedule.size(), 5u);
  ASSERT_EQ(table.cumulative.size(), 3u);

  struct CountCase {
    std::optional<int> surplus;
    int total, paid, left;
  };
  const CountCase counts[] = {{0, 0, 0, 5}, {0, 7, 2, 0}, {125, 3, 1, 3}, {-1, 1, 0, 0}, {std::nullopt, 2, 0, 3},
                              {0, 9, 1, 0}};
  for (const auto& c : counts) {
    onlineReward::FlipCounts f{.surplusTime = c.surplus, .totalChouPai = c.total, .ingotChouPai = c.paid};
    EXPECT_EQ(f.lastTurnCount(table.schedule.size()), c.left) << c.total << "/" << c.paid;
  }
  EXPECT_EQ((onlineReward::FlipCounts{.ingotChouPai = 0}).price(), 100);
  EXPECT_EQ((onlineReward::FlipCounts{.ingotChouPai = 1}).price(), 200);
  // The wait after a window: row k's needTime in minutes, 600 s past the schedule.
  EXPECT_EQ((onlineReward::FlipCounts{.totalChouPai = 1}).nextWait(table), 300);
  EXPECT_EQ((onlineReward::FlipCounts{.totalChouPai = 5}).nextWait(table), 600);

  using onlineReward::Prompt;
  EXPECT_EQ(onlineReward::promptOf(0, true), Prompt::Window);
  EXPECT_EQ(onlineReward::promptOf(-1, true), Prompt::Window);
  EXPECT_EQ(onlineReward::promptOf(0, false), Prompt::Due);
  EXPECT_EQ(onlineReward::promptOf(-1, false), Prompt::Over);
  EXPECT_EQ(onlineReward::promptOf(125, false), Prompt::Wait);
  EXPECT_EQ(onlineReward::promptOf(125, true), Prompt::Wait);
  EXPECT_EQ(onlineReward::promptOf(std::nullopt, true), Prompt::Over);
  const std::pair<int, const char*> waits[] = {{125, "02:05"},       {300, "05:00"},
                                                {3599, "59:59"},      {3661, "01:01:01"},
                                                {7322, "02:02:02"},   {3725, "01:02:05"},
                                                {360000, "100:00:00"}};
  for (const auto& [seconds, text] : waits) EXPECT_EQ(onlineReward::waitText(seconds), text) << seconds;
  // A wait past the ten-year countdown range is no wait: the record has none, a reply 0.
  for (const Value& surplus : {Value(2e9), Value(std::numeric_limits<std::int64_t>::min()), Value("1e300")}) {
    SCOPED_TRACE(surplus.dump());
    EXPECT_EQ(onlineReward::TabRecord::parse(Value{{"surplusTime", surplus}}).counts.surplusTime, std::nullopt);
    EXPECT_EQ(onlineReward::FlipReply::parse(Value{{"surplusTime", surplus}}, 1).counts.surplusTime, 0);
  }
  EXPECT_EQ(onlineReward::TabRecord::parse(Value{{"surplusTime", 315360000}}).counts.surplusTime, 315360000);

  struct BoxCase {
    int flips;
    std::set<int> claimed;
    int target;
    bool claimable;
  };
  const BoxCase boxes[] = {{0, {}, 4, false}, {5, {4}, 8, false}, {8, {}, 4, true}, {15, {4, 8, 12}, 12, false},
                            // 8 reported claimed at 5 flips: the walk stops there, before 12.
                            {5, {4, 8}, 8, false}};
  for (const auto& b : boxes) {
    auto box = onlineReward::cumulativeBox(table.cumulative, b.flips, b.claimed);
    EXPECT_EQ(box.target, b.target) << b.flips;
    EXPECT_EQ(box.claimable, b.claimable) << b.flips;
  }
  auto rows = onlineReward::cumulativeRows(table.cumulative, 8, {4});
  EXPECT_EQ(rows[0]["rewardState"], "Rewarded");
  EXPECT_EQ(rows[1]["rewardState"], "canReward");
  EXPECT_EQ(rows[2]["rewardState"], "cannotReward");
  EXPECT_EQ(onlineReward::cumulativeReward(table.cumulative[0]), (RewardEntry{.rewardtype = 3, .id = 0, .num = 300}));
  EXPECT_EQ(onlineReward::cumulativeReward(Value::object()), (RewardEntry{.rewardtype = 1, .id = 1, .num = 0}));
}

TEST(LuckGameRecordsTest, FlipReplyOrdersTheTouchedCardFirst) {
  Value reply{{"rewardList", Value::array({Value{{"index", 3}, {"rewardType", 2}, {"rewardSum", 5}, {"state", 0}},
                                           Value{{"index", 2}, {"rewardType", 4}, {"rewardId", 9}},
                                           Value{{"rewardSum", 7}, {"state", 1}}})},
              {"curReward", "3,,50"}};
  auto r = onlineReward::FlipReply::parse(reply, 2);
  ASSERT_EQ(r.cards.size(), 3u);
  EXPECT_EQ(r.cards[0].index, 2);
  EXPECT_EQ(r.cards[1].index, 3);
  EXPECT_EQ(r.cards[2].index, 1);  // no index: card 1; no type: 1
  EXPECT_EQ(r.cards[2].reward.rewardtype, 1);
  EXPECT_TRUE(r.cards[1].buyable);
  EXPECT_FALSE(r.cards[0].buyable);  // no state: taken
  EXPECT_EQ(r.counts.surplusTime, 0);
  // A missing type or id of curReward reads as type 4, id 1.
  EXPECT_EQ(r.granted, (RewardEntry{.rewardtype = 3, .id = 1, .num = 50}));
  EXPECT_EQ(onlineReward::FlipReply::parse(Value{{"curReward", ",,7"}}, 1).granted,
            (RewardEntry{.rewardtype = 4, .id = 1, .num = 7}));
  EXPECT_EQ(onlineReward::FlipReply::parse(Value::object(), 1).granted, std::nullopt);
}

// curReward's amount is read in the range of a reward's count: an amount none can have, or none
// at all, leaves nothing to show.
TEST(LuckGameRecordsTest, AFlipsRewardWithoutAnAmountItCanHaveIsNotShown) {
  for (const char* cell : {"4,2008,1e300", "4,2008,-1", "4,2008,2000000001", "4,2008,2.5",
                           "4,2008,x", "4,2008", "2"}) {
    EXPECT_EQ(onlineReward::FlipReply::parse(Value{{"curReward", cell}}, 1).granted, std::nullopt)
        << cell;
  }
  EXPECT_EQ(onlineReward::FlipReply::parse(Value{{"curReward", "4,2008,2000000000"}}, 1).granted,
            (RewardEntry{.rewardtype = 4, .id = 2008, .num = 2000000000}));
  EXPECT_EQ(onlineReward::FlipReply::parse(Value{{"curReward", "4,2008,0"}}, 1).granted,
            (RewardEntry{.rewardtype = 4, .id = 2008, .num = 0}));
}

}  // namespace
}  // namespace vxtest
