// Rules of the tutorial, sound, error, nickname, elite and nightmare stage, boss, sanctuary,
// team-copy, building, codex and talisman tables, checked over the shipped files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/data/GameData.h"
#include "src/framework/Functions.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;
using json::Value;

// The ids a cell names, as its encoding lays them out.
using IdsOf = std::function<std::vector<std::string>(const Value& cell)>;

// An id list: ids joined by "#" (a single number is one id); 0 names nothing.
std::vector<std::string> idList(const Value& cell) {
  // A piece that is no whole number, or is 0, gives no id. The rest are printed back as plain
  // decimals, so they can be compared with the key texts of a target table. Order and duplicates
  // are kept: "1220#1220#320" gives three ids, and "0" gives an empty list.
  std::vector<std::string> ids;
  for (auto& piece : framework::split(json::toText(cell), "#")) {
    if (auto n = cellText::wholeNumber(piece); n && *n != 0) ids.push_back(std::to_string(*n));
  }
  return ids;
}

// Waves joined by ",", each an id list.
std::vector<std::string> waveList(const Value& cell) {
  // Each wave is wrapped in a Value again so that idList can take it, which flattens the cell:
  // "11#12,13" gives 11, 12 and 13. The wave borders are lost, so callers that need a particular
  // wave split the cell themselves.
  std::vector<std::string> ids;
  for (auto& wave : framework::split(json::toText(cell), ",")) {
    for (auto& id : idList(Value(wave))) ids.push_back(id);
  }
  return ids;
}

// The item ids of a reward cell: entries joined by `entrySep`, each type, id and amount joined
// by `fieldSep`; only entries of type 4 (item) name an item.
IdsOf rewardItems(char entrySep, char fieldSep) {
  // The separators are captured by value because the returned function outlives this call. The two
  // separators swap roles between tables: with ',' and '#', "3#0#3000,4#2301#100" gives 2301,
  // while with '#' and ',' "3,0,1000#4,2302,20" gives 2302.
  return [=](const Value& cell) {
    std::vector<std::string> ids;
    for (auto& entry : framework::split(json::toText(cell), std::string_view(&entrySep, 1))) {
      auto fields = framework::split(entry, std::string_view(&fieldSep, 1));
      // Three fields are the least an entry needs, not the exact number: the upgrade cost
      // "4#1001#50#50" has four and still names item 1001. Entries of other types carry 0 or
      // something that is no item in the id field, so they must not reach the item table check.
      if (fields.size() >= 3 && fields[0] == "4") ids.push_back(fields[1]);
    }
    return ids;
  };
}

// Item and count pairs ("2020_30#10001_2"): the items.
std::vector<std::string> itemCountPairs(const Value& cell) {
  // Unlike idList this keeps the text before "_" as it stands, without reading it as a number, so
  // a 0 here would count as an id and be looked up. "2020_30#10001_2" gives 2020 and 10001.
  std::vector<std::string> ids;
  for (auto& entry : framework::split(json::toText(cell), "#")) {
    auto fields = framework::split(entry, "_");
    if (!fields.empty()) ids.push_back(fields[0]);
  }
  return ids;
}

// Every id that `column` of `table` names is a key of `target`. A target table that is not
// shipped yet is passed over; the test then names it.
void expectIdsAreKeys(const char* table, const char* column, const IdsOf& idsOf, const char* target,
                      std::set<std::string>& unchecked,
                      const std::function<bool(const Value&)>& rowFilter = nullptr) {
  // The check comes before the target's keys are loaded, so a missing target is recorded once per
  // table and column and does not fail the test.
  if (!vxtest::shippedTables().count(target)) {
    unchecked.insert(std::string(table) + "." + column + " -> " + target);
    return;
  }
  auto keys = vxtest::keyTexts(target);
  auto rows = vxtest::loadTableFile(table);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The default filter is an empty std::function, which tests as false, so without a filter
    // every row is checked. A filter is for columns whose meaning depends on another column of the
    // same row.
    if (rowFilter && !rowFilter(rows[i])) continue;
    for (const auto& id : idsOf(json::member(rows[i], column))) {
      // Both sides are texts. EXPECT rather than ASSERT lets one run report all the broken
      // references, with rows counted from 1 as in the table file.
      EXPECT_TRUE(keys.count(id)) << table << " row " << (i + 1) << " " << column << " names " << id
                                  << ", no key of " << target;
    }
  }
}

std::string sideText(const Value& row, const char* column) {
  return json::getString(row, column);
}
std::int64_t num(const Value& row, const char* column) {
  // The fallback -999 equals none of the values the tests expect, so a missing column cannot pass
  // for a real 0 or -1. It does count as not positive where a test only asks for a value above 0.
  return json::getInt(row, column, -999);
}

TEST(CoreSideTables, CompleteTablesHoldExactlyTheirRows) {
  struct Case {
    const char* table;
    std::size_t rows;
  };
  // These counts are exact, where most other tests only ask for a minimum. Adding or removing a
  // row in one of these tables means changing the number here. NewGoal is expected to exist with
  // no rows at all.
  for (const auto& c :
       {Case{"MusicList", 19}, Case{"BigBoss", 20}, Case{"BigBossReward", 14},
        Case{"FactionBoss", 6}, Case{"FactionBossReward", 10}, Case{"AdventureLingFuUp", 10},
        Case{"EXStageChaptersList", 15}, Case{"NewGoal", 0}}) {
    EXPECT_EQ(vxtest::loadTableFile(c.table).size(), c.rows) << c.table;
  }
}

TEST(CoreSideTables, TablesIndexedFromOneKeepTheirIdsInFileOrder) {
  struct Case {
    const char* table;
    const char* column;
  };
  // Several tests below rely on this order: they reach row N as rows[N - 1] and compare the id
  // with the position. A row inserted in the middle without renumbering the rest breaks the rule
  // for all the rows after it.
  for (const auto& c : {Case{"NewGuide", "id"},
                        Case{"GuideList", "id"},
                        Case{"MusicList", "id"},
                        Case{"EliteStageChaptersList", "chapterid"},
                        Case{"EliteStageInfoList", "instancingid"},
                        Case{"EliteStageMonsterList", "iconfigid"},
                        Case{"EXStageChaptersList", "chapterid"},
                        Case{"EXStageInfoList", "instancingid"},
                        Case{"BigBoss", "id"},
                        Case{"BigBossReward", "id"},
                        Case{"FactionBoss", "id"},
                        Case{"FactionBossReward", "id"},
                        Case{"GodBeastOpenList", "id"},
                        Case{"GodBeastTest", "instancingid"},
                        Case{"GodBeastUpgrade", "id"},
                        Case{"MultipleCopy", "id"},
                        Case{"BuildingList", "id"},
                        Case{"BaoDian", "id"},
                        Case{"AdventureLingFu", "id"},
                        Case{"AdventureLingFuUp", "id"}}) {
    vxtest::expectRowNumberIsId(c.table, c.column);
  }
}

