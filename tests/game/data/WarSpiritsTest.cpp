/*
 * Checks the order in which owned spirits are offered and the picture name of the button for the
 * bound one. Both look a template id up in a list of upgrade rows, which gives the rank and kind
 * to decide by; image paths are then built from such a name and a selected flag.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/WarSpirits.h"

namespace {

using engine::json::Value;

// The id is 0 in every row, so a template id can only be matched by position, counting from 1. A
// null kind leaves the key out instead of storing null.
Value rank(int r, Value kind) {
  Value row{{"id", 0}, {"rank", r}};
  if (!kind.is_null()) row["_type"] = kind;
  return row;
}

// Templates 1..6: kind 30 ranks 1-3, kind 31 rank 1 and 3, kind 32 rank 3.
const Value kUpgrade =
    Value::array({rank(1, 30), rank(2, 30), rank(3, 30), rank(1, 31), rank(3, 31), rank(3, 32)});

Value owned(std::initializer_list<std::pair<int, int>> spirits) {
  Value list = Value::array();
  for (auto [godid, templateId] : spirits)
    list.push_back({{"godid", godid}, {"templateId", templateId}});
  return list;
}

std::vector<std::int64_t> godIds(const Value& list) {
  std::vector<std::int64_t> ids;
  for (const auto& r : list) ids.push_back(engine::json::getInt(r, "godid"));
  return ids;
}

TEST(WarSpirits, MainCityOffersTheHighestRankThenTheLowestKind) {
  using Ids = std::vector<std::int64_t>;
  // Template 3 (rank 3) before template 1 (rank 1).
  EXPECT_EQ(warSpirits::firstForMainCity(owned({{11, 1}, {33, 3}}), kUpgrade), 33);
  // Equal ranks: kind 30 before 31 before 32; equal rank and kind keep their order.
  EXPECT_EQ(godIds(warSpirits::orderForMainCity(
                owned({{6, 6}, {5, 5}, {3, 3}, {4, 4}, {1, 1}, {7, 3}}), kUpgrade)),
            (Ids{3, 7, 5, 6, 1, 4}));
  // A template without a row counts as rank 0.
  EXPECT_EQ(godIds(warSpirits::orderForMainCity(owned({{9, 99}, {1, 1}}), kUpgrade)), (Ids{1, 9}));
  // An empty list gives no value, not a godid of 0.
  EXPECT_FALSE(warSpirits::firstForMainCity(Value::array(), kUpgrade).has_value());
}

TEST(WarSpirits, ButtonArtFollowsTheKindOfTheBoundSpirit) {
  struct Case {
    std::optional<std::int64_t> templateId;
    const char* art;
  };
  // Kinds 30, 31 and 32 give the endings 1, 2 and 3. Kind 29, the row without a kind (template 4)
  // and a template past the end (77) fall back to 1, while no template or template 0 gives the
  // bare name.
  Value rows = Value::array({rank(1, 30), rank(1, 32), rank(1, 29), rank(1, nullptr), rank(1, 31)});
  for (const auto& c :
       {Case{std::nullopt, "Shenqi"}, Case{0, "Shenqi"}, Case{1, "Shenqi_1"}, Case{2, "Shenqi_3"},
        Case{3, "Shenqi_1"}, Case{4, "Shenqi_1"}, Case{5, "Shenqi_2"}, Case{77, "Shenqi_1"}}) {
    EXPECT_EQ(warSpirits::buttonArtName(c.templateId, rows), c.art)
        << (c.templateId ? *c.templateId : -1);
  }
  // Row 1 without a kind counts as kind 30.
  Value noKindFirst = Value::array({rank(1, nullptr), rank(1, 33)});
  EXPECT_EQ(warSpirits::buttonArtName(2, noKindFirst), "Shenqi_4");
  EXPECT_EQ(warSpirits::buttonImage("Shenqi_3", false), "res/plugin/hero/heroShenqi_3_normal.png");
  EXPECT_EQ(warSpirits::buttonImage("Shenqi", true), "res/plugin/hero/heroShenqi_selected.png");
}

}  // namespace
