// Checks over the shipped hero, monster, item, equipment, unlock and player tables: key columns,
// positional tables without gaps, the fixed rows, the complete tables and the ids the tables name
// in one another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "tests/support/TableCheck.h"

namespace json = engine::json;
using json::Value;
using vxtest::expectReferences;
using vxtest::expectRowNumberIsId;
using vxtest::keyTexts;
using vxtest::loadTableFile;

namespace {

// The heroes that fight with a combat script of their own.
const std::vector<int> kScriptedHeroes = {
    1,  3,  4,  5,  6,  7,  8,  9,  12, 13, 15, 17, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31,
    32, 34, 35, 36, 37, 39, 40, 41, 42, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
// Hero ids run from 1 to this number without a gap. HeroFoundationList must have exactly this many
// rows, while HeroSkillList may be longer, so the loops over heroes use this constant and not a
// table's size.
constexpr int kHeroCount = 57;

// Rows of a table by the key text of a column ("2", never "2.0"); the last row of a key wins.
std::map<std::string, Value> rowsBy(const Value& rows, std::string_view column) {
  // The map sorts its keys as text, so "10" comes before "2"; callers look rows up by key and
  // don't rely on numeric order. Looking up a missing key with [] adds an empty Value instead of
  // throwing, so a missing row shows up in the comparison that follows.
  std::map<std::string, Value> byKey;
  for (const auto& row : rows) byKey[json::toText(json::member(row, column))] = row;
  return byKey;
}

// Turns an id into the text form rowsBy uses for its keys. Both sides have to write a number
// alike: key(1000 + 1) must give "1001" to find the row stored under that text. The double
// parameter takes int ids as well as numbers read from a cell.
std::string key(double n) {
  return json::numberText(n);
}

// Guards the cross-table checks of the last test, so that a table outside the shipped set skips
// its block instead of failing it.
bool heroItemShipped(std::string_view table) {
  return vxtest::shippedTables().count(std::string(table));
}

// Returns the table's raw text, for what a parsed row can't show, such as a name written twice. A
// file that can't be opened gives an empty string, not an error, so a caller has to check that it
// found the rows it expected.
std::string fileText(std::string_view table) {
  std::ifstream in(std::filesystem::path(vxtest::staticDataDir()) / (std::string(table) + ".json"));
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

}  // namespace

TEST(HeroItemTables, FirstCellIsTheKeyColumn) {
  // Names are compared with their exact case: HeroSkins writes "heroId" where the other hero
  // tables write "heroid".
  const std::pair<const char*, const char*> keys[] = {
      {"HeroFoundationList", "heroid"},  {"HeroSkillList", "heroid"},
      {"HeroExpList", "level"},          {"HeroGrowupList", "stargrowid"},
      {"HeroStarupList", "id"},          {"HeroAdvancedList", "heroid"},
      {"HeroAdvancePlusList", "heroid"}, {"HeroSkins", "heroId"},
      {"MonsterList", "monsterid"},      {"Introduction", "id"},
      {"ItemInfoList", "itemid"},        {"ItemEquipList", "itemid"},
      {"ItemEquipUp", "itemlevel"},      {"ItemEquipAdvance", "stage"},
      {"ItemEquipPlus", "quality"},      {"ItemEquipSmelt", "id"},
      {"ItemComposeList", "id"},         {"ItemEquipComposeList", "id"},
      {"FunctionInfoList", "id"},        {"PlayerInfoList", "id"},
      {"PlayerIconList", "id"},
  };
  for (const auto& [table, column] : keys) {
    auto rows = loadTableFile(table);
    EXPECT_FALSE(rows.empty()) << table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The assertion comes first because an empty row has no first member to read. When it fails
      // it ends the whole test, so the tables after this one are not checked in that run.
      ASSERT_TRUE(rows[i].is_object() && !rows[i].empty()) << table << " row " << i + 1;
      // This relies on Value keeping members in file order. In name order, "angerrecover" would
      // come before "heroid" in HeroFoundationList and the check would fail on good data.
      EXPECT_EQ(rows[i].begin().key(), column) << table << " row " << i + 1;
    }
    vxtest::expectColumnPresent(table, column);
  }
}

TEST(HeroItemTables, PositionalTablesHaveNoGaps) {
  // Other tests read several of these tables by position, such as exp[21] for level 22 or up[9]
  // for item level 10. A gap or a swapped row would make them compare the wrong row.
  expectRowNumberIsId("HeroFoundationList", "heroid");
  expectRowNumberIsId("FunctionInfoList", "id");
  expectRowNumberIsId("ItemEquipUp", "itemlevel");
  expectRowNumberIsId("PlayerInfoList", "id");
  expectRowNumberIsId("HeroExpList", "level");
  expectRowNumberIsId("HeroGrowupList", "stargrowid");
  expectRowNumberIsId("ItemComposeList", "id");
  expectRowNumberIsId("ItemEquipComposeList", "id");
  // HeroSkillList: the playable heroes first, row N for hero N, the monster models after them.
  auto skills = loadTableFile("HeroSkillList");
  // Stops before the loop below can index past the end of a short table.
  ASSERT_GE(skills.size(), static_cast<std::size_t>(kHeroCount));
  for (int h = 1; h <= kHeroCount; ++h) EXPECT_EQ(json::getInt(skills[h - 1], "heroid"), h);
  // Exact for heroes but only a lower bound for functions: adding a hero means changing
  // kHeroCount, while new function rows may be appended freely.
  EXPECT_EQ(loadTableFile("HeroFoundationList").size(), static_cast<std::size_t>(kHeroCount));
  EXPECT_GE(loadTableFile("FunctionInfoList").size(), 83u);
}

TEST(HeroItemTables, EveryHeroHasItsSkillsGrowthStarUpAndAdvanceRows) {
  // Tables with one row wanted per hero become maps, while the growth and advance tables stay in
  // file order because the order of their rows is part of what is checked.
  auto skills = rowsBy(loadTableFile("HeroSkillList"), "heroid");
  auto starup = rowsBy(loadTableFile("HeroStarupList"), "id");
  auto growth = loadTableFile("HeroGrowupList");
  auto advanced = loadTableFile("HeroAdvancedList");
  auto plus = loadTableFile("HeroAdvancePlusList");
  // The order matters: a slot's position here is the offset s in the skill id formula below.
  const char* slots[] = {"talent", "skillid", "skillid0", "skillid1", "skillid2", "skillid3"};
  for (int h = 1; h <= kHeroCount; ++h) {
    SCOPED_TRACE("hero " + std::to_string(h));
    const Value& skill = skills[key(h)];
    // An active skill slot (skillid1..3) may be empty (0): the hero has no skill there.
    for (int s = 0; s < 6; ++s) {
      const int id = json::getInt(skill, slots[s]);
      // Only the slots from index 3 on may be 0. A 0 in talent, skillid or skillid0 goes on to the
      // comparison and fails.
      if (s >= 3 && id == 0) continue;
      // Each hero owns a block of six consecutive skill ids. Hero 1 has 1 to 6; hero 3 starts at 6
      // * 3 - 5 = 13, so talent is 13, skillid 14, skillid0 15 and the active slots 16 to 18. An
      // empty slot leaves its number unused and does not shift the later ones.
      EXPECT_EQ(id, 6 * h - 5 + s) << slots[s];
    }
    // Hero h needs item 1000 + h, for example 1057 for hero 57. GivenItemAndEquipmentRows checks
    // the item rows with these same ids.
    EXPECT_EQ(json::getInt(starup[key(h)], "propsneed"), 1000 + h);
    // A hero's growth rows stand together in star order 1..6; advance rows likewise.
    std::vector<int> stars, steps, levels;
    // Each pass scans the whole table and collects this hero's values in file order, so a missing,
    // repeated or misplaced row changes the list that is compared below.
    for (const auto& row : growth)
      if (json::getInt(row, "heroid") == h) stars.push_back(json::getInt(row, "star"));
    for (const auto& row : advanced)
      if (json::getInt(row, "heroid") == h) steps.push_back(json::getInt(row, "rank"));
    for (const auto& row : plus)
      if (json::getInt(row, "heroid") == h) levels.push_back(json::getInt(row, "advanceid"));
    EXPECT_EQ(stars, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The number of ranks is not fixed per hero, so an empty list has to be refused here; the loop
    // after it would otherwise check nothing and pass.
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], static_cast<int>(i + 1));
    // The two advance tables must reach the same rank for a hero: with eleven rows in
    // HeroAdvancedList, HeroAdvancePlusList needs advanceid 1 to 11.
    EXPECT_EQ(levels.size(), steps.size());
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], static_cast<int>(i + 1));
  }
  // Checked in one direction only: a hero on the list must have unlock 1, but an unlocked hero
  // that is not on the list goes unnoticed here. Hero 2 is not on it and has unlock 0 in
  // GivenHeroRows.
  for (int h : kScriptedHeroes)
    EXPECT_EQ(json::getInt(rowsBy(loadTableFile("HeroFoundationList"), "heroid")[key(h)], "unlock"),
              1)
        << h;
}