TEST(CoreSideTables, SoundCatalogueAsShipped) {
  auto rows = vxtest::loadTableFile("MusicList");
  // A failed ASSERT leaves the test at once, so the fixed indexes below, up to 18, are never used
  // on a shorter table. The other tests guard their indexes in the same way.
  ASSERT_EQ(rows.size(), 19u);
  struct Case {
    std::size_t row;
    const char* label;
    const char* file;
  };
  // The row numbers count from 1 like the ids, hence the subtraction when indexing: sound 8 is
  // rows[7].
  for (const auto& c : {Case{1, "战斗胜利", "sound_battle_victory.mp3"},
                        Case{8, "收集翡翠", "sound_collectGold_effect.mp3"},
                        Case{13, "1星", "sound_resultLayer_oneStar_effect.mp3"},
                        Case{19, "使用道具", "sound_skillUp_effect.mp3"}}) {
    EXPECT_EQ(sideText(rows[c.row - 1], "musicname"), c.label);
    EXPECT_EQ(sideText(rows[c.row - 1], "filename"), c.file);
  }
  // Entries 7 and 8, and 18 and 19, share one file.
  EXPECT_EQ(sideText(rows[6], "filename"), sideText(rows[7], "filename"));
  EXPECT_EQ(sideText(rows[17], "filename"), sideText(rows[18], "filename"));
}

TEST(CoreSideTables, ErrorCodesAscendFromTheShippedOnes) {
  auto rows = vxtest::loadTableFile("ErrorPromptList");
  // The list below holds 23 codes, so this asks for at least one row after them. Those later rows
  // are held only to the ascending order and the non-empty message, which leaves room to add
  // codes.
  ASSERT_GT(rows.size(), 23u);
  const std::int64_t first[] = {1000, 1001, 1003, 1004, 1005, 1006, 1007, 1008,
                                1009, 1010, 1011, 1012, 1013, 1014, 1015, 1021,
                                1022, 1023, 1024, 1025, 1026, 1027, 2000};
  for (std::size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(num(rows[i], "id"), first[i]);
  // Starting at 1 gives each row a predecessor to compare with. The comparison is strict, so a
  // repeated code fails just like one out of order.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LT(num(rows[i - 1], "id"), num(rows[i], "id")) << "row " << (i + 1);
    EXPECT_FALSE(sideText(rows[i], "msg").empty()) << "row " << (i + 1);
  }
  // Indexes count from 0: rows[17] is code 1023 and rows[20] is code 1026 in the list above.
  EXPECT_EQ(sideText(rows[17], "msg"), "该种类的激活码已经领取过了，不能再次领取！");
  EXPECT_EQ(sideText(rows[20], "msg"), "当前玩家正在被挑战");
}

TEST(CoreSideTables, NicknamePartsLinkOnlyInTheFirstFourEntries) {
  auto rows = vxtest::loadTableFile("GameNickname");
  ASSERT_GT(rows.size(), 27u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto first = sideText(rows[i], "qianzhui");
    auto noun = sideText(rows[i], "houzhui");
    // size() counts bytes, not characters. A common Chinese character takes three bytes in UTF-8,
    // so 6 means two characters and the 9 allowed for the second word means three.
    EXPECT_EQ(first.size(), 6u) << "row " << (i + 1) << " first word of two characters";
    EXPECT_TRUE(noun.size() == 6u || noun.size() == 9u) << "row " << (i + 1);
    // This holds both ways: the first four rows must have the column, and from the fifth on it
    // must be absent altogether, not merely empty or 0.
    EXPECT_EQ(json::has(rows[i], "lianjie"), i < 4) << "row " << (i + 1);
  }
}

// The rows of the first tutorial group as shipped.
TEST(CoreSideTables, TutorialGroupOneAsShipped) {
  auto rows = vxtest::loadTableFile("NewGuide");
  ASSERT_GE(rows.size(), 6u);
  struct Case {
    std::int64_t steps, parameter, func, sound;
    const char* info2;
  };
  // The columns that vary from step to step are listed here; those shared by the whole group are
  // compared with constants in the loop. A nonzero parameter names another step of the group, so
  // step 1 points to 2 and step 4 to 6.
  const Case cases[] = {{1, 2, 1, 1, "点击返回"},     {2, 0, 0, 2, "点击藏宝阁"},
                        {3, 0, 0, 3, "点击招募一次"}, {4, 6, 0, 4, "点击确定"},
                        {5, 0, 1, 5, "点击返回"},     {6, 0, 0, 6, "点击历练"}};
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& r = rows[i];
    const auto& c = cases[i];
    EXPECT_EQ(num(r, "id"), static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(num(r, "group"), 1);
    EXPECT_EQ(num(r, "steps"), c.steps);
    EXPECT_EQ(num(r, "parameter"), c.parameter);
    EXPECT_EQ(num(r, "func"), c.func);
    EXPECT_EQ(num(r, "sound"), c.sound);
    EXPECT_EQ(sideText(r, "info2"), c.info2);
    EXPECT_EQ(sideText(r, "info1"), "藏宝阁");
    EXPECT_EQ(num(r, "trigger"), 2);
    EXPECT_EQ(num(r, "condition"), 6);
    for (const char* zero : {"pic", "stroyid", "icon"}) EXPECT_EQ(num(r, zero), 0) << zero;
    EXPECT_EQ(num(r, "final"), 1);
    EXPECT_EQ(num(r, "touch"), 2);
    EXPECT_FALSE(sideText(r, "characters").empty());
    EXPECT_NE(sideText(r, "characters"), "0");
  }
  EXPECT_NE(num(rows[6], "group"), 1) << "group 1 has six steps";
}

