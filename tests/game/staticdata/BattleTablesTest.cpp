// Checks over the skill, buff, stage, story, copy and side tables of the battle: gapless id
// runs, the rows the designers fixed, derived values and the references between tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/AwardIdList.h"
#include "src/data/DropEntry.h"
#include "src/data/IdList.h"
#include "src/data/StoryLine.h"
#include "src/data/WaveMonsterList.h"
#include "src/framework/Functions.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;
using json::Value;

// The waves of a stage row with the story of each.
std::vector<WaveMonsterList::Wave> stageWavesOf(const Value& stage) {
  // Both cells are parsed together so that a wave keeps the story that belongs to it.
  return WaveMonsterList::parse(json::member(stage, "monsterID"), json::member(stage, "storyID"));
}

// Lets a check be skipped or narrowed when a table it leans on is not among the shipped ones.
bool battleTableShipped(const char* table) {
  return vxtest::shippedTables().count(table) > 0;
}

// The row of `table` whose `column` equals `value`; an empty object when none does.
Value rowWhere(const Value& rows, const char* column, double value) {
  for (const auto& row : rows) {
    // The far-off default keeps a row that lacks the column from matching a real value such as 0
    // or -1. Rows are scanned in order and the first match wins.
    if (json::getNumber(row, column, -1e18) == value) return row;
  }
  // Callers go on reading cells from the result, so a missing row shows up as failed cells rather
  // than as a crash.
  return Value::object();
}

// Only the cells named in `cells` are compared; further columns of the row are ignored. `what`
// names the row in the failure text.
void expectCells(const Value& row, const Value& cells, const std::string& what) {
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    const auto& cell = json::member(row, it.key());
    if (it.value().is_number()) {
      // Compared as numbers, so a cell stored as 5 or as the text "5" both pass. Write the
      // expected value as a number to get this, and as a text where the exact spelling counts.
      EXPECT_EQ(json::toNumber(cell), it.value().get<double>()) << what << " " << it.key();
    } else {
      // Both sides are turned into text first, which suits joined cells such as "5#5#5#5".
      EXPECT_EQ(json::toText(cell), json::toText(it.value())) << what << " " << it.key();
    }
  }
}

}  // namespace

TEST(BattleTables, EveryTableIsShipped) {
  for (const char* table : {"SkillInfoList",
                            "SkillUpList",
                            "SkillBuffList",
                            "StageChaptersList",
                            "StageInfoList",
                            "StageMonsterList",
                            "StageDropList",
                            "StageAssistantList",
                            "TheStart",
                            "SpringTaoTie",
                            "StageAddStory",
                            "StageStroyList",
                            "WantedStage",
                            "Wantedachieve",
                            "Wanteddailyreward",
                            "goldstage",
                            "goldstageexchange",
                            "goldstagerank",
                            "feicuistage",
                            "feicuistagereward",
                            "equipstage",
                            "equipdrop",
                            "heroneigong",
                            "QiJingBaMaiLevelUp",
                            "QiJingBaMaiRankUp",
                            "godbeaststone",
                            "connected",
                            "Yokes",
                            "logintips",
                            "Tips",
                            "gonggao",
                            "gongnengkaiqi",
                            "dirtywords",
                            "compass",
                            "compass1",
                            "systemName",
                            "tuijian"}) {
    // An EXPECT and not an ASSERT, so one run names all the tables that are absent.
    EXPECT_TRUE(battleTableShipped(table)) << table;
  }
}

TEST(BattleTables, IdRunsAreGaplessWhereRowsAreCounted) {
  // Pairs a table with the column that numbers its rows; the column's name differs from table to
  // table. Tables whose ids have gaps, such as systemName, must stay out of this list.
  const std::pair<const char*, const char*> runs[] = {{"StageInfoList", "instancingid"},
                                                      {"StageChaptersList", "chapterid"},
                                                      {"StageMonsterList", "iconfigid"},
                                                      {"SkillUpList", "level"},
                                                      {"SkillBuffList", "buffid"},
                                                      {"StageAddStory", "id"},
                                                      {"WantedStage", "instancingid"},
                                                      {"Wantedachieve", "id"},
                                                      {"goldstage", "instancingid"},
                                                      {"goldstagerank", "id"},
                                                      {"feicuistage", "instancingid"},
                                                      {"feicuistagereward", "id"},
                                                      {"equipstage", "instancingid"},
                                                      {"equipdrop", "id"},
                                                      {"QiJingBaMaiLevelUp", "id"},
                                                      {"QiJingBaMaiRankUp", "id"},
                                                      {"heroneigong", "id"},
                                                      {"connected", "id"},
                                                      {"Yokes", "id"},
                                                      {"logintips", "id"},
                                                      {"compass", "id"},
                                                      {"compass1", "id"},
                                                      {"tuijian", "nameid"}};
  // Other tests here depend on this rule: they take stages[0] as stage 1 and gold[3] as level 4
  // without looking at the id.
  for (const auto& [table, column] : runs) vxtest::expectRowNumberIsId(table, column);
}