TEST(HeroItemTables, GivenHeroRows) {
  auto heroes = loadTableFile("HeroFoundationList");
  // Index 0 is hero 1 because the table is positional, as PositionalTablesHaveNoGaps checks.
  const Value& h1 = heroes[0];
  EXPECT_EQ(json::getInt(h1, "rank"), 4);
  EXPECT_EQ(json::getInt(h1, "unlock"), 1);
  EXPECT_EQ(json::getInt(h1, "position"), 2);
  EXPECT_DOUBLE_EQ(json::getNumber(h1, "scale"), 0.58);
  EXPECT_EQ(json::getString(h1, "attackprocess"), "#01201222");
  EXPECT_EQ(json::getInt(h1, "powermax"), 1500);
  const std::pair<const char*, int> attrs[] = {
      {"hp", 1200},        {"physicalattack", 60}, {"physicaldefence", 30}, {"manaattack", 60},
      {"manadefence", 30}, {"hit", 100},           {"crittimes", 150},      {"crit", 0},
      {"angerrecover", 0}};
  for (const auto& [column, value] : attrs) EXPECT_EQ(json::getInt(h1, column), value) << column;
  const Value& h2 = heroes[1];
  EXPECT_EQ(json::getInt(h2, "rank"), 2);
  EXPECT_EQ(json::getInt(h2, "unlock"), 0);
  EXPECT_EQ(json::getInt(h2, "position"), 1);
  EXPECT_EQ(json::getString(h2, "attackprocess"), "#01020120");
  EXPECT_EQ(json::getInt(h2, "powermax"), 1200);
  // Every hero row writes `angerrecover` twice, as the designers' rows do.
  std::istringstream lines(fileText("HeroFoundationList"));
  // The rows are scanned as text because looking up a name in a parsed row gives one value and
  // can't tell whether it was written twice. This needs each hero row to stand on a line of its
  // own.
  std::string line;
  int rows = 0;
  while (std::getline(lines, line)) {
    // Lines that hold no row, such as the enclosing brackets, are passed over and not counted.
    if (line.find("\"heroid\"") == std::string::npos) continue;
    ++rows;
    auto first = line.find("\"angerrecover\"");
    ASSERT_NE(first, std::string::npos);
    // The search starts one character after the first hit, since starting at the hit would find
    // the same one again. The message shows only the start of the line to keep a failure readable.
    EXPECT_NE(line.find("\"angerrecover\"", first + 1), std::string::npos) << line.substr(0, 20);
  }
  // Also catches a file that could not be read or that puts several rows on one line, where the
  // loop would have checked too little.
  EXPECT_EQ(rows, kHeroCount);
}