TEST(CoreSideTables, TutorialGroupsStandTogetherWithGaplessSteps) {
  auto rows = vxtest::loadTableFile("NewGuide");
  // One pass over the rows in file order is enough, because a group has to be one unbroken run.
  // The sets remember the groups and triggers already met, while group and expectedStep describe
  // the run being read.
  std::set<std::int64_t> seenGroups;
  std::set<std::pair<std::int64_t, std::int64_t>> triggers;
  std::int64_t group = 0, expectedStep = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    // The first row always opens a group, whatever its number, so the starting value of group
    // cannot hide it. For groups 1, 1, 2, 1 the fourth row opens group 1 a second time; the insert
    // then fails and the group is reported as split.
    if (i == 0 || num(r, "group") != group) {
      group = num(r, "group");
      EXPECT_TRUE(seenGroups.insert(group).second) << "group " << group << " is split";
      auto kind = num(r, "trigger");
      EXPECT_TRUE(kind == 1 || kind == 2) << "group " << group;
      // The kind and the condition together form the trigger. Two groups may share a condition
      // number if their kinds differ, but the same pair twice would start two groups at one
      // moment.
      EXPECT_TRUE(triggers.insert({kind, num(r, "condition")}).second)
          << "group " << group << " shares its trigger with an earlier group";
      expectedStep = 1;
    }
    // The expected step grows after each comparison, so steps run 1, 2, 3 within a group. A gap or
    // a repeat puts the following rows of that group out of step too, so the first row reported is
    // the one to look at.
    EXPECT_EQ(num(r, "steps"), expectedStep++) << "row " << (i + 1);
    auto touch = num(r, "touch");
    EXPECT_TRUE(touch >= 1 && touch <= 4) << "row " << (i + 1);
    // A bubble plays its voice line; a step without one plays none.
    bool bubble = sideText(r, "characters") != "0";
    // The two sides are compared as booleans, so this fails in both cases: a bubble without a
    // sound, and a sound without a bubble.
    EXPECT_EQ(num(r, "sound") > 0, bubble) << "row " << (i + 1);
    // A story step shows its dialogue, never a bubble.
    if (num(r, "stroyid") > 0) {
      EXPECT_FALSE(bubble) << "row " << (i + 1);
    }
  }
  // A resume step is a step of the same group.
  std::set<std::pair<std::int64_t, std::int64_t>> steps;
  // The steps are gathered in a pass of their own because a resume step may lie ahead of the row
  // that names it: step 4 of group 1 resumes at 6. A parameter of 0 names no step and is skipped.
  for (const auto& r : rows) steps.insert({num(r, "group"), num(r, "steps")});
  for (const auto& r : rows) {
    auto parameter = num(r, "parameter");
    if (parameter == 0) continue;
    EXPECT_TRUE(steps.count({num(r, "group"), parameter})) << "row " << num(r, "id");
  }
}

// Every step the shipped table holds is one a built screen registers, so a player can follow
// each group it starts to its last step: the city (the recruitment hall), the head-up display's
// buttons whose screens are built (heroes, adventure), the chapter map, the hero list and the
// hero details with their pop-ups, the recruitment pages. A group whose step 1 no screen
// registers opens with the announcement at step 2 instead.
TEST(CoreSideTables, EveryTutorialStepIsOneABuiltScreenRegisters) {
  // The check runs one way only. A pair listed here may be missing from the table, as {1, 7} is
  // while group 1 ends at step 6, but a table step missing here fails. When a screen gains or
  // loses a step, this list has to follow.
  const std::set<std::pair<std::int64_t, std::int64_t>> registered = {
      {1, 1},  {1, 2},  {1, 3},  {1, 4},  {1, 5},  {1, 6}, {1, 7},                  // group 1
      {2, 1},  {2, 2},  {2, 3},  {2, 4},  {2, 5},  {2, 6}, {2, 7}, {2, 8}, {2, 9},  // equipment
      {5, 1},  {5, 2},  {5, 3},  {5, 4},  {5, 6},  {5, 7}, {5, 8},                  // skills
      {7, 1},  {7, 2},  {7, 3},  {7, 4},                                            // advance
      {8, 1},  {8, 2},  {8, 3},  {8, 4},                                            // elite stages
      {13, 1}, {13, 2}, {13, 3}, {13, 4}, {13, 5}, {13, 6}};                        // star-up
  std::map<std::int64_t, std::int64_t> pic, last;
  std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> story;
  for (const auto& r : vxtest::loadTableFile("NewGuide")) {
    const std::pair at{num(r, "group"), num(r, "steps")};
    if (at.second == 1) pic[at.first] = num(r, "pic");
    // A group met for the first time starts at 0 in the map, so the maximum works from its first
    // row on, whatever order the steps come in.
    last[at.first] = std::max(last[at.first], at.second);
    story[at] = num(r, "stroyid");
    // Only step 1 can be excused this way. The later steps of an announced group still need a
    // screen that registers them.
    if (at.second == 1 && num(r, "pic") != 0) continue;  // the announcement stands for it
    EXPECT_TRUE(registered.count(at)) << at.first << ":" << at.second << " no screen shows";
  }
  for (auto [group, p] : pic) {
    // This ties the two cases together in both directions: a group with a picture must have no
    // registered step 1, and a group without one must have it. All the groups listed above
    // register step 1, so each of them needs pic 0.
    EXPECT_EQ(p != 0, !registered.count({group, 1})) << "group " << group;
  }
  // The groups the player meets through the second chapter, each to its last step.
  for (auto [group, steps] : std::initializer_list<std::pair<std::int64_t, std::int64_t>>{
           {1, 6}, {2, 9}, {5, 4}, {7, 4}, {8, 4}, {13, 5}}) {
    // A group absent from the table reads as 0 here and fails the comparison, so this also proves
    // that the group exists. Group 5 ends at step 4 although its screens register steps up to 8.
    EXPECT_EQ(last[group], steps) << "group " << group;
  }
  EXPECT_GT((story[{13, 4}]), 0) << "the details' target-less step is a story";
}

TEST(CoreSideTables, OlderTutorialTableKeepsItsShape) {
  auto rows = vxtest::loadTableFile("GuideList");
  ASSERT_GE(rows.size(), 5u);
  // Only the first row's columns are counted, which is enough to notice a column added to or
  // dropped from the table.
  EXPECT_EQ(rows[0].size(), 19u);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& r = rows[i];
    EXPECT_EQ(num(r, "group"), 1);
    EXPECT_EQ(num(r, "steps"), static_cast<std::int64_t>(i + 1));
    // Only the opening step has condition 1; the four that follow have 2.
    EXPECT_EQ(num(r, "condition"), i == 0 ? 1 : 2);
    for (auto [column, value] : {std::pair{"fanalstep", 1},
                                 {"cans", 101},
                                 {"force", 1},
                                 {"func", 0},
                                 {"parameter", 0},
                                 {"icon", 0},
                                 {"jumpgroup", 2},
                                 {"stageid", -1}}) {
      EXPECT_EQ(num(r, column), value) << "row " << (i + 1) << " " << column;
    }
  }
  EXPECT_EQ(num(rows[0], "stroyid"), 31);
  EXPECT_EQ(num(rows[4], "stroyid"), 32);
  EXPECT_EQ(sideText(rows[0], "characters"), "0");
}