TEST(BattleTables, SkillRowsTheDesignersFixed) {
  auto skills = vxtest::loadTableFile("SkillInfoList");
  ASSERT_FALSE(skills.empty());
  // A full row has 46 columns and skill 1 stores 43, because the three it does not use are absent
  // rather than empty.
  EXPECT_EQ(skills[0].size() + 3, 46u) << "skill 1 leaves out its sounds and spine effect";
  auto talent = rowWhere(skills, "skillid", 1);
  expectCells(talent, Value::parse(R"({"coldtime":0,"timing":2,"skilleffect":1,"ispassive":2,
      "hit_effect":-1,"attpos":"0#0","maxdamage":"0#0","attacktimes":0,"buff1id":0})"),
              "skill 1");
  // Asks whether the key exists at all; an empty cell would not do.
  EXPECT_FALSE(json::has(talent, "sound"));
  // The basic attack is fixed almost column by column. The talent above differs from it in
  // ispassive (2 against 0) and in having no attack times and no first buff.
  expectCells(rowWhere(skills, "skillid", 2), Value::parse(R"({"name":"普通攻击","coldtime":1375,
      "range":180,"timeslimit":-1,"attacktimes":1,"timing":2,"targettype":2,"target":1,
      "skilleffect":1,"ispassive":0,"attackrangetype":2,"attackrange":20,"maxdamage":"0#0",
      "calculatetype":1,"hittype":1,"datatype":3,"basedata":10000,"buff1id":1,
      "buff1idtargettype":1,"sound":"sound_effect_1_atk0","sound_hit":"sound_effect_hit_1_atk",
      "sound_delay":500,"hit_effect":"hiteffect003","max_effectframe":3,"effectspeed":120})"),
              "skill 2");

  auto levels = vxtest::loadTableFile("SkillUpList");
  // Keyed by skill level, with the prices of skills 0 to 3 in the array. From level 9 to 11 they
  // climb by 1000, 1200, 2200 and 3000 a level: skill 1 goes 8400, 9600, 10800.
  const std::map<int, std::array<int, 4>> prices = {{1, {0, 2000, 10000, 20000}},
                                                    {2, {1500, 2800, 12200, 23000}},
                                                    {9, {5000, 8400, 27600, 44000}},
                                                    {10, {6000, 9600, 29800, 47000}},
                                                    {11, {7000, 10800, 32000, 50000}}};
  for (const auto& [level, p] : prices) {
    auto row = rowWhere(levels, "level", level);
    // needlevel equals the skill level itself, so a skill cannot be planned ahead of that level in
    // the table.
    Value want = {{"point", 1},          {"needlevel", level},  {"skill0price", p[0]},
                  {"skill1price", p[1]}, {"skill2price", p[2]}, {"skill3price", p[3]}};
    expectCells(row, want, "skill level " + std::to_string(level));
  }
}

TEST(BattleTables, BuffsTheBattleNamesCarryTheirEffectCodes) {
  auto buffs = vxtest::loadTableFile("SkillBuffList");
  // The exact count makes an added or lost buff row visible even when no check below names it.
  EXPECT_EQ(buffs.size(), 290u);
  expectCells(rowWhere(buffs, "buffid", 1), Value::parse(R"({"type":1,"buffeffect":24,
      "argumenttype":3,"argument":1000,"triggeroppotunity":0,"duration":15000,
      "superpositiontimes":3,"triggertimingmax":10000,"triggertimingmin":10000,"recovertime":0,
      "effect":0,"effectlevel":2,"effectposition":1,"effectopportunity":1})"),
              "buff 1");
  expectCells(rowWhere(buffs, "buffid", 5), Value::parse(R"({"type":2,"buffeffect":2,
      "argumenttype":2,"argument":3000,"triggeroppotunity":2500,"duration":10000,
      "superpositiontimes":0,"effectposition":5,"effectopportunity":1})"),
              "buff 5");
  // Buff id to the effect code it must carry. Several ids share a code, such as the five with 29,
  // so the ids are not interchangeable with the codes.
  const std::map<int, int> codes = {{7, 29},  {112, 29}, {142, 29}, {275, 29}, {267, 29}, {10, 2},
                                    {98, 2},  {143, 2},  {207, 2},  {97, 2},   {259, 2},  {121, 2},
                                    {268, 4}, {233, 24}, {277, 24}, {279, 25}, {150, 27}, {278, 34},
                                    {95, 35}, {241, 40}, {270, 42}};
  for (const auto& [id, code] : codes) {
    // A missing buff gives an empty row and reads as -1, which matches none of the codes and so
    // fails.
    EXPECT_EQ(json::getInt(rowWhere(buffs, "buffid", id), "buffeffect", -1), code) << id;
  }
  // These two buffs need a recover time above 0, unlike buff 1, whose recovertime is fixed at 0.
  EXPECT_GT(json::getNumber(rowWhere(buffs, "buffid", 121), "recovertime"), 0);
  EXPECT_GT(json::getNumber(rowWhere(buffs, "buffid", 268), "recovertime"), 0);
  // Only the presence of buff 249 matters here, not its cells.
  EXPECT_FALSE(rowWhere(buffs, "buffid", 249).empty());
}