TEST(HeroItemTables, GivenProgressionRows) {
  auto exp = loadTableFile("HeroExpList");
  for (int level = 1; level <= 22; ++level) {
    // Levels 1 to 10 need 500, 11 to 14 need 600 and 15 needs 1000. The -1 marks levels 16 to 22
    // as not checked in this loop; level 22 is compared on its own afterwards.
    int expect = level <= 10 ? 500 : level <= 14 ? 600 : level == 15 ? 1000 : -1;
    if (expect > 0) {
      EXPECT_EQ(json::getInt(exp[level - 1], "lordexperience"), expect) << level;
    }
  }
  EXPECT_EQ(json::getInt(exp[21], "lordexperience"), 4000);
  EXPECT_EQ(json::getInt(exp[21], "heroexperience"), 32000);

  auto growth = loadTableFile("HeroGrowupList");
  // Each star multiplies the hp growth by 1.5 (66, 99, 148.5) and the attack growth by 1.4 (5.44,
  // 7.616, 10.6624). The fractions are why these use the double comparison, which allows for
  // rounding in the last digits.
  const double hp[] = {66, 99, 148.5, 222.75, 334.125};
  const double attack[] = {5.44, 7.616, 10.6624};
  const int cost[] = {10000, 50000, 100000, 500000, 1000000};
  for (int s = 0; s < 5; ++s) {
    EXPECT_DOUBLE_EQ(json::getNumber(growth[s], "hpgrow"), hp[s]);
    EXPECT_EQ(json::getInt(growth[s], "cost"), cost[s]);
    if (s < 3) {
      EXPECT_DOUBLE_EQ(json::getNumber(growth[s], "physicalattackgrow"), attack[s]);
    }
  }
  EXPECT_DOUBLE_EQ(json::getNumber(growth[0], "atpoint"), 6.8);
  // The column has to be absent from the second row; a column written as 0 would fail.
  EXPECT_FALSE(json::has(growth[1], "hppoint"));

  auto starup = loadTableFile("HeroStarupList");
  EXPECT_EQ(starup[0]["starcount4"], "100");  // a numeric text in the designers' row
  EXPECT_EQ(json::getInt(starup[0], "goldcost3star"), 200000);
  EXPECT_EQ(json::getInt(starup[3], "goldcost6star"), 80000000);
  EXPECT_EQ(json::getInt(starup[1], "starcount2"), 80);
  // Compares the cell itself with text, whereas the same column of the row before is read as a
  // number through getInt.
  EXPECT_EQ(starup[2]["starcount2"], "80");

  auto advanced = loadTableFile("HeroAdvancedList");
  // The first eleven rows, in file order. Neighbouring ranks may share a level, as 40, 45 and 50
  // do, so the level alone doesn't identify a rank.
  const int needLevel[] = {5, 22, 28, 30, 35, 40, 40, 45, 45, 50, 50};
  for (int r = 0; r < 11; ++r) {
    EXPECT_EQ(json::getInt(advanced[r], "needlevel"), needLevel[r]);
    EXPECT_EQ(json::getInt(advanced[r], "itemid1"), 2251);
  }
  EXPECT_EQ(json::getInt(advanced[0], "itemid1count"), 100);
  EXPECT_EQ(json::getInt(advanced[10], "itemid1count"), 4400);
  EXPECT_EQ(json::getInt(advanced[0], "feicuicost"), 30000);
  EXPECT_EQ(json::getInt(advanced[10], "feicuicost"), 2000000);

  auto plus = loadTableFile("HeroAdvancePlusList");
  // One line per row and one entry per name in columns, so the two orders must stay in step:
  // bonus[0][1] is the physicalattack of the second row, 272. The first row gives no bonus, hence
  // plus[a + 1].
  const int bonus[3][5] = {
      {4800, 272, 74, 180, 57}, {6720, 380, 104, 252, 80}, {9600, 544, 148, 360, 115}};
  const char* columns[] = {"hp", "physicalattack", "physicaldefence", "manaattack", "manadefence"};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(json::getInt(plus[0], columns[c]), 0);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(json::getInt(plus[a + 1], columns[c]), bonus[a][c]);
  }
}

