// The stage progress store as the chapter map reads it: a won stage's stars here, and the
// player record's stage records and highest cleared stage of the same kind brought along.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/LocalStore.h"
#include "src/init/GameConstants.h"
#include "tests/support/EngineTest.h"

namespace {

using Value = engine::json::Value;

class CopiesDataTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalStore::getInstance().use(1001);
  }
  static bool win(std::string_view kind, Value stage, Value star, Value surplus = Value()) {
    Value record{{"type", kind}, {"instancingid", stage}, {"star", star}};
    if (!surplus.is_null()) record["surplusCount"] = surplus;
    return CopiesData::refreshDataBase(record);
  }
};

TEST_F(CopiesDataTest, AWinKeepsThePlayerRecordOfItsKindInStep) {
  auto& user = gameUser();
  ASSERT_TRUE(win(ChapterType::Normal, 7, 2, 4));
  EXPECT_EQ(CopiesData::GetNormalStar(7), 2);
  EXPECT_EQ(user.getInstancingId(), 7);
  EXPECT_EQ(user.GetNormalCopiesData(), (Value{{"7", {{"star", 2}, {"surplusCount", 4}}}}));

  // Replaying an earlier stage replaces its record but never lowers the cleared stage.
  ASSERT_TRUE(win(ChapterType::Normal, "3", 3));
  EXPECT_EQ(user.getInstancingId(), 7);
  EXPECT_EQ(user.GetNormalCopiesData()["3"], (Value{{"star", 3}, {"surplusCount", 0}}));
  ASSERT_TRUE(win(ChapterType::Normal, 7, 3, 2));
  EXPECT_EQ(CopiesData::GetNormalStar(7), 3);

  // Each kind moves only its own progress.
  ASSERT_TRUE(win(ChapterType::ELite, 2, 1));
  EXPECT_EQ(user.getEliteInstancingId(), 2);
  EXPECT_EQ(CopiesData::GetEliteStar(2), 1);
  EXPECT_FALSE(CopiesData::GetNormalStar(2).has_value());
  ASSERT_TRUE(win(ChapterType::Diffculty, 5, 2));
  EXPECT_EQ(user.getDiffcultyInstancingId(), 5);
  EXPECT_EQ(user.getInstancingId(), 7);
  EXPECT_TRUE(user.getDiffcultyCopiesData().contains("5"));
}

TEST_F(CopiesDataTest, ARecordItCannotKeepChangesNothing) {
  EXPECT_FALSE(win("", 4, 3));
  EXPECT_FALSE(win(ChapterType::Normal, "x", 3));
  EXPECT_EQ(gameUser().getInstancingId(), 0);
  EXPECT_TRUE(gameUser().GetNormalCopiesData().empty());
  LocalStore::reset();  // no player
  EXPECT_FALSE(win(ChapterType::Normal, 4, 3));
  EXPECT_EQ(gameUser().getInstancingId(), 0);
}

}  // namespace

namespace {

// Attempts left outside their range are clamped as they are stored: no negative count, no count
// that is no number. Stars no win can have are no record at all.
TEST_F(CopiesDataTest, CountsOutsideTheirRangeAreClamped) {
  struct Case {
    Value star, surplus;
    int wantStar, wantSurplus;
  };
  const Case cases[] = {
      {0, -5, 0, 0},
      {3, 1e300, 3, static_cast<int>(CopiesData::kMaxSurplusCount)},
      {"2", "4", 2, 4},
      {1, Value::array(), 1, 0},
  };
  int stage = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.star.dump() + " " + c.surplus.dump());
    ASSERT_TRUE(win(ChapterType::Normal, stage, c.star, c.surplus));
    EXPECT_EQ(CopiesData::GetNormalStar(stage), c.wantStar);
    const auto kept = gameUser().GetNormalCopiesData()[std::to_string(stage)];
    EXPECT_EQ(engine::json::getInteger<int>(kept, "surplusCount", -1), c.wantSurplus);
    ++stage;
  }
  for (const Value& star : {Value(-2), Value(7), Value("x"), Value(2.5), Value(1e300),
                            Value(std::uint64_t{9223372036854775808u})}) {
    SCOPED_TRACE(star.dump());
    EXPECT_FALSE(win(ChapterType::Normal, stage, star));
    EXPECT_EQ(CopiesData::GetNormalStar(stage), std::nullopt);
    EXPECT_TRUE(gameUser().GetNormalCopiesData()[std::to_string(stage)].is_null());
  }
}

}  // namespace