TEST(BattleTables, EveryUnitOwnsSixSkillsWhoseBuffsExist) {
  // The ids come as a set of texts, which is why numbers go through to_string before each lookup.
  auto skills = vxtest::keyTexts("SkillInfoList");
  std::set<long long> units;
  // The hero table is checked only when it is shipped; the id arithmetic below holds without it.
  if (battleTableShipped("HeroSkillList")) {
    for (const auto& row : vxtest::loadTableFile("HeroSkillList")) {
      for (const char* slot :
           {"talent", "skillid", "skillid0", "skillid1", "skillid2", "skillid3"}) {
        auto id = json::getInt(row, slot, 0);
        // A slot with 0, or without a cell, holds no skill and is passed over.
        if (id) {
          EXPECT_TRUE(skills.count(std::to_string(id))) << "skill " << id;
        }
      }
    }
  }
  // Hero h owns the ids 6h-5 to 6h in one block: hero 1 has 1 to 6, hero 2 has 7 to 12 and hero 57
  // has 337 to 342. Inserting a skill in the middle would shift the blocks of all later heroes.
  for (int hero = 1; hero <= 57; ++hero) {
    for (int k = 5; k >= 0; --k) {
      EXPECT_TRUE(skills.count(std::to_string(6 * hero - k))) << "hero " << hero;
    }
  }
  for (int n : {1, 2, 3}) {
    // Builds the column names buff1id to buff3id. Skill 1 carries 0 in buff1id and the buff ids
    // start at 1, so the helper has to let 0 pass as no buff.
    vxtest::expectReferences("SkillInfoList", ("buff" + std::to_string(n) + "id").c_str(),
                             "SkillBuffList");
  }
  // The six talents the battle fires carry their trigger codes.
  auto rows = vxtest::loadTableFile("SkillInfoList");
  for (int hero : {22, 34, 39, 41, 44, 46}) {
    // The talent is the first id of the hero's block: for hero 22 that is 6 * 22 - 5 = 127. Its
    // code has to lie between 100 and 105; which of them it is stays open here.
    auto code = json::getInt(rowWhere(rows, "skillid", 6 * hero - 5), "skilleffect");
    EXPECT_TRUE(code >= 100 && code <= 105) << "hero " << hero;
  }
}