TEST(HeroItemTables, CompleteTablesStandAsGiven) {
  auto skins = loadTableFile("HeroSkins");
  // The exact size is part of the check, here and for the other tables of this test: adding a row
  // means extending the expectations. Both skins belong to hero 9, so heroId is not unique in this
  // table.
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(json::getInt(skins[0], "heroId"), 9);
  EXPECT_EQ(json::getInt(skins[0], "price"), 2500);
  EXPECT_EQ(json::getInt(skins[1], "heroId"), 9);
  EXPECT_EQ(json::getInt(skins[1], "price"), 2000);

  auto advance = loadTableFile("ItemEquipAdvance");
  ASSERT_EQ(advance.size(), 5u);
  const int gold[] = {20000, 50000, 200000, 300000, 500000};
  const int success[] = {100, 100, 100, 80, 50};
  const int num[] = {4, 10, 20, 40, 60};
  // Amounts depend on the stage and materials on the quality. Stage 4 with quality 4 gives num4 =
  // 40 of consumables4 = 2215, and every other quality at that stage also takes 40.
  const int materials[] = {2210, 2210, 2210, 2215, 2220, 2225};
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(json::getInt(advance[s], "stage"), s + 1);
    EXPECT_EQ(json::getInt(advance[s], "goldprice"), gold[s]);
    EXPECT_EQ(json::getInt(advance[s], "success"), success[s]);
    for (int q = 1; q <= 6; ++q) {
      EXPECT_EQ(json::getInt(advance[s], "num" + std::to_string(q)), num[s]);
      EXPECT_EQ(json::getInt(advance[s], "consumables" + std::to_string(q)), materials[q - 1]);
    }
  }
  EXPECT_EQ(json::getInt(advance[4], "percent6"), 220);
  EXPECT_EQ(json::getInt(advance[3], "itemnum"), 20);

  auto plus = loadTableFile("ItemEquipPlus");
  auto smelt = loadTableFile("ItemEquipSmelt");
  ASSERT_EQ(plus.size(), 6u);
  ASSERT_EQ(smelt.size(), 6u);
  const int points[] = {1, 5, 40, 320, 2400, 20000};
  for (int q = 1; q <= 6; ++q) {
    const Value& p = plus[q - 1];
    EXPECT_EQ(json::getInt(p, "quality"), q);
    // Quality 1 to 6 maps to items 2240 to 2245, the range ItemsTheTablesNameExist looks for in
    // the item table.
    EXPECT_EQ(json::getInt(p, "needitem"), 2239 + q);
    EXPECT_EQ(json::getInt(p, "neednum"), 10);
    EXPECT_EQ(json::getInt(p, "basegold"), 12000);
    EXPECT_EQ(json::getInt(p, "baseingot"), 1000);
    const Value& m = smelt[q - 1];
    EXPECT_EQ(json::getInt(m, "id"), q);
    EXPECT_EQ(json::getInt(m, "rank"), q);
    EXPECT_EQ(json::getInt(m, "getpoint"), points[q - 1]);
    EXPECT_EQ(json::getInt(m, "getitem"), 2301);
    // The fallback of -1 keeps a missing column from passing as the expected 0. The other
    // comparisons with 0 that pass -1 do so for the same reason.
    EXPECT_EQ(json::getInt(m, "num", -1), 0);
  }

  auto icons = loadTableFile("PlayerIconList");
  // These are the ids of kScriptedHeroes without 26 and 42. Each icon repeats its id in resource
  // and condition, and the rows must stand in this order.
  const std::vector<int> ids = {1,  3,  4,  5,  6,  7,  8,  9,  12, 13, 15, 17, 20, 21, 22,
                                24, 25, 27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 39, 40, 41,
                                44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
  ASSERT_EQ(icons.size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const Value& icon = icons[i];
    EXPECT_EQ(json::getInt(icon, "id"), ids[i]);
    EXPECT_EQ(json::getInt(icon, "typeA"), 2);
    EXPECT_EQ(json::getInt(icon, "resource"), ids[i]);
    EXPECT_EQ(json::getInt(icon, "typeB"), 3);
    EXPECT_EQ(json::getInt(icon, "condition"), ids[i]);
    EXPECT_EQ(json::getString(icon, "word"), "");
  }
}

