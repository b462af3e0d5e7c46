/*
 * Checks the parsers of the packed text cells behind stages: monster waves with their stories,
 * award lists, drop entries and story lines. Within a list, an unusable piece gives nothing and
 * its neighbours still count. The walks over numbered columns, for drop entries and story lines,
 * instead end at the first empty cell.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/AwardIdList.h"
#include "src/data/DropEntry.h"
#include "src/data/StoryLine.h"
#include "src/data/WaveMonsterList.h"

using engine::json::Value;
using Ids = std::vector<std::int64_t>;

TEST(StageWaves, StoriesStayAlignedWithTheWavesTheyBelongTo) {
  // An empty first wave is left out but keeps its place in the story list.
  auto waves = WaveMonsterList::parse("0,12#13", "5#6");
  // Commas separate waves and # separates monsters, while the story cell uses # between waves. The
  // dropped first wave uses up story 5, so the kept wave has story 6.
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].monsters, (Ids{12, 13}));
  EXPECT_EQ(waves[0].storyId.value_or(0), 6);

  waves = WaveMonsterList::parse("4,4#4,201025#5", "3#0#0");
  ASSERT_EQ(waves.size(), 3u);
  EXPECT_EQ(waves[0].storyId.value_or(0), 3);
  // Story 0 means the wave has none.
  EXPECT_FALSE(waves[1].storyId);
  EXPECT_EQ(waves[2].monsters, (Ids{201025, 5}));
}

TEST(StageWaves, BadPartsAndShortOrPlainStoryCellsGiveNoStory) {
  // Parts 0, negative or not numbers are skipped; a wave left without monsters is dropped.
  auto waves = WaveMonsterList::parse("10#0#-3#x#11,-1,0#0", Value(0));
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].monsters, (Ids{10, 11}));
  EXPECT_FALSE(waves[0].storyId);
  // A story list shorter than the waves gives the later waves none.
  waves = WaveMonsterList::parse("1,2,3", "7");
  ASSERT_EQ(waves.size(), 3u);
  EXPECT_EQ(waves[0].storyId.value_or(0), 7);
  EXPECT_FALSE(waves[2].storyId);
  EXPECT_TRUE(WaveMonsterList::parse(Value(), Value()).empty());
}

TEST(AwardIdList, BattleStagesHoldIdsAndTreasurePointsHoldTriples) {
  EXPECT_EQ(AwardIdList::awardIds("11000011#2002008#2002002"),
            (std::vector<long long>{11000011, 2002008, 2002002}));
  // A single id may be stored as a number instead of text.
  EXPECT_EQ(AwardIdList::awardIds(Value(110011)), (std::vector<long long>{110011}));

  Value chest = "3#0#500,4#1110031#5,4#1210031#5,4#82001#5";
  auto rewards = AwardIdList::rewards(chest);
  ASSERT_EQ(rewards.size(), 4u);
  EXPECT_EQ(rewards[1].type, 4);
  EXPECT_EQ(rewards[1].id, 1110031);
  EXPECT_EQ(rewards[1].count, 5);

  // "4#5" has two fields and "junk" one, so just the first triple remains.
  EXPECT_EQ(AwardIdList::rewards("3#0#500,4#5,junk").size(), 1u);

  // A bossid of 0, or none at all, marks a row with reward triples; a real boss, here 30, marks
  // one with plain award ids.
  EXPECT_TRUE(AwardIdList::holdsRewards(Value{{"bossid", 0}}));
  EXPECT_TRUE(AwardIdList::holdsRewards(Value::object()));
  EXPECT_FALSE(AwardIdList::holdsRewards(Value{{"bossid", 30}}));
}

TEST(DropEntry, EntriesRunToTheFirstEmptyCellAndTheBoxOffersTwelve) {
  auto entry = DropEntry::parse("1001#1000#100");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->itemId, 1001);
  EXPECT_EQ(entry->count, 1000);
  EXPECT_EQ(entry->extra, 100);
  EXPECT_FALSE(DropEntry::parse(""));
  EXPECT_FALSE(DropEntry::parse("1001"));
  EXPECT_FALSE(DropEntry::parse(Value()));

  Value row = {{"dropid", 92001}};
  for (int i = 1; i <= 14; ++i) {
    row["dropprops" + std::to_string(i)] = std::to_string(1000 + i) + "#5#100";
  }
  EXPECT_EQ(DropEntry::entriesOf(row).size(), 14u);
  auto offered = DropEntry::chooseOneEntries(row);
  // The choice is cut to the first 12 of the 14 filled columns, items 1001 to 1012.
  ASSERT_EQ(offered.size(), 12u);
  EXPECT_EQ(offered.front().itemId, 1001);
  EXPECT_EQ(offered.back().itemId, 1012);

  row["dropprops3"] = "";  // a gap ends the list
  row["dropprops2"] = "bad#entry";
  // dropprops2 is malformed and skipped, dropprops3 is empty and ends the walk, so columns 4 to 14
  // are not read although still filled.
  auto kept = DropEntry::entriesOf(row);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].itemId, 1001);
}

TEST(StoryLine, EightFieldsWithTheTextRunningToTheEnd) {
  // The eighth field runs to the end of the cell, so a | inside the spoken text is kept.
  auto line = StoryLine::parse("阿福|1|1|-30|1.5|idle|1|小心|后面！");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->speaker, "阿福");
  EXPECT_EQ(line->heroId, 1);
  EXPECT_EQ(line->side, 1);
  EXPECT_EQ(line->xOffset, -30);
  EXPECT_DOUBLE_EQ(line->scale, 1.5);
  EXPECT_EQ(line->animation, "idle");
  EXPECT_EQ(line->n, 1);
  EXPECT_EQ(line->text, "小心|后面！");

  EXPECT_FALSE(StoryLine::parse("阿福|1|1|-30|1.5|idle"));
  EXPECT_FALSE(StoryLine::parse(Value(12)));
  // Unreadable or empty fields do not refuse the line but take defaults: heroId 0, scale 1,
  // animation idle.
  auto loose = StoryLine::parse("青璃|x|||y||z|走吧。");
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->heroId, 0);
  EXPECT_DOUBLE_EQ(loose->scale, 1);
  EXPECT_EQ(loose->animation, "idle");
  EXPECT_EQ(loose->text, "走吧。");
}

TEST(StoryLine, AStoryReadsItsLinesUpToTheFirstEmptyCell) {
  Value one = {{"iplotid", 2}, {"tips", "剧情2"}, {"words1", "青璃|12|1|-30|1.5|idle|1|走吧。"}};
  EXPECT_EQ(StoryLine::linesOf(one).size(), 1u);
  Value gap = one;
  gap["words2"] = "";
  gap["words3"] = "阿福|1|1|-30|1.5|idle|1|好。";
  // The empty words2 ends the story, so the filled words3 is not reached.
  EXPECT_EQ(StoryLine::linesOf(gap).size(), 1u);
  EXPECT_TRUE(StoryLine::linesOf(Value::object()).empty());
}