TEST(BattleTables, StageRowsTheDesignersFixed) {
  auto stages = vxtest::loadTableFile("StageInfoList");
  // Stops the test before rows 0 and 1 are indexed.
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages[0].size(), 35u);
  // The background cell lists two pictures while `wave` is 1, which is allowed:
  // StageCellsAreWellFormed asks for at least one background per wave.
  expectCells(stages[0], Value::parse(R"({"chapterid":1,"icon":1,"background":"61#62",
      "level":1,"maxtime":180,"bossid":30,"items":"1201#2007#2008","hpcost":5,
      "firstexperience":500,"experience":50,"heroexperience":400,"gold":1000,
      "firstiawardid":"11000011#2002008#2002002","iawardid":"110011#2002008#2002002",
      "compensate":"2007,2","sound":"bgm_world_boss","pos":"190#420","wave":1,"pichead":302,
      "storyID":0,"monsterID":"10#10#10#10","winstoryID":0,"fieldbuff":"0#0#0","fubentype":0,
      "fubentype2":"0#0#0","buffdamage":"0#0"})"),
              "stage 1");
  expectCells(stages[1], Value::parse(R"({"background":"60#61","bossid":317,
      "sound":"bgm_02_battle_03","pos":"190#260","pichead":317,"monsterID":"5#5#5#5",
      "fubentype":2})"),
              "stage 2");

  auto chapters = vxtest::loadTableFile("StageChaptersList");
  // Box one changes its amounts from chapter 5 on, and the other two grow by a formula: box two
  // pays 150 + 50c and box three 200 + 100c. Chapter 1 gives 200 and 300, chapter 8 gives 550 and
  // 1000.
  for (int c = 1; c <= 8; ++c) {
    auto row = rowWhere(chapters, "chapterid", c);
    Value want = {{"levelfloor", 1},
                  {"totalstar", 18},
                  {"prizecount", 1},
                  {"icon", c},
                  {"prizeitemsid1", c <= 4 ? "3,0,600#4,2251,50#4,2301,5#4,2616,2"
                                           : "3,0,600#4,2251,100#4,2301,8#4,2616,2"},
                  {"prizeitemsid2", "3,0," + std::to_string(150 + 50 * c)},
                  {"prizeitemsid3", "3,0," + std::to_string(200 + 100 * c)}};
    expectCells(row, want, "chapter " + std::to_string(c));
  }

  auto waves = vxtest::loadTableFile("StageMonsterList");
  const char* given[] = {"2",   "3#3",      "1606",   "4",   "4#4",      "201025#5",
                         "805", "805#1104", "201040", "806", "805#1106", "206#1106#1105"};
  // The stage of the wave row at the same index in `given`; the two arrays have to stay equally
  // long, and the loop runs over twelve.
  const int stageOf[] = {1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
  ASSERT_GE(waves.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(json::toText(json::member(waves[i], "monsters")), given[i]) << "wave row " << i + 1;
    EXPECT_EQ(json::getInt(waves[i], "instancingid"), stageOf[i]);
    // Only the first wave row of a stage carries a story, and its id equals the stage number. For
    // i = 1 the stage changes from 1 to 2, so iplotid is 2; for i = 2 it is still 2, so iplotid is
    // -1.
    bool first = i == 0 || stageOf[i - 1] != stageOf[i];
    EXPECT_EQ(json::getInt(waves[i], "iplotid"), first ? stageOf[i] : -1);
  }

  auto drops = vxtest::loadTableFile("StageDropList");
  // Drops 91001 to 91004 hold a single entry each, for the items 1001 to 1004 in turn.
  for (int i = 1; i <= 4; ++i) {
    auto entries = DropEntry::entriesOf(rowWhere(drops, "dropid", 91000 + i));
    // Needed before entries[0], since a missing drop row could give an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].itemId, 1000 + i);
    EXPECT_EQ(entries[0].count, 1000);
  }
  EXPECT_EQ(vxtest::loadTableFile("TheStart").size(), 3u);
  // Index 2 is the third and last opening wave; the size check just above does not stop the test
  // when it fails.
  expectCells(vxtest::loadTableFile("TheStart")[2], Value::parse(R"({"sence":11,"wave":3,
      "story":-1,"right1":9999906,"right2":9999909,"right5":9999908})"),
              "opening wave 3");
  expectCells(vxtest::loadTableFile("SpringTaoTie")[0],
              Value::parse(R"({"id":1,"monsterID":2016001,"battleReward":"4#2302#5"})"), "taotie");
}

TEST(BattleTables, StagesChaptersAndStoriesReferToEachOther) {
  auto stories = vxtest::keyTexts("StageStroyList");
  EXPECT_TRUE(stories.count("41")) << "the chapter map plays story 41 after stage 10";
  auto stages = vxtest::loadTableFile("StageInfoList");
  auto chapters = vxtest::keyTexts("StageChaptersList");
  // Starting at 0 lets the first stage open chapter 1.
  long long lastChapter = 0;
  for (const auto& row : stages) {
    auto chapter = json::getInt(row, "chapterid");
    // A stage stays in the chapter of the one before it or opens the next. After chapter 2 only 2
    // or 3 passes, so a chapter can be neither skipped nor taken up again later in the table.
    EXPECT_TRUE(chapter == lastChapter || chapter == lastChapter + 1) << "chapters run on";
    lastChapter = chapter;
    EXPECT_TRUE(chapters.count(std::to_string(chapter)));
    for (const auto& wave : stageWavesOf(row)) {
      // A wave without a story and a wave with story 0 are treated alike: nothing is looked up.
      if (auto story = wave.storyId.value_or(0)) {
        EXPECT_TRUE(stories.count(std::to_string(story))) << story;
      }
    }
    auto win = json::getInt(row, "winstoryID");
    // 0 stands for a stage without a win story.
    if (win) {
      EXPECT_TRUE(stories.count(std::to_string(win)));
    }
  }
  EXPECT_GE(stages.size(), 18u) << "the first chapters hold the tutorial's stages";
  vxtest::expectReferences("StageMonsterList", "instancingid", "StageInfoList");
  vxtest::expectReferences("StageAddStory", "instancingid", "StageInfoList");
  for (const auto& row : vxtest::loadTableFile("StageMonsterList")) {
    auto id = json::getInt(row, "iplotid");
    // Tests for above 0 and not just for nonzero, because later waves of a stage carry -1 here.
    if (id > 0) {
      EXPECT_TRUE(stories.count(std::to_string(id)));
    }
  }
  for (const auto& row : vxtest::loadTableFile("StageStroyList")) {
    // A story that exists but yields no lines would pass the reference checks above, so this is
    // tested on its own.
    EXPECT_FALSE(StoryLine::linesOf(row).empty()) << json::toText(json::member(row, "iplotid"));
  }
}

// A stage's stories are read where they play: the ones of its waves before the battle is won,
// its win story on the chapter map after the first win. None cheers a win that has not come, and
// a realm said to lie ahead is one the player has not reached.
TEST(BattleTables, StoriesSayWhatIsTrueWhereTheyPlay) {
  // Story id as text to the texts of its lines, gathered once so that the checks below need not
  // parse the table again.
  std::map<std::string, std::vector<std::string>> storyTexts;
  for (const auto& row : vxtest::loadTableFile("StageStroyList")) {
    // Indexing creates the entry when it is new, so rows with the same id would add their lines to
    // one list.
    auto& texts = storyTexts[json::toText(json::member(row, "iplotid"))];
    for (const auto& line : StoryLine::linesOf(row)) texts.push_back(line.text);
  }
  // The realm of a stage is the bracketed head of its name: "[青石小径]二-八".
  std::map<std::string, long long> chapterOfRealm;
  auto realmOf = [](const Value& stage) {
    auto name = json::getString(stage, "name");
    auto close = name.find(']');
    // For "[青石小径]二-八" this cuts out 青石小径: it starts behind the bracket and takes close - 1 bytes.
    // A name without a bracketed head gives an empty realm.
    return name.starts_with("[") && close != std::string::npos ? name.substr(1, close - 1) : "";
  };
  auto stages = vxtest::loadTableFile("StageInfoList");
  // emplace keeps the first entry, so a realm that spans several stages is tied to the chapter in
  // which it first appears.
  for (const auto& row : stages)
    chapterOfRealm.emplace(realmOf(row), json::getInt(row, "chapterid"));
  // Returns the place name that follows `head` in a story line, or an empty text when the line
  // does not contain it. Only the first occurrence is looked at.
  auto realmAfter = [](const std::string& text, const std::string& head) -> std::string {
    auto at = text.find(head);
    if (at == std::string::npos) return "";
    auto from = at + head.size();
    // The name ends at the next full-width comma. Without one, find gives npos, the length becomes
    // huge and substr takes the rest of the text, so a story line must put a comma right behind
    // the realm's name.
    return text.substr(from, text.find("，", from) - from);
  };
  // Tests one story at the place where it plays. `won` is false for wave stories, which are read
  // before the result is known, and true for the win story.
  auto check = [&](const std::string& storyId, const Value& stage, bool won) {
    const auto chapter = json::getInt(stage, "chapterid");
    const std::string where =
        "story " + storyId + " of stage " + json::toText(json::member(stage, "instancingid"));
    // An unknown story id gives an empty list here and passes; that the id exists is the matter of
    // StagesChaptersAndStoriesReferToEachOther.
    for (const auto& text : storyTexts[storyId]) {
      if (!won) {
        EXPECT_EQ(text.find("赢了"), std::string::npos) << where << ": " << text;
      }
      if (auto ahead = realmAfter(text, "前方就是"); !ahead.empty()) {
        // An ASSERT inside the lambda leaves only the lambda. It has to come before the lookup by
        // index below, which would otherwise add the unknown realm with chapter 0.
        ASSERT_TRUE(chapterOfRealm.count(ahead)) << where << ": " << text;
        // Strictly later: a realm of the stage's own chapter does not count as lying ahead.
        EXPECT_GT(chapterOfRealm[ahead], chapter) << where << ": " << text;
      }
      if (auto here = realmAfter(text, "这里就是"); !here.empty()) {
        // Here the realm must be the stage's own by name, not just one of the same chapter.
        EXPECT_EQ(here, realmOf(stage)) << where << ": " << text;
      }
    }
  };
  for (const auto& row : stages) {
    for (const auto& wave : stageWavesOf(row)) {
      if (auto story = wave.storyId.value_or(0)) check(std::to_string(story), row, false);
    }
    if (auto win = json::getInt(row, "winstoryID")) check(std::to_string(win), row, true);
  }
}

TEST(BattleTables, MonstersAndItemsNamedByTheTablesExist) {
  // Without these two tables no reference could be resolved and the whole test would fail, so it
  // is skipped instead.
  if (!battleTableShipped("MonsterList") || !battleTableShipped("ItemInfoList")) {
    GTEST_SKIP() << "MonsterList or ItemInfoList not shipped yet";
  }
  auto monsters = vxtest::keyTexts("MonsterList");
  // Reads a cell in the wave format and looks up its monsters. An empty Value stands in for the
  // story cell, since only the ids matter here.
  auto monsterCell = [&](const Value& cell, const std::string& where) {
    for (const auto& wave : WaveMonsterList::parse(cell, Value())) {
      for (auto id : wave.monsters) {
        EXPECT_TRUE(monsters.count(std::to_string(id))) << where << " names monster " << id;
      }
    }
  };
  for (const auto& row : vxtest::loadTableFile("StageInfoList")) {
    monsterCell(json::member(row, "monsterID"),
                "stage " + json::toText(json::member(row, "instancingid")));
  }
  // These four tables keep their monsters in a column of the same name, so one loop serves them
  // all; stages and bounties name theirs differently.
  for (const char* table : {"StageMonsterList", "feicuistage", "goldstage", "equipstage"}) {
    for (const auto& row : vxtest::loadTableFile(table))
      monsterCell(json::member(row, "monsters"), table);
  }
  for (const auto& row : vxtest::loadTableFile("WantedStage")) {
    monsterCell(json::member(row, "monsterid"), "bounty");
  }
  monsterCell(json::member(vxtest::loadTableFile("SpringTaoTie")[0], "monsterID"), "SpringTaoTie");
  for (const auto& row : vxtest::loadTableFile("TheStart")) {
    for (const char* side : {"left", "right"}) {
      // Composes the ten column names left1 to left5 and right1 to right5.
      for (int place = 1; place <= 5; ++place) {
        monsterCell(json::member(row, side + std::to_string(place)), "opening battle");
      }
    }
  }
  monsterCell(json::member(vxtest::loadTableFile("StageAddStory")[0], "monsterID"),
              "StageAddStory");

  auto items = vxtest::keyTexts("ItemInfoList");
  // `where` is put into the failure text, as the same item may be named by several tables.
  auto expectItem = [&](long long id, const std::string& where) {
    EXPECT_TRUE(items.count(std::to_string(id))) << where << " names item " << id;
  };
  for (const auto& row : vxtest::loadTableFile("StageDropList")) {
    for (const auto& entry : DropEntry::entriesOf(row)) {
      expectItem(entry.itemId, "drop " + json::toText(json::member(row, "dropid")));
    }
  }
  for (const auto& row : vxtest::loadTableFile("StageInfoList")) {
    for (auto id : IdList::ids(json::member(row, "items"))) {
      expectItem(id, "stage " + json::toText(json::member(row, "instancingid")));
    }
    // Only the rows for which holdsRewards is true have their firstiawardid read as a reward list;
    // the battle rows are left out.
    if (AwardIdList::holdsRewards(row)) {
      for (const auto& reward : AwardIdList::rewards(json::member(row, "firstiawardid"))) {
        // Type 4 is an item. Other types, such as 3 for ingots, have no id to look up in
        // ItemInfoList.
        if (reward.type == 4)
          expectItem(reward.id, "treasure " + json::toText(json::member(row, "instancingid")));
      }
    }
  }
  // Chapter boxes: "type,id,amount" entries joined by "#"; type 4 is an item.
  for (const auto& row : vxtest::loadTableFile("StageChaptersList")) {
    // For "3,0,600#4,2251,50" the first entry is passed over and item 2251 is looked up. The other
    // two boxes are not read, since the chapters fixed above pay only type 3 there.
    for (const auto& entry :
         framework::split(json::toText(json::member(row, "prizeitemsid1")), "#")) {
      auto parts = framework::split(entry, ",");
      if (parts.size() == 3 && parts[0] == "4") expectItem(std::stoll(parts[1]), "chapter box");
    }
  }
  // "item#count" lists of the bounty rewards, the shards internal strength spends and the
  // costs of the meridian ranks.
  for (const char* table : {"Wantedachieve", "Wanteddailyreward"}) {
    for (const auto& row : vxtest::loadTableFile(table)) {
      // The separators are the other way round from the chapter boxes: a comma between entries and
      // "#" inside one. The first part is the item id, and stoll throws if it is not a number.
      for (const auto& entry : framework::split(json::toText(json::member(row, "item")), ",")) {
        expectItem(std::stoll(framework::split(entry, "#")[0]), table);
      }
    }
  }
  vxtest::expectReferences("heroneigong", "need", "ItemInfoList");
  for (const auto& row : vxtest::loadTableFile("QiJingBaMaiRankUp")) {
    for (const char* cost : {"need1", "need2", "need3", "need4"}) {
      // The form is "type#id#amount". A cost such as "6#0#100000" is paid in a currency, so it
      // names no item and is skipped.
      auto parts = framework::split(json::toText(json::member(row, cost)), "#");
      if (parts.size() == 3 && parts[0] == "4") expectItem(std::stoll(parts[1]), "meridian cost");
    }
  }
}

TEST(BattleTables, StageCellsAreWellFormed) {
  for (const auto& row : vxtest::loadTableFile("StageInfoList")) {
    std::string where = "stage " + json::toText(json::member(row, "instancingid"));
    auto waves = stageWavesOf(row);
    // Rows that hold rewards are treasure points and need no waves; for the others the `wave`
    // column has to agree with what the monster cell really parses to.
    if (!AwardIdList::holdsRewards(row)) {
      EXPECT_FALSE(waves.empty()) << where;
      EXPECT_EQ(json::getInt(row, "wave"), static_cast<long long>(waves.size())) << where;
    }
    auto backgrounds = IdList::ids(json::member(row, "background"));
    // More backgrounds than waves are fine, fewer are not: a wave would have no picture of its
    // own.
    EXPECT_GE(backgrounds.size(), waves.size()) << where << ": one background per wave";
    auto fields = IdList::ids(json::member(row, "fieldbuff"));
    // Exactly three entries, even where no world buff applies; stage 1 stores "0#0#0" for that.
    EXPECT_EQ(fields.size(), 3u) << where;
    for (auto kind : fields) EXPECT_LE(kind, 3) << where << " world buff";
    auto bounds = framework::split(json::toText(json::member(row, "buffdamage")), "#");
    // Needed before the two parts are indexed. They are a lower and an upper bound and may be
    // equal, as in "0#0".
    ASSERT_EQ(bounds.size(), 2u) << where;
    EXPECT_LE(std::stod(bounds[0]), std::stod(bounds[1])) << where << " world buff damage";
    auto fuben = json::getInt(row, "fubentype");
    EXPECT_TRUE(fuben >= 0 && fuben <= 2) << where;
    // The position on the map is a pair, such as "190#420".
    EXPECT_EQ(framework::split(json::toText(json::member(row, "pos")), "#").size(), 2u) << where;
  }
}

// The whole numbers a text names, in order ("首通获得500点经验" names 500).
std::vector<long long> numbersIn(const std::string& text) {
  std::vector<long long> numbers;
  for (std::size_t i = 0; i < text.size();) {
    // The cast matters: the bytes of Chinese text can be negative as plain char, and isdigit is
    // undefined for those. Only ASCII digits count, so a number written in Chinese numerals is not
    // seen.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // The run is pure digits, so a minus sign or a decimal point is not part of a number: "2.5"
    // would give 2 and 5. A run too long for long long makes stoll throw.
    numbers.push_back(std::stoll(text.substr(i, end - i)));
    // Jumps behind the run, or 500 would be read again as 00 and 0.
    i = end;
  }
  return numbers;
}

// A stage pop-up's `description` is ours: a battle stage's names the experience its first win
// pays (`firstexperience`) and no other figure; a treasure point's names no figure its opening
// does not pay.
TEST(BattleTables, StageDescriptionsNameTheExperienceTheFirstWinPays) {
  for (const char* table : {"StageInfoList", "EliteStageInfoList", "EXStageInfoList"}) {
    for (const auto& row : vxtest::loadTableFile(table)) {
      const std::string where =
          std::string(table) + " " + json::toText(json::member(row, "instancingid"));
      const auto named = numbersIn(json::getString(row, "description"));
      if (!AwardIdList::holdsRewards(row)) {
        // Compares the whole list, so the text must name the figure exactly once. Stage 1 with a
        // firstexperience of 500 needs {500}; a second number, even another 500, fails.
        EXPECT_EQ(named, std::vector<long long>{json::getInt(row, "firstexperience")}) << where;
        continue;
      }
      std::set<long long> paid;
      for (const auto& r : AwardIdList::rewards(json::member(row, "firstiawardid"))) {
        // Only the amounts are kept, without their type, so a figure passes if any of the rewards
        // pays that much.
        paid.insert(r.count);
      }
      // Goes one way only: a text may leave out amounts that are paid, but may not name one that
      // is not.
      for (auto n : named) EXPECT_TRUE(paid.count(n)) << where << " names " << n;
    }
  }
}

TEST(BattleTables, AssetNamesFromCellsArePlainStems) {
  // Sound stems and hit-effect folders become parts of asset paths.
  auto plain = [](const std::string& stem) {
    // Letters, digits and underscores only, as in "sound_effect_1_atk0". A dot, a slash or a space
    // would change the path built from the stem.
    return !stem.empty() && std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
      return std::isalnum(c) || c == '_';
    });
  };
  for (const auto& row : vxtest::loadTableFile("SkillInfoList")) {
    for (const char* column : {"sound", "sound_hit", "hit_effect"}) {
      // Skill 1 leaves out its sounds, so an absent or empty cell is accepted here.
      if (json::isEmpty(json::member(row, column))) continue;
      std::string stem = json::toText(json::member(row, column));
      // This asks whether the cell reads as a number at all, not whether it is nonzero, so 0 is
      // skipped as well as -1.
      if (json::toNumber(json::member(row, column))) continue;  // -1 none, 0 the default effect
      EXPECT_TRUE(plain(stem)) << "skill " << json::toText(json::member(row, "skillid")) << " "
                               << stem;
    }
  }
  for (const char* table :
       {"StageInfoList", "WantedStage", "goldstage", "feicuistage", "equipstage"}) {
    for (const auto& row : vxtest::loadTableFile(table)) {
      // Unlike the skill sounds, a stage's sound is not optional: an empty cell fails the stem
      // test.
      EXPECT_TRUE(plain(json::toText(json::member(row, "sound")))) << table;
      for (auto id : IdList::ids(json::member(row, "background"))) EXPECT_GT(id, 0) << table;
    }
  }
}