TEST(HeroItemTables, GivenMonsterAndCatalogueRows) {
  auto monsters = loadTableFile("MonsterList");
  const int hp[] = {22, 37, 54};
  const int attackBreak[] = {100, 98, 96};
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(json::getInt(monsters[m], "monsterid"), m + 1);
    // 302 lies above the playable hero ids: it is one of the models 301 to 322 that
    // HeroAndMonsterIdsResolve looks for in HeroSkillList.
    EXPECT_EQ(json::getInt(monsters[m], "heroid"), 302);
    EXPECT_EQ(json::getInt(monsters[m], "level"), m + 1);
    EXPECT_EQ(json::getInt(monsters[m], "hp"), hp[m]);
    EXPECT_EQ(json::getInt(monsters[m], "attackbreak"), attackBreak[m]);
    EXPECT_EQ(json::getInt(monsters[m], "powermax"), 1200);
    EXPECT_EQ(json::getString(monsters[m], "attackprocess"), "#0");
    EXPECT_EQ(json::getString(monsters[m], "skilllevel"), "1#1#1#1#1#1");
  }
  EXPECT_EQ(json::getInt(monsters[0], "physicalattack"), 8);
  EXPECT_EQ(json::getInt(monsters[0], "crit"), 5);
  EXPECT_FALSE(json::has(monsters[0], "hprecover"));

  auto intro = rowsBy(loadTableFile("Introduction"), "id");
  EXPECT_EQ(json::getString(intro["1"], "skillid"), "1#3#4#5#6");
  EXPECT_EQ(json::getString(intro["3"], "skillid"), "13#15#16#17#18");
  const double hero3[] = {5.8, 7.5, 5.4, 1, 4.8};
  const char* points[] = {"hppoint", "atpoint", "dfpoint", "matpoint", "mdfpoint"};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(json::getNumber(intro["3"], points[i]), hero3[i]);
  EXPECT_EQ(json::getInt(intro["1"], "mode1class"), 1);
  EXPECT_EQ(json::getInt(intro["3"], "mode1class"), 2);
  EXPECT_EQ(json::getInt(intro["1"], "mode3class"), 3);
  EXPECT_EQ(json::getInt(intro["3"], "mode3class"), 3);
  // Sort mode 3 groups by quality tier: 1 red (quality 6) down to 5 green (quality 2).
  auto heroes = rowsBy(loadTableFile("HeroFoundationList"), "heroid");
  for (const auto& [id, row] : intro) {
    // Hero 1 has rank 4, so its group is 7 - 4 = 3, as checked above. A change to a hero's rank
    // therefore needs a change to its Introduction row too.
    EXPECT_EQ(json::getInt(row, "mode3class"), 7 - json::getInt(heroes[id], "rank")) << id;
    for (const char* mode : {"mode1class", "mode2class"}) {
      EXPECT_GE(json::getInt(row, mode), 1) << id;
      EXPECT_LE(json::getInt(row, mode), 3) << id;
    }
  }
  // Each catalogue entry lists the talent, super and active skills of its hero's skill row; an
  // empty slot is left out.
  auto skills = rowsBy(loadTableFile("HeroSkillList"), "heroid");
  for (const auto& [id, row] : intro) {
    const Value& s = skills[id];
    std::string expect;
    // The slot skillid is not in this list, which is why hero 1 shows "1#3#4#5#6" without 2, and
    // hero 3 skips 14.
    for (const char* slot : {"talent", "skillid0", "skillid1", "skillid2", "skillid3"}) {
      if (json::getInt(s, slot) == 0) continue;
      // The separator goes before every part but the first one kept, so leaving out an empty slot
      // never produces a leading, trailing or doubled "#".
      expect += (expect.empty() ? "" : "#") + json::toText(json::member(s, slot));
    }
    EXPECT_EQ(json::getString(row, "skillid"), expect) << "hero " << id;
  }
}