TEST(CoreSideTables, EliteChaptersAsShipped) {
  auto rows = vxtest::loadTableFile("EliteStageChaptersList");
  ASSERT_GE(rows.size(), 7u);
  struct Case {
    const char* name;
    std::int64_t levelfloor, x, box2, box3;
  };
  // The second and third box follow a rule, 5 + 2 * i and 10 + 6 * i, so chapter 7 (i = 6) gives
  // 17 and 46. The x amount grows by 20 up to chapter 6 and then jumps from 600 to 800, and the
  // level floors are uneven too, so the values are listed rather than computed.
  const Case cases[] = {{"第一章", 1, 500, 5, 10},   {"第二章", 23, 520, 7, 16},
                        {"第三章", 25, 540, 9, 22},  {"第四章", 27, 560, 11, 28},
                        {"第五章", 30, 580, 13, 34}, {"第六章", 33, 600, 15, 40},
                        {"第七章", 36, 800, 17, 46}};
  for (std::size_t i = 0; i < 7; ++i) {
    const auto& r = rows[i];
    const auto& c = cases[i];
    EXPECT_EQ(sideText(r, "name"), c.name);
    EXPECT_EQ(num(r, "levelfloor"), c.levelfloor);
    EXPECT_EQ(num(r, "totalstar"), 18);
    EXPECT_EQ(num(r, "prizecount"), 1);
    EXPECT_EQ(num(r, "icon"), num(r, "chapterid"));
    // For chapter 1 this builds "3,0,1000#100,0,500#4,2302,20#4,2301,30". The whole text is
    // compared, so the order of the entries counts as well as their amounts.
    EXPECT_EQ(sideText(r, "prizeitemsid1"),
              "3,0,1000#100,0," + std::to_string(c.x) + "#4,2302,20#4,2301,30");
    EXPECT_EQ(sideText(r, "prizeitemsid2"), "4,2302," + std::to_string(c.box2));
    EXPECT_EQ(sideText(r, "prizeitemsid3"), "4,2302," + std::to_string(c.box3));
  }
}

TEST(CoreSideTables, NightmareChaptersFollowTheirRule) {
  auto rows = vxtest::loadTableFile("EXStageChaptersList");
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(sideText(rows[0], "name"), "第一章：旅程的开始");
  EXPECT_EQ(sideText(rows[0], "prizeitemsid1"), "207,0,10000#4,2271,100");
  EXPECT_EQ(sideText(rows[14], "prizeitemsid3"), "207,0,1500000#4,2273,800");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    auto n = static_cast<std::int64_t>(i + 1);
    // Chapter 1 opens at 40 and each later one three levels higher, so chapter 15 opens at 40 + 3
    // * 14 = 82, the value checked again after the loop.
    EXPECT_EQ(num(r, "levelfloor"), 40 + 3 * (n - 1));
    EXPECT_EQ(num(r, "totalstar"), 30);
    EXPECT_EQ(num(r, "prizecount"), 3);
    EXPECT_EQ(num(r, "icon"), n);
    // "第N章", the full-width colon, a five-character title.
    auto name = sideText(r, "name");
    auto colon = name.find("：");
    ASSERT_NE(colon, std::string::npos) << name;
    // Lengths are in bytes: the full-width colon and each title character take three in UTF-8, so
    // five characters make 15. The colon's own size is subtracted because find returns the
    // position where it begins.
    EXPECT_EQ(name.size() - colon - std::string("：").size(), 15u) << name;
    // For n = 1 the text is "207,0,40000#4,2272,100"; for n = 15 it is "207,0,600000#4,2272,800".
    EXPECT_EQ(sideText(r, "prizeitemsid2"),
              "207,0," + std::to_string(n * 40000) + "#4,2272," + std::to_string(50 + 50 * n));
  }
  EXPECT_EQ(num(rows[14], "levelfloor"), 82);
}

// A copy's battle stages give at most 3 stars each, enough for every chapter box.
void expectStagesFitTheirChapters(const char* stageTable, const char* chapterTable,
                                  std::size_t columns) {
  // The star totals are read first, so that each stage can be checked against its chapter as it
  // passes. At the end the battles counted for each chapter are weighed against the same map.
  std::map<std::int64_t, std::int64_t> totalStar;
  for (const auto& c : vxtest::loadTableFile(chapterTable)) {
    totalStar[num(c, "chapterid")] = num(c, "totalstar");
  }
  std::map<std::int64_t, std::int64_t> battles;
  std::int64_t chapter = 0;
  for (const auto& r : vxtest::loadTableFile(stageTable)) {
    EXPECT_EQ(r.size(), columns) << stageTable << " " << num(r, "instancingid");
    // One item and its count: "2007,4".
    const auto compensate = json::member(r, "compensate");
    EXPECT_TRUE(compensate.is_string()) << stageTable << " " << num(r, "instancingid");
    // The cell must be text that splits into exactly two positive numbers. A bare item number
    // without a count fails here, and so does a list of several items.
    const auto pair = framework::split(json::toText(compensate), ",");
    EXPECT_TRUE(pair.size() == 2 && json::toNumber(Value(pair[0])) > 0 &&
                json::toNumber(Value(pair[1])) > 0)
        << stageTable << " " << num(r, "instancingid") << " compensate "
        << json::toText(compensate);
    EXPECT_TRUE(totalStar.count(num(r, "chapterid")))
        << stageTable << " stage " << num(r, "instancingid") << " names no chapter row";
    // Chapters may only stay the same or rise from row to row. Once the numbers have moved on, a
    // stray row of an earlier chapter is caught, which is what keeps a chapter's rows together.
    EXPECT_GE(num(r, "chapterid"), chapter) << "a chapter's rows stand together";
    chapter = num(r, "chapterid");
    // A positive bossid marks a battle. The other rows are treasure chests: they have no boss or
    // icon, give no stars, and pay the same the first time as later, so they stay out of the
    // battle count.
    if (num(r, "bossid") > 0) {
      ++battles[chapter];
    } else {
      EXPECT_EQ(num(r, "bossid"), -1);
      EXPECT_EQ(num(r, "icon"), -1);
      EXPECT_EQ(sideText(r, "firstiawardid"), sideText(r, "iawardid"));
    }
  }
  // The sum must match exactly. An elite chapter with 18 stars needs 6 battles and a nightmare
  // chapter with 30 needs 10. The loop runs over the chapters, so one without any battle counts as
  // 0 and fails too.
  for (auto [id, total] : totalStar) EXPECT_EQ(battles[id] * 3, total) << chapterTable << " " << id;
}