TEST(BattleTables, CopyTablesKeepTheirDerivedValues) {
  auto gold = vxtest::loadTableFile("goldstage");
  ASSERT_EQ(gold.size(), 10u);
  for (const auto& row : gold) {
    auto level = json::getInt(row, "instancingid");
    EXPECT_EQ(json::getInt(row, "level"), level);
    // Level 1 needs player level 30 and level 10 needs 75, five more for each step.
    EXPECT_EQ(json::getInt(row, "needlv"), 25 + 5 * level);
    // One monster per level, with ids from 1000001 to 1000010.
    EXPECT_EQ(json::getInt(row, "monsters"), 1000000 + level);
    EXPECT_EQ(json::getInt(row, "maxtime"), 60);
  }
  // Level 4 pays 400000 and level 5 only 350000, so killaward does not follow from the level and
  // these rows are fixed by hand.
  EXPECT_EQ(json::getInt(gold[3], "killaward"), 400000);
  EXPECT_EQ(json::getInt(gold[4], "killaward"), 350000);
  EXPECT_EQ(json::getInt(gold[9], "needfeicui"), 0);

  auto rank = vxtest::loadTableFile("goldstagerank");
  ASSERT_EQ(rank.size(), 12u);
  // These rows cover bands of ranks: 11 to 20, then 21 to 50. The second begins right behind the
  // end of the first, so no rank falls between them.
  expectCells(rank[10], Value::parse(R"({"mix":11,"max":20,"reward":100000})"), "rank 11");
  expectCells(rank[11], Value::parse(R"({"mix":21,"max":50,"reward":50000})"), "rank 12");
  EXPECT_EQ(vxtest::loadTableFile("goldstageexchange").size(), 5u);

  auto jade = vxtest::loadTableFile("feicuistagereward");
  ASSERT_EQ(jade.size(), 10u);
  for (const auto& row : jade) {
    // Row 3 must read 通关第30层: the text is derived from the id, ten floors for each reward.
    EXPECT_EQ(json::toText(json::member(row, "needs")),
              "通关第" + std::to_string(10 * json::getInt(row, "id")) + "层");
  }
  expectCells(vxtest::loadTableFile("feicuistage")[4], Value::parse(R"({"needs":29,
      "background":12,"maxtime":180,"monsters":"215#215#815#815#204017","reward":25000,
      "sound":"bgm_02_battle_03"})"),
              "jade floor 5");
  for (const auto& row : vxtest::loadTableFile("equipdrop")) {
    for (int n = 1; n <= 14; ++n) {
      // The same fourteen ids in every row: 8, 17, 26 and so on up to 8 + 9 * 13 = 125.
      EXPECT_EQ(json::getInt(row, "id" + std::to_string(n)), 8 + 9 * (n - 1));
    }
  }
  for (const auto& row : vxtest::loadTableFile("equipstage")) {
    // the equipment behind a leading "2" in the award and a leading "1" in the drop list
    std::string award = json::toText(json::member(row, "iawardid"));
    // From "2110031#2112200" this takes 110031, the six digits behind the leading 2. The award is
    // then rebuilt from it, and the drop list has to begin with 1110031.
    std::string equip = award.substr(1, 6);
    EXPECT_EQ(award, "2" + equip + "#2112200");
    EXPECT_EQ(json::toText(json::member(row, "dropshow")).substr(0, 7), "1" + equip);
  }
  expectCells(vxtest::loadTableFile("equipstage")[0], Value::parse(R"({"monsters":604009,
      "iawardid":"2110031#2112200","dropshow":"1110031#2210#2242","background":1})"),
              "equipment stage 1");
}

