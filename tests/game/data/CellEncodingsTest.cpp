/*
 * Checks the readers of compact table cells, which pack lists into text with # and commas but may
 * also hold a bare number or nothing. Each test passes cells directly to one or two readers and
 * needs no table store. A common thread is how bad or empty entries are treated: some are dropped,
 * others keep their position so that later entries still line up with a slot, a wave or a story.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/AttackSequence.h"
#include "src/data/AttributeColumns.h"
#include "src/data/GuideIconRef.h"
#include "src/data/IdList.h"
#include "src/data/ItemId.h"
#include "src/data/ItemQuality.h"
#include "src/data/SkillLevelList.h"
#include "src/data/WaveMonsterList.h"

using Value = engine::json::Value;

namespace {

// Writes the first n steps as digits, so each step must be 0 to 9 to stay readable.
std::string cycle(const AttackSequence& seq, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>('0' + seq.stepAt(i));
  return out;
}

TEST(AttackSequence, UnlearnedActiveSkillsLeaveOnlyAHerosCycle) {
  struct Case {
    const char* cell;
    bool hero;
    std::array<int, 3> levels;
    const char* firstSteps;
  } cases[] = {
      {"#01201222", true, {1, 0, 1}, "01010101"},   // skillid2 at level 0
      {"#01201222", true, {1, 1, 1}, "01201222"},
      {"#0123", false, {0, 0, 0}, "01230123"},      // monsters keep every step
      {"#0", false, {1, 1, 1}, "00000000"},
      {"#222", true, {1, 0, 1}, "00000000"},        // nothing left: normal attacks only
      {"#0x1", false, {1, 1, 1}, "00100100"},       // other characters are normal attacks
  };
  for (const auto& c : cases) {
    AttackSequence seq(Value(c.cell), c.hero, c.levels);
    // Eight steps run past the shorter cells and so test the wrap. For #01201222 without step 2,
    // only 0, 1, 0, 1 remain, repeated to 01010101. Step 2 depends on levels[1].
    EXPECT_EQ(cycle(seq, 8), c.firstSteps) << c.cell;
  }
}

TEST(SkillLevelList, EntriesSetSlotsInOrderAndMissingOnesKeepTheirLevel) {
  std::array<int, 6> levels{1, 1, 1, 1, 1, 1};
  SkillLevelList::apply(Value("1#2#3"), levels);
  EXPECT_EQ(levels, (std::array<int, 6>{1, 2, 3, 1, 1, 1}));
  // The levels carry over from the call before. The unreadable middle entry still takes up its
  // position, so slot 1 keeps 2 and the 5 lands in slot 2.
  SkillLevelList::apply(Value("4#x#5"), levels);
  EXPECT_EQ(levels, (std::array<int, 6>{4, 2, 5, 1, 1, 1}));
  SkillLevelList::apply(Value(7.0), levels);  // a single number sets the talent
  EXPECT_EQ(levels[0], 7);
}

TEST(IdList, SingleNumbersTextsAndMembership) {
  EXPECT_EQ(IdList::ids(Value("61#62")), (std::vector<std::int64_t>{61, 62}));
  EXPECT_EQ(IdList::ids(Value(58.0)), (std::vector<std::int64_t>{58}));
  EXPECT_TRUE(IdList::ids(Value()).empty());
  EXPECT_TRUE(IdList::contains(Value("1#2"), 2));
  EXPECT_FALSE(IdList::contains(Value("1#2"), 3));
  EXPECT_FALSE(IdList::numberAt(Value("5#a"), 1).has_value());
  EXPECT_FALSE(IdList::numberAt(Value("5"), 1).has_value());
  // The empty piece between two separators is kept, so b stays at index 2.
  EXPECT_EQ(IdList::splitText("a##b", '#'), (std::vector<std::string>{"a", "", "b"}));
}

TEST(WaveMonsterList, EmptyWavesAreLeftOutButStoriesStayAligned) {
  // Commas part the waves and # parts the monsters in one. Wave 0 holds just a 0 and is dropped;
  // the next keeps 537 twice but loses x and 0. Its story is still taken from index 1, giving 12,
  // not 11.
  auto waves = WaveMonsterList::parse(Value("0,537#537#x#0"), Value("11#12"));
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].monsters, (std::vector<std::int64_t>{537, 537}));
  EXPECT_EQ(waves[0].storyId, 12);

  // A numeric 0 in place of the story text leaves both waves without a story.
  waves = WaveMonsterList::parse(Value("10#10,537#1237"), Value(0.0));
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_FALSE(waves[0].storyId.has_value());
  EXPECT_FALSE(waves[1].storyId.has_value());

  waves = WaveMonsterList::parse(Value("10#10,537"), Value("-1#7"));  // -1 means no story
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_FALSE(waves[0].storyId.has_value());
  EXPECT_EQ(waves[1].storyId, 7);
}

TEST(ItemId, VipCardsLevelBoundItemsAndShards) {
  // The card's level is its id minus 2400, and the card works only below that level: 2405 is
  // usable at 4 but not at 5.
  EXPECT_TRUE(ItemId::vipCardUsable(2405, 4));
  EXPECT_FALSE(ItemId::vipCardUsable(2405, 5));
  EXPECT_FALSE(ItemId::vipCardUsable(2400, 0));  // card 0 is sale-only
  EXPECT_FALSE(ItemId::vipCardUsable(2418, 0));
  EXPECT_EQ(ItemId::levelRefusal(3952, 54), "需要等级达到55级");
  EXPECT_EQ(ItemId::levelRefusal(3952, 55), "");
  EXPECT_EQ(ItemId::levelRefusal(3954, 1), "需要等级达到110级");
  // An empty text means no refusal, which is also the answer for an item without a level bound.
  EXPECT_EQ(ItemId::levelRefusal(2301, 1), "");
  EXPECT_EQ(ItemId::heroOfShard(ItemId::shardOfHero(12)), 12);
  EXPECT_TRUE(ItemQuality::isPrecious(4));
  EXPECT_FALSE(ItemQuality::isPrecious(3));
  EXPECT_EQ(ItemQuality::chipFramePath(0), "res/quality/chip_1.png");
}

TEST(AttributeColumns, CodesMapToColumnNames) {
  EXPECT_EQ(AttributeColumns::columnOf(202), "physicaldefence");
  EXPECT_EQ(AttributeColumns::columnOf(316), "angerrecover");
  // An unknown code gives an empty name.
  EXPECT_EQ(AttributeColumns::columnOf(205), "");
  EXPECT_TRUE(AttributeColumns::isPercentage(314));
  EXPECT_FALSE(AttributeColumns::isPercentage(315));
}

TEST(GuideIconRef, NamesOneRewardOfAStageRow) {
  Value stages = Value::array({Value{{"instancingid", 1}},
                               Value{{"instancingid", 2}, {"firstiawardid", "3#0#500,4#1110031#5"}}});
  // The first number names the stage and the second counts its rewards from 1, so this picks
  // 4#1110031#5: type 4, item 1110031, count 5.
  auto icon = GuideIconRef::resolve(Value("2,2"), stages);
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->rewardType, 4);
  EXPECT_EQ(icon->itemId, 1110031);
  EXPECT_EQ(icon->count, 5);
  // In turn: a reward past the two present, a bare zero, an empty text, a stage without the award
  // column, an unknown stage, a missing second number, and text that isn't numeric.
  for (const Value& none : {Value("2,4"), Value(0), Value(""), Value("1,1"), Value("9,1"),
                            Value("2"), Value("a,b")}) {
    EXPECT_FALSE(GuideIconRef::resolve(none, stages).has_value()) << none.dump();
  }
}

}  // namespace
