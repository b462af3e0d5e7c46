// The slot rules as tables: candidates and their order, the better-item test, the strengthen
// and advance tests and how the readiness of one-key strengthening combines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/layer/herolayer/HeroInfoRecords.h"

namespace {

using Value = engine::json::Value;
namespace json = engine::json;
using heroInfo::StrengthReadiness;

// Builds one bag entry as the slot rules read it. The hero type may be a number or a text such as
// "2#1" that lists several, which is why it is passed as a Value. The level is the one a hero
// needs to wear the piece, and the item id follows from dbid so that no two pieces share one.
Value gearPiece(int dbid, int slot, Value heroTypes, int quality, int power, int level) {
  return Value{{"dbid", dbid},    {"itemid", 100 + dbid}, {"count", 1},
               {"quality", quality}, {"power", power},   {"level", level},
               {"equipment", {{"herotype", heroTypes}, {"equippos", slot}}}};
}

// Cuts a candidate list down to its ids in the order given, so one comparison checks both which
// pieces are in it and how they are sorted.
std::vector<long long> dbidsOf(const Value& list) {
  std::vector<long long> out;
  for (const auto& e : list) out.push_back(json::getInt(e, "dbid"));
  return out;
}

TEST(HeroEquipRulesTest, CandidatesFitSlotAndTypeAndWearableOnesComeFirst) {
  // Pieces 1 to 3 fit. Piece 4 is for hero type 2 only, piece 5 belongs to slot 2 and piece 6 has
  // slot 0, so each of these three fails on one point alone.
  const Value bag{{"1", gearPiece(1, 1, 1, 3, 50, 10)},   {"2", gearPiece(2, 1, 1, 6, 900, 40)},
                  {"3", gearPiece(3, 1, "2#1", 3, 80, 5)}, {"4", gearPiece(4, 1, 2, 5, 500, 1)},
                  {"5", gearPiece(5, 2, 1, 4, 300, 1)},   {"6", gearPiece(6, 0, 1, 1, 1, 0)}};
  const Value list = heroInfo::slotCandidates(bag, 1, 1, 20);
  // Wearable quality 3 (key 103, power 80 before 50), then the quality-6 item at level 40.
  EXPECT_EQ(dbidsOf(list), (std::vector<long long>{3, 1, 2}));
  EXPECT_EQ(list[0]["equipState"], 1);
  // Quality 6 and power 900 do not lift the piece to the front: it needs level 40 and the hero has
  // 20, so it is listed but marked as not wearable.
  EXPECT_EQ(list[2]["equipState"], 0);
  // No piece in the bag has 3 as its slot, and the result is an empty list, not a null value.
  EXPECT_TRUE(heroInfo::slotCandidates(bag, 3, 1, 20).empty());
}

TEST(HeroEquipRulesTest, ABetterItemIsWearableAndHigherInQualityOrPower) {
  const Value worn{{"quality", 3}, {"power", 100}};
  struct Case {
    const char* name;
    Value candidates;
    bool better;
  };
  // Quality is compared before power. Power 10 wins with quality 4 against the worn 3, while power
  // 900 loses with quality 2; at equal quality 120 beats 100. An empty list is a plain no.
  const std::vector<Case> cases = {
      {"same quality, more power", Value::array({Value{{"equipState", 1}, {"quality", 3}, {"power", 120}}}), true},
      {"higher quality", Value::array({Value{{"equipState", 1}, {"quality", 4}, {"power", 10}}}), true},
      {"more power, lower quality", Value::array({Value{{"equipState", 1}, {"quality", 2}, {"power", 900}}}), false},
      {"not wearable yet", Value::array({Value{{"equipState", 0}, {"quality", 6}, {"power", 900}}}), false},
      {"none", Value::array(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(heroInfo::isBetterItem(worn, c.candidates), c.better) << c.name;
}

TEST(HeroEquipRulesTest, StrengthenTestGivesItsReason) {
  // Level 1 costs 100 gold; level 2 costs 150 gold and 2 of item 2240; no row for level 3.
  const Value up{{"1", {{"itemlevel", 1}, {"consume1", 100}, {"need", 0}, {"num", 0}}},
                 {"2", {{"itemlevel", 2}, {"consume1", 150}, {"need", 2240}, {"num", 2}}}};
  struct Case {
    const char* name;
    int level, playerLevel;
    double gold;
    std::map<long long, double> owned;
    bool possible;
    StrengthReadiness reason;
  };
  // The row read is the one for the next level: a piece at level 0 pays row 1, a piece at level 1
  // pays row 2. An exact amount is enough, so 100 gold pays 100 and 99 does not. The last two
  // cases have plenty of gold, which shows that a level limit or an absent row gives No and not a
  // lack of something.
  const std::vector<Case> cases = {
      {"gold enough, no material", 0, 20, 100, {}, true, StrengthReadiness::Yes},
      {"one gold short", 0, 20, 99, {}, false, StrengthReadiness::NoCoin},
      {"material owned", 1, 20, 150, {{2240, 2}}, true, StrengthReadiness::Yes},
      {"one material short", 1, 20, 150, {{2240, 1}}, false, StrengthReadiness::NoItem},
      {"at the player's level", 1, 1, 9999, {}, false, StrengthReadiness::No},
      {"no row for the next level", 2, 20, 9999, {}, false, StrengthReadiness::No},
  };
  for (const auto& c : cases) {
    // One call gives both the yes or no and its reason; the reason is what later decides between
    // the pop-ups for gold and for material.
    const auto prompt = heroInfo::strengthPrompt(Value{{"quality", 1}, {"strengLevel", c.level}},
                                                 up, c.playerLevel, c.gold, c.owned);
    EXPECT_EQ(prompt.possible, c.possible) << c.name;
    EXPECT_EQ(prompt.reason, c.reason) << c.name;
  }
}

TEST(HeroEquipRulesTest, ReadinessKeepsTheStrongestInAnyOrder) {
  using R = StrengthReadiness;
  // The ranking is Yes, then NoCoin, then NoItem, then No. Two of the pairs appear both ways
  // round, so a rule that simply kept the last value would fail.
  for (auto [a, b, want] : std::vector<std::tuple<R, R, R>>{{R::NoCoin, R::NoItem, R::NoCoin},
                                                           {R::NoItem, R::NoCoin, R::NoCoin},
                                                           {R::No, R::NoItem, R::NoItem},
                                                           {R::Yes, R::NoCoin, R::Yes},
                                                           {R::NoCoin, R::Yes, R::Yes}}) {
    // Folds as a loop over the slots would, starting from No. No is the weakest value, so as a
    // start it never hides a result: No with NoItem and NoCoin gives NoCoin.
    EXPECT_EQ(heroInfo::strongerReadiness(R::No, heroInfo::strongerReadiness(a, b)), want);
  }
}

TEST(HeroEquipRulesTest, AdvanceNeedsTheFunctionTheStageTheGoldAndTheMaterial) {
  const Value equipRow{{"itemid", 1}, {"advancetopvalue", 2}};
  // Only stage 1 has a row, while the equipment's top is 2. A piece in phase 0 reads this row and
  // needs 20000 gold and 4 of item 2210.
  const Value stages{{"1", {{"stage", 1}, {"goldprice", 20000}, {"consumables1", 2210}, {"num1", 4}}}};
  const std::map<long long, double> owned{{2210, 4}};
  struct Case {
    const char* name;
    int phase;
    double gold;
    std::map<long long, double> owned;
    bool open;
    bool can;
  };
  // Apart from the first, each case has one thing in its way. Phase 1 is still below the top of 2
  // but finds no row for stage 2, and phase 2 has reached the top. 50000 gold in the last four
  // rules out the price as the cause.
  const std::vector<Case> cases = {
      {"gold equal to the price", 0, 20000, owned, true, true},
      {"one gold short", 0, 19999, owned, true, false},
      {"function 50 locked", 0, 50000, owned, false, false},
      {"material short", 0, 50000, {{2210, 3}}, true, false},
      {"no row for the next stage", 1, 50000, owned, true, false},
      {"at the equipment's top", 2, 50000, owned, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heroInfo::advancePrompt(Value{{"quality", 1}, {"phaseLevel", c.phase}}, equipRow,
                                      stages, c.gold, c.owned, c.open),
              c.can)
        << c.name;
  }
  // The gold and material would do for stage 1, so the empty equipment row is what turns this
  // down. An empty object has no top value to advance towards.
  EXPECT_FALSE(heroInfo::advancePrompt(Value{{"quality", 1}}, Value::object(), stages, 50000,
                                       owned, true))
      << "no equipment row: not advanceable";
}

}  // namespace