TEST(HeroItemTables, GivenItemAndEquipmentRows) {
  auto items = rowsBy(loadTableFile("ItemInfoList"), "itemid");
  auto heroes = rowsBy(loadTableFile("HeroFoundationList"), "heroid");
  for (int h = 1; h <= kHeroCount; ++h) {
    // Item 1000 + h belongs to hero h and repeats the hero's name behind a fixed prefix, along
    // with its rank. Renaming a hero or changing its rank means editing the item row as well.
    const Value& shard = items[key(1000 + h)];
    EXPECT_EQ(json::getString(shard, "name"), "灵石." + json::getString(heroes[key(h)], "name"));
    EXPECT_EQ(json::getInt(shard, "resourceid"), h);
    EXPECT_EQ(json::getInt(shard, "type"), 2);
    EXPECT_EQ(json::getInt(shard, "rank"), json::getInt(heroes[key(h)], "rank"));
  }
  const Value& shard1 = items["1001"];
  EXPECT_EQ(json::getInt(shard1, "price"), 50);
  EXPECT_EQ(json::getInt(shard1, "ceiling"), 99999);
  EXPECT_EQ(json::getInt(shard1, "instancingid1"), 18);
  EXPECT_EQ(json::getInt(shard1, "instancingid3"), 47);

  auto equips = loadTableFile("ItemEquipList");
  // Pairs of itemid and advancetopvalue for the first three rows; the rank is taken from the
  // position.
  const std::pair<int, int> given[] = {{110011, 0}, {110021, 0}, {110031, 5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(json::getInt(equips[i], "itemid"), given[i].first);
    EXPECT_EQ(json::getInt(equips[i], "rank"), i + 1);
    EXPECT_EQ(json::getInt(equips[i], "herotype"), 1);
    EXPECT_EQ(json::getInt(equips[i], "refinevalue", -1), 0);
    EXPECT_EQ(json::getInt(equips[i], "advancetopvalue", -1), given[i].second);
  }
  EXPECT_EQ(json::getString(equips[0], "physicalattack"), "18#24");
  EXPECT_EQ(json::getString(equips[0], "angerrecover"), "10#20");
  EXPECT_EQ(json::getString(equips[2], "physicalattack"), "31#42");
  EXPECT_EQ(json::getString(equips[2], "behealed"), "8#16");
  EXPECT_EQ(json::getInt(equips[2], "hp", -1), 0);
  // Every equipment kind is an item of kind 3 with the same quality.
  for (const auto& equip : equips) {
    // An equipment id with no item row gets an empty Value here, which then fails the comparison
    // with type 3.
    const Value& item = items[json::toText(equip["itemid"])];
    EXPECT_EQ(json::getInt(item, "type"), 3) << equip["itemid"];
    EXPECT_EQ(json::getInt(item, "rank"), json::getInt(equip, "rank")) << equip["itemid"];
  }

  auto up = loadTableFile("ItemEquipUp");
  // One value per quality column, consume1 to consume6, for the rows of item level 1 and 10.
  const int level1[] = {115, 396, 660, 1650, 6630, 10986};
  const int level10[] = {385, 1296, 2160, 5400, 14880, 29136};
  for (int q = 1; q <= 6; ++q) {
    EXPECT_EQ(json::getInt(up[0], "consume" + std::to_string(q)), level1[q - 1]);
    EXPECT_EQ(json::getInt(up[9], "consume" + std::to_string(q)), level10[q - 1]);
  }

  auto compose = loadTableFile("ItemComposeList");
  EXPECT_EQ(json::getInt(compose[0], "itemid"), 3110021);
  EXPECT_EQ(json::getInt(compose[0], "need1"), 1110021);
  EXPECT_EQ(json::getInt(compose[0], "num1"), 10);
  EXPECT_EQ(json::getInt(compose[0], "needgold"), 1000);
  EXPECT_EQ(json::getInt(compose[4], "itemid"), 3110061);
  EXPECT_EQ(json::getInt(compose[4], "num1"), 500);
  EXPECT_EQ(json::getInt(compose[4], "needlv"), 70);
  auto equipCompose = loadTableFile("ItemEquipComposeList");
  const int needLv[] = {10, 20, 40, 60, 10};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(json::getInt(equipCompose[r], "needlv"), needLv[r]);
  EXPECT_EQ(json::getInt(equipCompose[4], "itemid"), 3120021);
  EXPECT_EQ(json::getInt(equipCompose[4], "need1"), 1120021);
}

TEST(HeroItemTables, GivenUnlockAndPlayerRows) {
  auto functions = loadTableFile("FunctionInfoList");
  for (int id = 1; id <= 6; ++id) {
    const Value& row = functions[id - 1];
    EXPECT_EQ(json::getInt(row, "unlocktype"), 1);
    EXPECT_EQ(json::getInt(row, "unlockparam", -1), 0);
    // A single space, not an empty text: the check at the end of this test refuses an empty tip in
    // every row.
    EXPECT_EQ(json::getString(row, "tip"), " ");
    EXPECT_FALSE(json::has(row, "description"));
  }
  EXPECT_EQ(json::getString(functions[0], "functinname"), "角色");
  EXPECT_EQ(json::getString(functions[5], "functinname"), "活动");
  const Value& seven = functions[6];
  EXPECT_EQ(json::getString(seven, "functinname"), "江湖路");
  EXPECT_EQ(json::getInt(seven, "buildingid"), 1);
  // The level stands twice, in unlockparam and inside the tip text, so changing it means changing
  // both. The same holds for the 6 of the next row, which its tip names as stage 1-6.
  EXPECT_EQ(json::getInt(seven, "unlockparam"), 13);
  EXPECT_EQ(json::getString(seven, "pos"), "1007#570");
  EXPECT_EQ(json::getString(seven, "tip"), "玩家等级达到13解锁江湖路");
  const Value& eight = functions[7];
  EXPECT_EQ(json::getInt(eight, "goid"), 18);
  EXPECT_EQ(json::getInt(eight, "unlocktype"), 2);
  EXPECT_EQ(json::getInt(eight, "unlockparam"), 6);
  EXPECT_EQ(json::getString(eight, "description"), "在这里招募英雄。获取装备。");
  EXPECT_EQ(json::getString(eight, "tip"), "通关历练关卡1-6解锁藏宝阁");
  // A closed function always has something to say.
  for (const auto& row : functions) EXPECT_FALSE(json::getString(row, "tip").empty()) << row["id"];

  auto players = loadTableFile("PlayerInfoList");
  ASSERT_GE(players.size(), 21u);
  for (int level = 1; level <= 21; ++level) {
    const Value& row = players[level - 1];
    EXPECT_EQ(json::getInt(row, "level"), level);
    EXPECT_EQ(json::getInt(row, "maxphysical"), 49 + level);
    // The cap stays at 10 up to level 10 and then follows the level, so 10 gives 10, 11 gives 11
    // and 21 gives 21. maxphysical simply grows by one per level, from 50 to 70.
    EXPECT_EQ(json::getInt(row, "maxlevel"), level <= 10 ? 10 : level);
  }
}

TEST(HeroItemTables, ItemsTheTablesNameExist) {
  const std::pair<const char*, const char*> refs[] = {
      {"HeroStarupList", "propsneed"},      {"HeroStarupList", "evolutionneed"},
      {"HeroStarupList", "transformation"}, {"HeroAdvancedList", "itemid1"},
      {"ItemEquipList", "itemid"},          {"ItemEquipUp", "need"},
      {"ItemEquipPlus", "needitem"},        {"ItemEquipSmelt", "getitem"},
      {"ItemComposeList", "itemid"},        {"ItemComposeList", "need1"},
      {"ItemEquipComposeList", "itemid"},   {"ItemEquipComposeList", "need1"},
  };
  for (const auto& [table, column] : refs) expectReferences(table, column, "ItemInfoList");
  for (int q = 1; q <= 6; ++q)
    expectReferences("ItemEquipAdvance", "consumables" + std::to_string(q), "ItemInfoList");
  // Products and fragments are named after the equipment they make.
  auto equips = keyTexts("ItemEquipList");
  for (const char* table : {"ItemComposeList", "ItemEquipComposeList"}) {
    for (const auto& row : loadTableFile(table)) {
      auto product = json::getInt(row, "itemid");
      // Product 3110021 minus 3000000 is 110021, which must be a row of ItemEquipList. Its
      // fragment 1110021 minus 1000000 has to give the same number, so one equipment id ties the
      // three together.
      EXPECT_TRUE(equips.count(key(product - 3000000))) << table << " " << product;
      EXPECT_EQ(json::getInt(row, "need1") - 1000000, product - 3000000) << table;
    }
  }
  // The fixed item ids every screen relies on.
  auto items = keyTexts("ItemInfoList");
  std::vector<int> fixed = {2210, 2215, 2220, 2225, 2251, 2301, 2302,
                            9000, 3950, 3951, 3952, 3953, 3954};
  // Items the reward, shop, copy and meridian tables hand out.
  for (int id :
       {1111, 1201,  1222,  2000,  2003,  2004,    2008,    2009,    2010,    2020,    2050,   2113,
        2117, 2219,  2271,  2274,  2300,  2303,    2431,    2442,    2902,    5001,    5012,   5301,
        5405, 10001, 81801, 82001, 84000, 1100000, 1200000, 1110031, 1210031, 3130051, 3640061}) {
    fixed.push_back(id);
  }
  // Adds the whole runs 2400 to 2417 and 2240 to 2245; the second run is what ItemEquipPlus asks
  // for in needitem.
  for (int n = 0; n <= 17; ++n) fixed.push_back(2400 + n);
  for (int q = 0; q < 6; ++q) fixed.push_back(2240 + q);
  for (int id : fixed) EXPECT_TRUE(items.count(key(id))) << id;
}

TEST(HeroItemTables, HeroAndMonsterIdsResolve) {
  // Monsters point into HeroSkillList, not HeroFoundationList, because they use models such as 302
  // while the foundation table ends at the last playable hero. Skins and catalogue entries are for
  // playable heroes and are checked against the foundation table.
  expectReferences("MonsterList", "heroid", "HeroSkillList");
  expectReferences("HeroSkins", "heroId", "HeroFoundationList");
  expectReferences("Introduction", "id", "HeroFoundationList");
  auto skills = keyTexts("HeroSkillList");
  for (int model = 301; model <= 322; ++model) EXPECT_TRUE(skills.count(key(model))) << model;
  EXPECT_TRUE(skills.count("801"));
  EXPECT_TRUE(skills.count("10801"));
  // Ids the boss, camp and stage tables name.
  auto monsters = keyTexts("MonsterList");
  for (int id : {1,       10,      337,     537,     1237,    1337,   1407,   201032,
                 201040,  207001,  210025,  210037,  604001,  604041, 701001, 1000001,
                 1000010, 2016001, 8001001, 8001010, 9001001, 9001006})
    EXPECT_TRUE(monsters.count(key(id))) << id;
  // keyTexts holds each id once, so a repeated id makes it smaller than the table.
  EXPECT_EQ(monsters.size(), loadTableFile("MonsterList").size()) << "monster ids repeat";
}

// References into the tables of the skill and stage sets; checked once those tables ship.
TEST(HeroItemTables, IdsOfOtherTablesResolveWhenShipped) {
  // Each block stands alone, so one table can ship before the others. With none of them shipped
  // the test passes without checking anything.
  if (heroItemShipped("SkillInfoList")) {
    for (const char* slot : {"talent", "skillid", "skillid0", "skillid1", "skillid2", "skillid3"})
      expectReferences("HeroSkillList", slot, "SkillInfoList");
  }
  if (heroItemShipped("StageInfoList")) {
    auto stages = keyTexts("StageInfoList");
    for (const auto& row : loadTableFile("ItemInfoList")) {
      for (const char* column : {"instancingid1", "instancingid2", "instancingid3"}) {
        auto n = json::toNumber(json::member(row, column));
        // A cell that doesn't give a number is skipped, so an item may name fewer than three
        // stages.
        if (n) {
          EXPECT_TRUE(stages.count(key(*n))) << row["itemid"] << " " << column;
        }
      }
    }
  }
  if (heroItemShipped("StageDropList")) {
    // Several rows may share a dropid and the map keeps only one of them; that is enough, as only
    // the presence of the id is asked for.
    auto drops = rowsBy(loadTableFile("StageDropList"), "dropid");
    for (const auto& row : loadTableFile("ItemInfoList")) {
      auto effect = json::getInt(row, "effecttype");
      // Only for these two effect types is effectvalue looked up as a dropid; for other types the
      // value is not checked.
      if (effect == 13 || effect == 14) {
        EXPECT_TRUE(drops.count(json::toText(row["effectvalue"]))) << row["itemid"];
      }
    }
  }
}