TEST(BattleTables, GrowthTablesTheDesignersFixed) {
  auto ranks = vxtest::loadTableFile("QiJingBaMaiRankUp");
  ASSERT_GE(ranks.size(), 5u);
  Value rank4 = ranks[3], rank5 = ranks[4];
  for (const char* c : {"need1", "need2", "need3", "need4", "addhp", "addat", "addmdf"}) {
    // Rows 4 and 5 agree in these columns on purpose, so the repetition is not to be smoothed out
    // when the table is edited.
    EXPECT_EQ(json::member(rank4, c), json::member(rank5, c))
        << "meridian 1 rank 5 repeats rank 4 in " << c;
  }
  // A price in the currency of type 6, the jade, with 0 where an item cost would have its id.
  EXPECT_EQ(json::toText(json::member(ranks[0], "need4")), "6#0#100000");
  auto gems = vxtest::loadTableFile("godbeaststone");
  const double attack[] = {0.8, 1.5, 2.4, 3.2};
  const int needrank[] = {1, 1, 2, 2};
  for (int i = 0; i < 4; ++i) {
    // The gems 10001 to 10004 are looked up by id, so their place in the table does not matter.
    auto gem = rowWhere(gems, "id", 10001 + i);
    // Fractions such as 0.8 have no exact binary form, so the comparison allows for a tiny
    // rounding difference.
    EXPECT_DOUBLE_EQ(json::getNumber(gem, "physicalattack"), attack[i]);
    EXPECT_EQ(json::getInt(gem, "needrank"), needrank[i]);
  }
  auto combination = vxtest::loadTableFile("connected");
  for (int level = 1; level <= 3; ++level) {
    // The first three rows are the levels of one hero pair. crit and suckblood rise together as 2
    // + 2 * level, giving 4, 6 and 8, while hp stays 0.
    expectCells(combination[level - 1],
                Value{{"hero1", 9},
                      {"hero2", 28},
                      {"level", level},
                      {"crit", 2 + 2 * level},
                      {"suckblood", 2 + 2 * level},
                      {"hp", 0}},
                "combination 1");
  }
  EXPECT_EQ(vxtest::loadTableFile("QiJingBaMaiLevelUp").size(), 8u);
  EXPECT_EQ(vxtest::loadTableFile("Yokes").size(), 5u);
}

