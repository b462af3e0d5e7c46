/*
 * Sorts the hero catalogue into sections for a chosen display mode. The introduction rows say
 * which group a hero belongs to in each mode, and the foundation rows supply the quality used for
 * ordering inside a group.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/HeroCatalogue.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

Value catalogueRows(const char* text) {
  return *engine::json::parse(text);
}

TEST(HeroCatalogue, ModeCountStopsAtTheFirstGapOfRowOne) {
  EXPECT_EQ(HeroCatalogue::modeCount(vxtest::loadTableFile("Introduction")), 3);
  // Row 1 lacks `mode3class`, so counting stops at 2. Neither its own `mode4class` nor the third
  // mode of row 2 changes that.
  EXPECT_EQ(HeroCatalogue::modeCount(
                catalogueRows(R"([{"id":1,"mode1class":1,"mode2class":2,"mode4class":1},
                         {"id":2,"mode1class":1,"mode2class":1,"mode3class":1}])")),
            2);
  EXPECT_EQ(HeroCatalogue::modeCount(Value::array()), 0);
}

TEST(HeroCatalogue, GroupsInOrderAndHeroesByQualityThenId) {
  // Hero 4 has no foundation row and counts as quality 0.
  auto foundation =
      catalogueRows(R"([{"heroid":1,"rank":4},{"heroid":2,"rank":5},{"heroid":3,"rank":4}])");
  // Hero 5 has class 0 and hero 6 has no class, so neither appears. In group 3, hero 2 leads with
  // rank 5, then 1 and 3 share rank 4 and go by id, although the file lists 3 first.
  auto intro = catalogueRows(R"([
    {"id":3,"mode1class":3}, {"id":1,"mode1class":3}, {"id":2,"mode1class":3},
    {"id":4,"mode1class":1}, {"id":5,"mode1class":0}, {"id":6}])");
  auto sections = HeroCatalogue::sections(intro, foundation, 1);
  ASSERT_EQ(sections.size(), 2u);  // group 2 holds no hero and gets no section
  EXPECT_EQ(sections[0].group, 1);
  EXPECT_EQ(sections[0].heroIds, std::vector<int>{4});
  EXPECT_EQ(sections[1].group, 3);
  EXPECT_EQ(sections[1].heroIds, (std::vector<int>{2, 1, 3}));
}

TEST(HeroCatalogue, ShippedCatalogue) {
  auto intro = vxtest::loadTableFile("Introduction");
  auto foundation = vxtest::loadTableFile("HeroFoundationList");
  auto groupOf = [&](int mode, int hero) {
    for (const auto& s : HeroCatalogue::sections(intro, foundation, mode)) {
      for (int id : s.heroIds)
        if (id == hero) return s.group;
    }
    // Zero means that the hero is in no section of that mode.
    return 0;
  };
  EXPECT_EQ(groupOf(1, 1), 1);
  EXPECT_EQ(groupOf(1, 3), 2);
  EXPECT_EQ(groupOf(3, 1), 3);
  EXPECT_EQ(groupOf(3, 3), 3);
  std::size_t cards = 0;
  for (const auto& s : HeroCatalogue::sections(intro, foundation, 2)) cards += s.heroIds.size();
  // The number of cards equals the number of rows, so mode 2 leaves no hero out.
  EXPECT_EQ(cards, intro.size());
}

}  // namespace