TEST(CoreSideTables, HardStagesFitTheirChapters) {
  // The last argument is the exact column count of every row in the stage table. A column added to
  // either table has to be counted here.
  expectStagesFitTheirChapters("EliteStageInfoList", "EliteStageChaptersList", 30);
  expectStagesFitTheirChapters("EXStageInfoList", "EXStageChaptersList", 37);
  auto elite = vxtest::loadTableFile("EliteStageInfoList");
  ASSERT_GE(elite.size(), 3u);
  EXPECT_EQ(sideText(elite[0], "name"), "[精英]第一章·第一关");
  EXPECT_EQ(num(elite[2], "bossid"), -1);
  EXPECT_EQ(sideText(elite[2], "name"), "金灿灿的宝箱");
  auto nightmare = vxtest::loadTableFile("EXStageInfoList");
  ASSERT_GE(nightmare.size(), 2u);
  EXPECT_EQ(sideText(nightmare[0], "name"), "[炼狱]第一章·第一关");
  EXPECT_EQ(sideText(nightmare[0], "losetips"), "看准时机使用技能方可事半功倍！");
  EXPECT_EQ(num(nightmare[0], "firstZhen"), 10000);
  EXPECT_EQ(num(nightmare[0], "ZhenQi"), 500);
}

TEST(CoreSideTables, EliteWaveRowsFollowTheirPattern) {
  auto rows = vxtest::loadTableFile("EliteStageMonsterList");
  ASSERT_GE(rows.size(), 11u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The first four rows all hold 1, and from the fifth row on the value rises by one per row:
    // row 5 (i = 4) gives 2 and row 11 (i = 10) gives 8.
    auto expected = i < 4 ? 1 : static_cast<std::int64_t>(i) - 2;
    EXPECT_EQ(num(rows[i], "firstkill"), expected) << "row " << (i + 1);
    EXPECT_EQ(num(rows[i], "soldiers"), 0);
  }
  vxtest::expectReferences("EliteStageMonsterList", "instancingid", "EliteStageInfoList");
  // The wave table numbers only the battle stages: its stage N holds the waves of the N-th
  // battle stage of the elite stage table, in order.
  std::vector<std::vector<std::string>> battleWaves;
  // Chests are left out, so positions here count battles only. The third elite row is a chest, so
  // from there on a stage's number in the wave table is smaller than its row number in the stage
  // table.
  for (const auto& r : vxtest::loadTableFile("EliteStageInfoList")) {
    if (num(r, "bossid") > 0)
      battleWaves.push_back(framework::split(sideText(r, "monsterID"), ","));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A negative number, such as the -999 of a missing column, becomes a huge value in the
    // unsigned type. The upper bounds asserted below therefore reject it before it can be used as
    // an index.
    const auto stage = static_cast<std::size_t>(num(rows[i], "instancingid"));
    const auto wave = static_cast<std::size_t>(num(rows[i], "wave"));
    ASSERT_TRUE(stage >= 1 && stage <= battleWaves.size()) << "row " << (i + 1);
    ASSERT_TRUE(wave >= 1 && wave <= battleWaves[stage - 1].size()) << "row " << (i + 1);
    // Stages and waves both count from 1, hence the two subtractions. The monster list is stored
    // in both tables and compared as text, so an edit to a wave has to be made in both, with the
    // ids in the same order.
    EXPECT_EQ(sideText(rows[i], "monsters"), battleWaves[stage - 1][wave - 1]) << "row " << (i + 1);
  }
}

// The strongest monster a wave cell names: its highest MonsterList `level`.
std::int64_t strongestLevel(const Value& cell, const std::map<std::string, std::int64_t>& levels) {
  // An empty cell, or one whose ids all lack a monster row, gives 0. Unknown ids are passed over
  // here; NamedIdsExistInTheirTables reports them for the elite and nightmare stages.
  std::int64_t top = 0;
  for (const auto& id : waveList(cell)) {
    const auto it = levels.find(id);
    if (it != levels.end()) top = std::max(top, it->second);
  }
  return top;
}

// An elite or nightmare stage is fought at the level it asks: its strongest monster stands at
// least at the stage's `level` and at most one level above it, or above the strongest monster of
// the normal chapter of its number where that one is stronger.
TEST(CoreSideTables, HardStageWavesFitTheLevelTheyAsk) {
  std::map<std::string, std::int64_t> levels;
  for (const auto& m : vxtest::loadTableFile("MonsterList")) {
    // The levels are keyed by text because waveList returns ids as text.
    levels[json::toText(json::member(m, "monsterid"))] = num(m, "level");
  }
  std::map<std::int64_t, std::int64_t> normalTop;
  for (const auto& r : vxtest::loadTableFile("StageInfoList")) {
    // A chapter seen for the first time starts at 0, and its entry is raised as each of its stages
    // is read, so it ends as the strongest monster in any of them.
    auto& top = normalTop[num(r, "chapterid")];
    top = std::max(top, strongestLevel(json::member(r, "monsterID"), levels));
  }
  for (const char* table : {"EliteStageInfoList", "EXStageInfoList"}) {
    for (const auto& r : vxtest::loadTableFile(table)) {
      // Chests are not fought, so no strength is asked of them.
      if (num(r, "bossid") <= 0) continue;
      const auto level = num(r, "level");
      const auto top = strongestLevel(json::member(r, "monsterID"), levels);
      const std::string where = std::string(table) + " " + sideText(r, "name");
      EXPECT_GE(top, level) << where;
      // With a stage level of 40 and a normal chapter peaking at 45, the strongest monster may be
      // anything from 40 to 46. If the normal peak is only 38, or there is no normal chapter of
      // that number, the limit is 41.
      EXPECT_LE(top, std::max(level, normalTop[num(r, "chapterid")]) + 1) << where;
    }
  }
}