TEST(BattleTables, HeaderlessAndNameTablesReadAsStored) {
  auto tips = vxtest::loadTableFile("Tips");
  ASSERT_EQ(tips.size(), 7u);
  for (const auto& row : tips) {
    // This table has no header of its own, so the values of one data row ended up as the column
    // names. The cells are therefore reached by odd keys such as "2.0" and "180000.0".
    EXPECT_EQ(json::getNumber(row, "2.0"), 1) << "kind 1 as a number or as its text";
    EXPECT_EQ(json::toText(json::member(row, "180000.0")).rfind("<color=#fff843>", 0), 0u);
  }
  auto templates = vxtest::loadTableFile("gonggao");
  ASSERT_FALSE(templates.empty());
  // The first row went into the keys, which carry 1001, so row 0 is template 1002 and row 1 is
  // 1003.
  EXPECT_EQ(json::getInt(templates[0], "1001.0"), 1002);
  EXPECT_EQ(json::toText(json::member(templates[1], "自由联盟")).find("<color"), std::string::npos)
      << "template 1003 has no colour runs";
  auto levels = vxtest::loadTableFile("gongnengkaiqi");
  ASSERT_GE(levels.size(), 10u);
  // How many functions a level opens: level 3 opens two, level 6 one and level 10 three.
  const int opened[] = {0, 2, 0, 0, 1, 0, 0, 0, 3, 0};  // levels 2 to 11
  for (int i = 0; i < 10; ++i) {
    // Level 1 was the row lost to the keys, so index 0 is level 2.
    EXPECT_EQ(json::getInt(levels[i], "1.0"), i + 2);
    // One cell of the row is the level itself, and the rest are the functions it opens, hence the
    // minus 1.
    EXPECT_EQ(static_cast<int>(levels[i].size()) - 1, opened[i]) << "level " << i + 2;
  }
  // The eight names of the lost first row survive only as keys, so each must key some row.
  std::set<std::string> keys;
  for (const auto& row : levels) {
    // A row stores only the cells it fills, so the full set of names appears only when the keys of
    // all the rows are put together.
    for (const auto& [key, cell] : row.items()) keys.insert(key);
  }
  // The level key and the eight names, compared as a whole: a lost name fails, and so does an
  // additional one.
  EXPECT_EQ(keys, (std::set<std::string>{"1.0", "仓库", "江湖路人间", "装备", "任务", "帮助",
                                         "聊天", "充值", "vip"}));
  auto names = vxtest::loadTableFile("systemName");
  ASSERT_EQ(names.size(), 46u);
  // The trailing spaces belong to the stored name and differ in number from row to row, so
  // trimming the table would fail here.
  EXPECT_EQ(json::toText(json::member(rowWhere(names, "id", 2), "systemName")), "精英副本  ");
  EXPECT_EQ(json::toText(json::member(rowWhere(names, "id", 15), "systemName")), "钻石换翡翠 ");
  EXPECT_EQ(json::toText(json::member(rowWhere(names, "id", 23), "systemName")), "日常任务  ");
  EXPECT_FALSE(json::has(rowWhere(names, "id", 44), "functionid"));
  // The default of -1 tells a stored 0 from an absent cell, and both occur: system 44 has no
  // functionid, system 8 has 0.
  EXPECT_EQ(json::getInt(rowWhere(names, "id", 8), "functionid", -1), 0);
  // Id 58 in a table of 46 rows shows that the ids have gaps, so these rows have to be found by id
  // and not by index.
  EXPECT_EQ(json::getInt(rowWhere(names, "id", 58), "functionid"), 79);

  auto lineups = vxtest::loadTableFile("tuijian");
  ASSERT_EQ(lineups.size(), 6u);
  EXPECT_EQ(json::toText(json::member(lineups[0], "heroid")), "6,9,28,12,32");
  EXPECT_EQ(json::toText(json::member(lineups[5], "name")), "压制流");
  for (const auto& row : lineups) {
    std::string ids = json::toText(json::member(row, "heroid"));
    // Four commas mean five heroes in a line-up, as in "6,9,28,12,32".
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ','), 4) << ids;
  }
}
