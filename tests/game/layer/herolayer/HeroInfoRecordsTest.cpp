/*
 * Runs the heroInfo functions on small JSON values built inside the tests, so no store, screen or
 * player is needed. The ordering tests build a hero list with its worn pieces, and the position
 * test then picks a place in such a list. The item tests join store records with table rows and
 * check both the result and the records passed in, because those functions write into their
 * argument. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/layer/herolayer/HeroInfoRecords.h"

namespace {

using Value = engine::json::Value;
namespace json = engine::json;

Value hero(Value id, Value level, Value curexp) {
  return Value{{"heroid", id}, {"level", level}, {"curexp", curexp}};
}

// Reduces a list to its ids, so that a whole order can be compared in one check.
std::vector<long long> idsOf(const Value& list) {
  std::vector<long long> ids;
  for (const auto& h : list) ids.push_back(json::getInt(h, "heroid"));
  return ids;
}

TEST(HeroInfoRecordsTest, HeroListSortsByLevelThenExperienceThenHeroId) {
  struct Case {
    const char* name;
    Value heroes;
    std::vector<long long> order;
  };
  // In the first case heroes 1 and 3 share level 10, so experience decides: 80 beats 50, and hero
  // 2 at level 9 comes last. In the text case a comparison by characters would put "9" above "10"
  // and "5" above "40", giving a different order from 3, 2, 1.
  const std::vector<Case> cases = {
      {"levels 10, 9, 10 with experience 50 and 80",
       Value{{"1", hero(1, 10, 50)}, {"2", hero(2, 9, 0)}, {"3", hero(3, 10, 80)}},
       {3, 1, 2}},
      {"equal level and experience: the lower id first",
       Value{{"7", hero(7, 5, 10)}, {"4", hero(4, 5, 10)}},
       {4, 7}},
      {"levels and experience as texts compare as numbers",
       Value{{"1", hero(1, "9", "5")}, {"2", hero(2, "10", "5")}, {"3", hero(3, 10, "40")}},
       {3, 2, 1}},
      {"a single hero", Value{{"5", hero(5, 1, 0)}}, {5}},
      {"no hero", Value::object(), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(idsOf(heroInfo::orderedHeroList(c.heroes, Value::array())), c.order) << c.name;
  }
}

TEST(HeroInfoRecordsTest, EachHeroCarriesItsWornPiecesInStoreOrder) {
  // Hero 2's pieces stand in slots 3 and then 1, so store order and slot order differ. Finding 11
  // before 13 below shows that the pieces are not sorted by bagindex.
  const Value worn = Value::array({Value{{"heroid", 2}, {"dbid", 11}, {"bagindex", 3}},
                                   Value{{"heroid", 1}, {"dbid", 12}, {"bagindex", 1}},
                                   Value{{"heroid", 2}, {"dbid", 13}, {"bagindex", 1}}});
  // Level 3 puts hero 1 at index 0 and hero 2 at index 1.
  const Value list =
      heroInfo::orderedHeroList(Value{{"1", hero(1, 3, 0)}, {"2", hero(2, 2, 0)}}, worn);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["equipments"].size(), 1u);
  ASSERT_EQ(list[1]["equipments"].size(), 2u);
  EXPECT_EQ(list[1]["equipments"][0]["dbid"], 11);
  EXPECT_EQ(list[1]["equipments"][1]["dbid"], 13);
  // One worn piece the store hands back bare is still a list of one.
  EXPECT_EQ(heroInfo::equipmentsOf(worn[1], 1).size(), 1u);
  // An empty object stands for no records and must become an empty array, not a list holding one
  // empty object.
  EXPECT_EQ(heroInfo::asList(Value::object()), Value::array());
}

TEST(HeroInfoRecordsTest, FirstHeroIsTheNumberedOneElseTheNamedOneElseTheFirst) {
  // Positions count from 1: hero 5 is at 1, hero 9 at 2 and hero 2 at 3. The ids are out of order,
  // so an id cannot pass for a position.
  const Value list = Value::array({hero(5, 1, 0), hero(9, 1, 0), hero(2, 1, 0)});
  struct Case {
    const char* name;
    std::optional<int> dataNumber;
    Value heroId;
    int position;
  };
  const std::vector<Case> cases = {
      {"nothing given", std::nullopt, nullptr, 1},
      {"heroId as a number", std::nullopt, 9, 2},
      {"heroId as numeric text", std::nullopt, "2", 3},
      {"heroId not owned", std::nullopt, 77, 1},
      {"dataNumber wins over heroId", 3, 9, 3},
      {"dataNumber beyond the list is the last", 8, nullptr, 3},
      {"dataNumber below 1 is the first", 0, nullptr, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heroInfo::firstHeroPosition(list, c.dataNumber, c.heroId), c.position) << c.name;
  }
  // 0 lies outside the positions 1 to n, so a caller can tell an empty list from the first hero,
  // even with both a number and an id given.
  EXPECT_EQ(heroInfo::firstHeroPosition(Value::array(), 1, 5), 0) << "an empty list has none";
}

TEST(HeroInfoRecordsTest, ItemMapAndWornListTakeTheirFallbacksForMissingRows) {
  // Three depths of missing data: item 110011 has both rows, 1001 has an item row without
  // levelfloor and no equipment row, and 555 has no row at all.
  const Value itemRows{{"110011", {{"itemid", 110011}, {"levelfloor", 20}, {"resourceid", 33},
                                   {"name", "青铜刀"}}},
                       {"1001", {{"itemid", 1001}, {"resourceid", 1}}}};
  const Value equipRows{{"110011", {{"itemid", 110011}, {"herotype", "1#2"}, {"equippos", 1}}}};
  Value items = Value::array({Value{{"dbid", 7}, {"itemid", 110011}, {"count", 1}},
                              Value{{"dbid", 8}, {"itemid", 1001}, {"count", 40}},
                              Value{{"dbid", 9}, {"itemid", 555}, {"count", 2}}});
  // The result is keyed by dbid as text, so two stacks of the same item stay apart.
  const Value map = heroInfo::buildItemsData(items, itemRows, equipRows);
  EXPECT_EQ(map["7"]["level"], 20);
  EXPECT_EQ(map["7"]["equipment"], (Value{{"herotype", "1#2"}, {"equippos", 1}}));
  EXPECT_EQ(map["8"]["resourceid"], 1);
  EXPECT_EQ(map["8"]["equipment"], (Value{{"herotype", 1}, {"equippos", 0}}))
      << "no equipment row: hero type 1, slot 0";
  EXPECT_EQ(map["9"]["level"], 0);
  EXPECT_EQ(map["9"]["resourceid"], 0);
  EXPECT_EQ(items[0]["level"], 20) << "the store's records themselves gain the fields";

  Value worn = Value::array({Value{{"dbid", 7}, {"itemid", 110011}},
                             Value{{"dbid", 9}, {"itemid", 555}}});
  heroInfo::addEquipedFields(worn, itemRows, equipRows);
  EXPECT_EQ(worn[0]["name"], "青铜刀");
  EXPECT_EQ(worn[0]["herotype"], "1#2");
  // The whole record is compared, which also proves that no equippos is added here and that a
  // missing name becomes the number 0, not an empty text.
  EXPECT_EQ(worn[1], (Value{{"dbid", 9}, {"itemid", 555}, {"level", 0}, {"name", 0},
                            {"resourceid", 0}, {"herotype", 1}}));
}

TEST(HeroInfoRecordsTest, ExperienceRatioRoundsUpAndNeverDividesByZero) {
  struct Case {
    Value cur, max;
    int percent;
  };
  // 1 of 300 is 0.33 percent and gives 1; 299 of 300 is 99.67 and gives 100. 450 of 300 would be
  // 150 but stops at 100, and a maximum of 0 or below gives 0 before any division.
  const std::vector<Case> cases = {{0, 300, 0},     {1, 300, 1},  {120, 300, 40},
                                   {299, 300, 100}, {300, 300, 100}, {450, 300, 100},
                                   {5, 0, 0},       {5, -10, 0},  {"120", "300", 40},
                                   {nullptr, 300, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(heroInfo::expPercent(c.cur, c.max), c.percent) << c.cur << "/" << c.max;
  }
}

TEST(HeroInfoRecordsTest, WarSpiritArtCountsKindsFromTheFirstRow) {
  // templateId picks a row counted from 1. Template 3 finds kind 32, and 32 - 30 + 1 gives the
  // suffix 3. The fourth row has no kind and is taken as 30, which gives suffix 1.
  const Value rows = Value::array({Value{{"_type", 30}}, Value{{"_type", 31}},
                                   Value{{"_type", 32}}, Value::object()});
  struct Case {
    const char* name;
    Value artifact;
    Value rows;
    std::string art;
  };
  const std::vector<Case> cases = {
      {"no war spirit", Value::object(), rows, "Shenqi"},
      {"template 0", Value{{"templateId", 0}}, rows, "Shenqi"},
      {"kind 32 over a lowest 30", Value{{"templateId", 3}}, rows, "Shenqi_3"},
      {"the lowest kind", Value{{"templateId", 1}}, rows, "Shenqi_1"},
      {"a row without a kind counts 30", Value{{"templateId", 4}}, rows, "Shenqi_1"},
      {"a template beyond the rows counts 30", Value{{"templateId", 40}}, rows, "Shenqi_1"},
      {"no rows", Value{{"templateId", 2}}, Value::array(), "Shenqi"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heroInfo::shenqiName(c.artifact, c.rows), c.art) << c.name;
  }
}

}  // namespace