TEST(CoreSideTables, BossTablesAsShipped) {
  auto boss = vxtest::loadTableFile("BigBoss");
  ASSERT_EQ(boss.size(), 20u);
  for (std::size_t i = 0; i < boss.size(); ++i) {
    const auto& r = boss[i];
    // The twenty rows are two runs of the same ten bosses, one for each bosstype, so k counts 1 to
    // 10 twice: row 11 (i = 10) is boss 8001001 again, now with type 2.
    auto k = static_cast<std::int64_t>(i % 10 + 1);
    EXPECT_EQ(num(r, "bosstype"), i < 10 ? 1 : 2);
    EXPECT_EQ(num(r, "bossid"), 8001000 + k);
    // The column holds the id of the next boss in the run: boss 8001001 has 8001002. The tenth has
    // no successor and holds 0.
    EXPECT_EQ(num(r, "in15m"), k == 10 ? 0 : 8001001 + k);
    EXPECT_EQ(sideText(r, "battlereward"), "3#0#250,2#0#10000,6#0#10000");
  }
  EXPECT_EQ(sideText(boss[0], "killreward"), "3#0#3000,2#0#100000,6#0#100000");
  EXPECT_EQ(sideText(boss[9], "killreward"), "3#0#3000,2#0#190000,6#0#190000");
  EXPECT_EQ(sideText(boss[18], "killreward"), "3#0#3000,2#0#280000,6#0#280000");
  EXPECT_EQ(sideText(boss[19], "killreward"), "3#0#3000,2#0#300000,6#0#300000");

  auto reward = vxtest::loadTableFile("BigBossReward");
  ASSERT_EQ(reward.size(), 14u);
  EXPECT_EQ(sideText(reward[0], "reward"), "4#2301#100,4#2251#500,4#2220#20,4#2008#700");
  // The rank of row 10 is a single number, while from row 11 on a range is written as text with
  // "#" between its ends. A reader of this column has to handle both forms.
  EXPECT_TRUE(reward[9]["rank"].is_number());
  for (auto [row, rank] :
       {std::pair{10, "11#20"}, {11, "21#51"}, {12, "51#100"}, {13, "101#1000"}}) {
    EXPECT_EQ(reward[row]["rank"], rank);
  }
  EXPECT_EQ(sideText(reward[13], "reward"), "4#2251#40,4#2008#50");

  auto guild = vxtest::loadTableFile("FactionBoss");
  ASSERT_EQ(guild.size(), 6u);
  for (std::size_t i = 0; i < guild.size(); ++i) {
    const auto& r = guild[i];
    auto id = static_cast<std::int64_t>(i + 1);
    EXPECT_EQ(num(r, "monsterID"), 9001000 + id);
    EXPECT_EQ(num(r, "imageName"), id);
    EXPECT_EQ(sideText(r, "name").size(), 12u) << "four characters";
    EXPECT_EQ(sideText(r, "killreward1"), "203#0#10000");
    EXPECT_EQ(num(r, "time"), 60);
    EXPECT_EQ(sideText(r, "bgm"), "bgm_02_battle_02");
  }

  auto tiers = vxtest::loadTableFile("FactionBossReward");
  ASSERT_EQ(tiers.size(), 10u);
  EXPECT_EQ(num(tiers[0], "damge"), 10000);
  EXPECT_EQ(num(tiers[0], "reward"), 500);
  EXPECT_EQ(num(tiers[9], "damge"), 5000000);
  EXPECT_EQ(num(tiers[9], "reward"), 5000);
  // Both columns rise strictly from row to row, so a higher damage tier always pays more and no
  // two tiers share a threshold.
  for (std::size_t i = 1; i < tiers.size(); ++i) {
    EXPECT_GT(num(tiers[i], "damge"), num(tiers[i - 1], "damge"));
    EXPECT_GT(num(tiers[i], "reward"), num(tiers[i - 1], "reward"));
  }
}

TEST(CoreSideTables, SanctuaryTablesAsShipped) {
  auto open = vxtest::loadTableFile("GodBeastOpenList");
  ASSERT_GE(open.size(), 3u);
  struct Case {
    const char* name;
    std::int64_t consumenum, needlevel, firststone, normalstone, reword;
    const char* firstreward;
    const char* reward;
  };
  const Case cases[] = {
      {"青龙（人间）", 10, 20, 2000, 200, 500001, "2020_500", "2020_30#10001_2#2113_1"},
      {"青龙（修罗）", 20, 45, 4000, 400, 500101, "2020_1000", "2020_60#10002_2#2114_1"},
      {"青龙（炼狱）", 30, 60, 6000, 600, 500201, "2020_1500", "2020_90#10003_2#2115_1"}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& r = open[i];
    const auto& c = cases[i];
    EXPECT_EQ(sideText(r, "chptername"), c.name);
    EXPECT_EQ(num(r, "consume"), 2050);
    EXPECT_EQ(num(r, "consumenum"), c.consumenum);
    EXPECT_EQ(num(r, "needlevel"), c.needlevel);
    EXPECT_EQ(num(r, "firststone"), c.firststone);
    EXPECT_EQ(num(r, "normalstone"), c.normalstone);
    EXPECT_EQ(num(r, "reword"), c.reword);
    EXPECT_EQ(sideText(r, "firstreward"), c.firstreward);
    EXPECT_EQ(sideText(r, "reward"), c.reward);
    EXPECT_EQ(sideText(r, "opentime"), "1#5#7");
    EXPECT_EQ(sideText(r, "chapterlist"), "1#2#3#4");
    // The first difficulty puts three monsters in its opening group and the other two put five.
    // The last group has five in all three.
    EXPECT_EQ(idList(json::member(r, "monster1")).size(), i == 0 ? 3u : 5u);
    EXPECT_EQ(idList(json::member(r, "last")).size(), 5u);
  }
  EXPECT_EQ(sideText(open[0], "description"), "战斗圣地中的守卫闪避比较高");

  // Each node unlocks after a node of its own map; nodes 3 and 4 both after node 2.
  auto nodes = vxtest::loadTableFile("GodBeastTest");
  ASSERT_GE(nodes.size(), 7u);
  const std::int64_t unlock[] = {0, 1, 2, 2, 4, 5, 6};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(num(nodes[i], "unlockid"), unlock[i]);
  // The map of every node is collected before the checks, so that the map of the node before can
  // be looked up by its id.
  std::map<std::int64_t, std::int64_t> chapterOf;
  for (const auto& n : nodes) chapterOf[num(n, "instancingid")] = num(n, "chapterlist");
  for (const auto& n : nodes) {
    auto kind = num(n, "_type");
    EXPECT_TRUE(kind == 1 || kind == 3);
    EXPECT_EQ(sideText(n, "chaptername"), kind == 1 ? "敌人配置" : "可能获得");
    auto before = num(n, "unlockid");
    if (before == 0) continue;
    // A node may depend only on a lower id, so the chain cannot run in a circle and must end at a
    // node with 0, which is open from the start. Node 7 leads back through 6, 5, 4 and 2 to node
    // 1.
    EXPECT_LT(before, num(n, "instancingid"));
    EXPECT_EQ(chapterOf[before], num(n, "chapterlist")) << "node " << num(n, "instancingid");
  }
  // Every map a saint beast names has nodes.
  std::set<std::string> maps;
  for (const auto& [id, chapter] : chapterOf) maps.insert(std::to_string(chapter));
  for (const auto& r : open) {
    for (const auto& chapter : idList(json::member(r, "chapterlist"))) {
      EXPECT_TRUE(maps.count(chapter)) << sideText(r, "chptername") << " names map " << chapter;
    }
  }
}

