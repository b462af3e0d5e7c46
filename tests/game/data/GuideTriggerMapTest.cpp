/*
 * Builds small tutorial tables in memory and asks a GuideTriggerMap which group a trigger and
 * condition start, at which step it starts or resumes, and whether a step has a voice line. The
 * map is made once from a list of rows and only queried afterwards, so each test states its rows
 * first. The last test runs the same queries over the shipped table. Zero stands for "nothing" in
 * the group, start step and last step answers.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GuideTriggerMap.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

// `id` stays 0 in every row, so the lookups here depend on group and steps. `pic` and `parameter`
// default to 0, which means no announcement and no jump on resume.
Value step(int group, int steps, int trigger, int condition, int pic = 0, int parameter = 0) {
  return Value{{"id", 0},
               {"group", group},
               {"steps", steps},
               {"parameter", parameter},
               {"condition", condition},
               {"trigger", trigger},
               {"pic", pic}};
}

TEST(GuideTriggerMap, LaterGroupWinsForTheSameTriggerAndCondition) {
  // Groups 3 and 5 both name trigger 2 with condition 6. Group 5 comes later in the list and
  // replaces group 3.
  Value rows = Value::array(
      {step(3, 1, 2, 6), step(3, 2, 2, 6), step(4, 1, 1, 10), step(5, 1, 2, 6), step(5, 2, 2, 6)});
  GuideTriggerMap map(rows);
  EXPECT_EQ(map.groupFor(GuideTriggerMap::kTriggerStage, 6), 5);
  EXPECT_EQ(map.groupFor(GuideTriggerMap::kTriggerLevel, 10), 4);
  // The same condition under the other kind starts nothing.
  EXPECT_EQ(map.groupFor(GuideTriggerMap::kTriggerLevel, 6), 0);
  EXPECT_EQ(map.groupFor(GuideTriggerMap::kTriggerStage, 7), 0);
}

TEST(GuideTriggerMap, TriggerIsReadOnTheFirstRowOfEachRunOfAGroup) {
  // Group 7's later rows name other triggers; only its first row counts. A group that comes
  // back after another group records its trigger again.
  Value rows =
      Value::array({step(7, 1, 1, 20), step(7, 2, 1, 21), step(8, 1, 2, 9), step(7, 3, 2, 30)});
  GuideTriggerMap map(rows);
  EXPECT_EQ(map.groupFor(GuideTriggerMap::kTriggerLevel, 20), 7);
  EXPECT_EQ(map.groupFor(GuideTriggerMap::kTriggerLevel, 21), 0);
  EXPECT_EQ(map.groupFor(GuideTriggerMap::kTriggerStage, 30), 7);
}

TEST(GuideTriggerMap, KindsOtherThanLevelAndStageStartNothing) {
  // Kinds 3 and 0 are given condition 5, and the loop also asks under 1 and 2, so a row of an odd
  // kind must not end up filed under a real one.
  GuideTriggerMap map(Value::array({step(2, 1, 3, 5), step(3, 1, 0, 5)}));
  for (int kind : {0, 1, 2, 3}) EXPECT_EQ(map.groupFor(kind, 5), 0) << kind;
}

TEST(GuideTriggerMap, StartStepFollowsTheAnnouncementFlag) {
  // Group 1 has `pic` 0 on step 1 and starts there. Group 2 has `pic` 1 on step 1, so its start
  // moves on to step 2.
  Value rows = Value::array({step(1, 1, 2, 6, 0), step(1, 2, 2, 6), step(2, 1, 1, 8, 1),
                             step(2, 2, 1, 8), step(9, 2, 1, 9)});
  GuideTriggerMap map(rows);
  EXPECT_EQ(map.startStep(1), 1);
  EXPECT_EQ(map.startStep(2), 2);
  EXPECT_EQ(map.startStep(9), 0) << "a group without step 1 starts nothing";
  EXPECT_EQ(map.startStep(42), 0);
}

TEST(GuideTriggerMap, RowsAreFiledByGroupAndStep) {
  GuideTriggerMap map(Value::array({step(1, 1, 2, 6), step(1, 2, 2, 6), step(4, 1, 1, 3)}));
  EXPECT_TRUE(map.hasRow(1, 2));
  EXPECT_FALSE(map.hasRow(1, 3));
  EXPECT_EQ(engine::json::getInt(map.row(4, 1), "condition"), 3);
  // A missing row comes back as an empty object rather than null, so a caller can read fields from
  // it and get their defaults.
  EXPECT_TRUE(map.row(1, 3).is_object());
  EXPECT_TRUE(map.row(1, 3).empty());
  EXPECT_EQ(map.lastStep(1), 2);
  EXPECT_EQ(map.lastStep(4), 1);
  EXPECT_EQ(map.lastStep(2), 0);
  // Not a list of rows: an empty map.
  GuideTriggerMap broken(Value::object());
  EXPECT_FALSE(broken.hasRow(1, 1));
}

TEST(GuideTriggerMap, VoiceLinePlaysOnlyWithABubble) {
  struct Case {
    Value characters;
    Value sound;
    bool bubble;
    const char* voice;
  };
  // A voice line needs both a bubble and a sound other than 0. The sound 4.0 must give "4.mp3",
  // without a decimal part in the path.
  const Case cases[] = {{"点击返回", 3, true, "res/sound/talk/3.mp3"},
                        {"点击返回", 4.0, true, "res/sound/talk/4.mp3"},
                        {"点击返回", 0, true, ""},
                        {0, 5, false, ""},
                        {"0", 5, false, ""},
                        {"0.0", 5, false, ""},
                        {"", 5, false, ""},
                        {nullptr, 5, false, ""}};
  for (const auto& c : cases) {
    Value row{{"sound", c.sound}};
    // A null in the case table means the row has no `characters` key at all.
    if (!c.characters.is_null()) row["characters"] = c.characters;
    EXPECT_EQ(GuideTriggerMap::bubbleWords(row).has_value(), c.bubble) << c.characters.dump();
    EXPECT_EQ(GuideTriggerMap::voiceLine(row), c.voice) << c.characters.dump();
  }
}

TEST(GuideTriggerMap, ShippedTableResumesGroupOneAsDesigned) {
  gameData().firstInit(vxtest::staticDataDir());
  // The map is built before the reset and queried after it, so it has to hold its own rows instead
  // of pointing into the table store.
  auto map = GuideTriggerMap::fromGameData();
  GameData::reset();
  EXPECT_EQ(map.groupFor(GuideTriggerMap::kTriggerStage, 6), 1);
  EXPECT_EQ(map.startStep(1), 1);
  struct Case {
    int restored, resumed;
  };
  // A login on step 1 resumes at step 2, one on step 4 (after the draw) at step 6; a step whose
  // `parameter` is 0 stays where it is.
  for (const auto& c : {Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{4, 6}, Case{5, 5}, Case{6, 6}}) {
    EXPECT_EQ(map.resumeStep(1, c.restored), c.resumed) << "step " << c.restored;
  }
  EXPECT_EQ(map.lastStep(1), 6);
  EXPECT_EQ(map.resumeStep(1, 7), 7) << "no row: nothing to jump to";
}

}  // namespace