TEST(CoreSideTables, WarSpiritRanksAsShipped) {
  auto rows = vxtest::loadTableFile("GodBeastUpgrade");
  ASSERT_GE(rows.size(), 3u);
  struct Case {
    const char* addlucky;
    std::int64_t lucky, num1, hp, physicalattack, physicaldefence, manaattack, manadefence;
  };
  // needlucky and maxlucky hold the same number, so one field serves both. It is six times the
  // number that addlucky repeats: 20 gives 120, 60 gives 360 and 80 gives 480.
  const Case cases[] = {{"20#20", 120, 12, 2, 11, 2, 2, 4},
                        {"60#60", 360, 40, 3, 13, 3, 3, 5},
                        {"80#80", 480, 50, 4, 16, 4, 4, 7}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& r = rows[i];
    const auto& c = cases[i];
    EXPECT_EQ(num(r, "rank"), static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(num(r, "_type"), 30);
    EXPECT_EQ(sideText(r, "name"), "战斗之灵");
    // The column must be missing from the row, which a comparison with 0 would not show.
    EXPECT_FALSE(json::has(r, "resid"));
    EXPECT_EQ(sideText(r, "addlucky"), c.addlucky);
    EXPECT_EQ(num(r, "needlucky"), c.lucky);
    EXPECT_EQ(num(r, "maxlucky"), c.lucky);
    EXPECT_EQ(num(r, "needitem1"), 2020);
    EXPECT_EQ(num(r, "num1"), c.num1);
    EXPECT_EQ(num(r, "needitem2"), 0);
    EXPECT_EQ(num(r, "hp"), c.hp);
    EXPECT_EQ(num(r, "physicalattack"), c.physicalattack);
    EXPECT_EQ(num(r, "physicaldefence"), c.physicaldefence);
    EXPECT_EQ(num(r, "manaattack"), c.manaattack);
    EXPECT_EQ(num(r, "manadefence"), c.manadefence);
    EXPECT_EQ(num(r, "angerrecover"), 0);
  }
  // Kinds count up from row 1's kind; the template of each kind's first rank is what the
  // exchange shop hands out (1, 13, 25, 37).
  for (auto [id, kind] : {std::pair{1, 30}, {13, 31}, {25, 32}, {37, 33}}) {
    ASSERT_LE(static_cast<std::size_t>(id), rows.size());
    EXPECT_EQ(num(rows[id - 1], "_type"), kind);
    EXPECT_EQ(num(rows[id - 1], "rank"), 1);
  }
}

TEST(CoreSideTables, TeamCopiesAsShipped) {
  auto rows = vxtest::loadTableFile("MultipleCopy");
  ASSERT_GE(rows.size(), 4u);
  struct Case {
    const char* name;
    std::int64_t needlv, limitRank;
    const char* shuoming;
    const char* drops2;
  };
  const Case cases[] = {{"天寒陵之战（人间）", 15, 2, "进阶+1英雄可出战", "2210#2242"},
                        {"天寒陵之战（修罗）", 30, 5, "进阶+4英雄可出战", "2215#2243"},
                        {"天寒陵之战（炼狱）", 50, 8, "进阶+7英雄可出战", "2220#2244"},
                        {"天寒陵之战（天道）", 70, 11, "进阶+10英雄可出战", "2225#2245"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& r = rows[i];
    const auto& c = cases[i];
    EXPECT_EQ(sideText(r, "name"), c.name);
    EXPECT_EQ(num(r, "needlv"), c.needlv);
    // limitRank is one above the number that shuoming shows the player: rank 2 is written as +1, 5
    // as +4, 8 as +7 and 11 as +10. The two columns have to be changed together.
    EXPECT_EQ(num(r, "limitRank"), c.limitRank);
    EXPECT_EQ(sideText(r, "shuoming"), c.shuoming);
    EXPECT_EQ(sideText(r, "dropToSee2"), c.drops2);
    EXPECT_EQ(num(r, "nandu"), static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(num(r, "limit"), 5);
    EXPECT_EQ(num(r, "fbtype"), 1);
    EXPECT_EQ(sideText(r, "tips"), "突破石副本");
    EXPECT_EQ(sideText(r, "opentime2"), "00:00-23:59");
    EXPECT_EQ(sideText(r, "dropToSee"), "2210#2215#2220");
    // A monster may be listed more than once. All four difficulties list the same five, so the
    // difficulty does not show in this column.
    EXPECT_EQ(sideText(r, "monsterID"), "1220#1220#320#1620#701001");
    EXPECT_EQ(num(r, "time"), 120);
    EXPECT_EQ(num(r, "background"), 58);
  }
  EXPECT_EQ(sideText(rows[0], "dropID"), "990011#990012#990013#990014#990015");
}

TEST(CoreSideTables, BuildingCodexAndTalismanRowsAsShipped) {
  auto buildings = vxtest::loadTableFile("BuildingList");
  ASSERT_GE(buildings.size(), 4u);
  EXPECT_EQ(buildings[0].size(), 18u);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& r = buildings[i];
    EXPECT_EQ(num(r, "buildingid"), 1);
    EXPECT_EQ(num(r, "level"), 1);
    EXPECT_EQ(sideText(r, "buildingname"), "开始冒险");
    for (const char* zero : {"upgradelimitlevel", "upgradegoldcost", "producegold1h",
                             "goldstoremax", "speedupwasteingot", "basicratio"}) {
      EXPECT_EQ(num(r, zero), 0) << zero;
    }
    // The description is three pieces of text joined by "*".
    EXPECT_EQ(framework::split(sideText(r, "description"), "*").size(), 3u);
  }

  auto codex = vxtest::loadTableFile("BaoDian");
  ASSERT_GE(codex.size(), 5u);
  EXPECT_EQ(codex[0].size(), 19u);
  struct Entry {
    std::int64_t show, addtype;
    const char* column;
    std::int64_t bonus;
  };
  // Each entry raises at most one attribute, and column names it. Entry 2 is hidden, has addtype 0
  // and raises nothing.
  const Entry entries[] = {{1, 2, "atadd", 100},
                           {0, 0, "", 0},
                           {1, 2, "atadd", 200},
                           {1, 4, "matadd", 300},
                           {1, 5, "mdfadd", 150}};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& r = codex[i];
    const auto& e = entries[i];
    auto hero = static_cast<std::int64_t>(i + 1);
    EXPECT_EQ(num(r, "needID"), hero);
    EXPECT_EQ(sideText(r, "name"), "英雄");
    EXPECT_EQ(num(r, "show"), e.show);
    EXPECT_EQ(num(r, "addtype"), e.addtype);
    // The item is derived from the hero: entry 3 asks for "4#1003#10" to unlock, and for
    // "4#1003#50#50" as the first upgrade cost.
    EXPECT_EQ(sideText(r, "unlockcost1"), "4#" + std::to_string(1000 + hero) + "#10");
    EXPECT_EQ(sideText(r, "unlockcost2"), "6#0#10000");
    EXPECT_EQ(sideText(r, "upcost1"), "4#" + std::to_string(1000 + hero) + "#50#50");
    EXPECT_EQ(sideText(r, "upcost2"), "6#0#500000#250000");
    // All five columns are read, not just the raised one, so a bonus left in a wrong column fails.
    // Entry 4 must hold 300 in matadd and 0 in the other four.
    for (const char* column : {"hpadd", "atadd", "matadd", "dfadd", "mdfadd"}) {
      EXPECT_EQ(num(r, column), std::string(column) == e.column ? e.bonus : 0)
          << "entry " << hero << " " << column;
    }
  }

  auto talismans = vxtest::loadTableFile("AdventureLingFu");
  ASSERT_GE(talismans.size(), 3u);
  EXPECT_EQ(talismans[0].size(), 35u);
  struct Talisman {
    const char* name;
    const char* column;
    std::int64_t base, add;
  };
  const Talisman listed[] = {{"生命灵符", "hp", 1000, 500},
                             {"外伤灵符", "physicalattack", 50, 25},
                             {"外防灵符", "physicaldefence", 40, 20}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& r = talismans[i];
    EXPECT_EQ(sideText(r, "name"), listed[i].name);
    EXPECT_EQ(num(r, "rank"), 2);
    EXPECT_EQ(num(r, "limitlv"), 10);
    // The attribute's own column holds just 1, marking which attribute is raised; the amounts
    // stand in basenum and addnum.
    EXPECT_EQ(num(r, listed[i].column), 1);
    EXPECT_EQ(num(r, "basenum"), listed[i].base);
    EXPECT_EQ(num(r, "addnum"), listed[i].add);
  }
  // The text repeats the numbers of the row, 1000 from basenum, 500 from addnum and 10 from
  // limitlv, so a change to one of them needs a new description as well.
  EXPECT_EQ(sideText(talismans[0], "discribe"), "初始生命+1000，每升1级+500，上限10级");

  auto steps = vxtest::loadTableFile("AdventureLingFuUp");
  ASSERT_EQ(steps.size(), 10u);
  // The values rise up to level 9, and the tenth and last level holds 0.
  const std::int64_t rank[] = {2, 4, 10, 20, 50, 100, 200, 300, 500, 0};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(num(steps[i], "lv"), static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(num(steps[i], "rank"), rank[i]);
  }
}

// Ids these tables name in the hero, monster, item and story tables.
TEST(CoreSideTables, NamedIdsExistInTheirTables) {
  std::set<std::string> unchecked;
  // The reference capture makes all the checks below add to the one unchecked set, which is
  // reported together at the end.
  auto check = [&](const char* table, const char* column, const IdsOf& ids, const char* target) {
    expectIdsAreKeys(table, column, ids, target, unchecked);
  };
  for (const char* stages : {"EliteStageInfoList", "EXStageInfoList"}) {
    check(stages, "monsterID", waveList, "MonsterList");
    check(stages, "items", idList, "ItemInfoList");
    check(stages, "firstiawardid", rewardItems(',', '#'), "ItemInfoList");
  }
  check("EliteStageMonsterList", "monsters", idList, "MonsterList");
  for (const char* chapters : {"EliteStageChaptersList", "EXStageChaptersList"}) {
    for (const char* box : {"prizeitemsid1", "prizeitemsid2", "prizeitemsid3"}) {
      // The chapter boxes join entries with "#" and fields with ",", the reverse of the stage and
      // boss rewards. With the arguments the wrong way round no entry would be recognised as an
      // item and the check would pass without testing anything.
      check(chapters, box, rewardItems('#', ','), "ItemInfoList");
    }
  }
  check("BigBoss", "bossid", idList, "MonsterList");
  check("BigBossReward", "reward", rewardItems(',', '#'), "ItemInfoList");
  check("FactionBoss", "monsterID", idList, "MonsterList");
  check("GodBeastOpenList", "consume", idList, "ItemInfoList");
  check("GodBeastOpenList", "firstreward", itemCountPairs, "ItemInfoList");
  check("GodBeastOpenList", "reward", itemCountPairs, "ItemInfoList");
  for (const char* group : {"monster1", "monster2", "monster3", "monster4", "monster5", "last"}) {
    check("GodBeastOpenList", group, idList, "MonsterList");
  }
  check("GodBeastUpgrade", "needitem1", idList, "ItemInfoList");
  // A 0 stands for no second item, and idList drops it, so such rows need no entry in the item
  // table.
  check("GodBeastUpgrade", "needitem2", idList, "ItemInfoList");
  check("MultipleCopy", "monsterID", idList, "MonsterList");
  check("MultipleCopy", "dropToSee", idList, "ItemInfoList");
  check("MultipleCopy", "dropToSee2", idList, "ItemInfoList");
  check("BaoDian", "needID", idList, "HeroFoundationList");
  for (const char* cost : {"unlockcost1", "upcost1"}) {
    check("BaoDian", cost, rewardItems(',', '#'), "ItemInfoList");
  }
  check("NewGuide", "stroyid", idList, "StageStroyList");
  // A stage-cleared trigger names a normal stage.
  expectIdsAreKeys("NewGuide", "condition", idList, "StageInfoList", unchecked,
                   [](const Value& r) { return num(r, "trigger") == 2; });
  // A missing target table does not fail the test. The list is printed so that a passing run still
  // shows which references went untested.
  if (!unchecked.empty()) {
    std::string names;
    for (const auto& u : unchecked) names += "\n  " + u;
    std::printf("references not checked, target table not shipped:%s\n", names.c_str());
  }
}

TEST(CoreSideTables, StoreAnswersTheCatalogueLookups) {
  // The store is shared by the whole program, so it is filled here and reset on the last line to
  // keep this data out of other tests. The checks between are all EXPECT: a failed ASSERT would
  // leave the test before the reset.
  gameData().firstInit(vxtest::staticDataDir());
  // The empty goal table: a whole lookup is an empty list, a condition the empty record.
  auto goals = gameData().getDataFromCSV("NewGoal");
  EXPECT_TRUE(goals.is_array());
  EXPECT_TRUE(goals.empty());
  // Here the condition is a one-field object asking for id 1. No row can match in an empty table,
  // and the answer is still an object, so a caller can read fields from it without first testing
  // its type.
  auto none = gameData().getDataFromCSV("NewGoal", Value{{"id", 1}});
  EXPECT_TRUE(none.is_object());
  EXPECT_TRUE(none.empty());

  EXPECT_EQ(gameData().getDataFromCSV("MusicList").size(), 19u);
  EXPECT_EQ(json::getString(gameData().getRowByPrimaryKey("MusicList", "1"), "musicname"),
            "战斗胜利");
  // The placeholder stays as the table writes it.
  EXPECT_EQ(json::getString(gameData().getRowByPrimaryKey("ErrorPromptList", "2000"), "msg"),
            "金币不足,需要{0}");
  // A talisman row keeps the value of its twice-written last column.
  auto talisman = gameData().getRowByPrimaryKey("AdventureLingFu", "27");
  EXPECT_EQ(json::getInt(talisman, "angerrecover"), 1);
  GameData::reset();
}

}  // namespace
