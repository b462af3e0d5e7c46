// The stage progress store as the chapter map reads it: a won stage's stars here, and the
// player record's stage records and highest cleared stage of the same kind brought along.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/LoginUtils.h"
#include "src/db/CopiesData.h"
#include "src/db/LocalStore.h"
#include "src/init/GameConstants.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/support/TableCheck.h"

namespace {

using Value = engine::json::Value;

class CopiesDataTest : public vxtest::PlayerStateTest {
 protected:
  void SetUp() override {
    PlayerStateTest::SetUp();
    gameData().firstInit(vxtest::staticDataDir());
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

namespace {

// Values that are no stage of any copy: past every table, past what an int holds, fractions,
// texts, none cleared yet.
const Value kNoStages[] = {2147483648.0,
                           1e300,
                           9.2e18,
                           2147483647,
                           std::uint64_t{9007199254740993u},
                           -1,
                           "abc",
                           0,
                           2.5,
                           Value()};

TEST_F(CopiesDataTest, AStageNoTableHasIsNoWin) {
  struct Kind {
    std::string_view kind;
    int pastLast;
  };
  for (const Kind& k : {Kind{ChapterType::Normal, 289}, Kind{ChapterType::ELite, 280},
                        Kind{ChapterType::Diffculty, 226}}) {
    for (const Value& stage : kNoStages) {
      SCOPED_TRACE(std::string(k.kind) + " " + stage.dump());
      EXPECT_FALSE(win(k.kind, stage, 3));
    }
    EXPECT_FALSE(win(k.kind, k.pastLast, 3));
    EXPECT_FALSE(CopiesData::getStar(k.kind, k.pastLast));
    EXPECT_TRUE(win(k.kind, k.pastLast - 1, 3)) << k.kind << ": its last stage";
  }
  auto& user = gameUser();
  EXPECT_EQ(user.getInstancingId(), 288);
  EXPECT_EQ(user.getEliteInstancingId(), 279);
  EXPECT_EQ(user.getDiffcultyInstancingId(), 225);
  EXPECT_EQ(user.GetNormalCopiesData(), (Value{{"288", {{"star", 3}, {"surplusCount", 0}}}}));
  EXPECT_EQ(LocalStore::getInstance().queryInt("SELECT COUNT(*) FROM copies"), 3);
}

// A stage won again with fewer stars keeps the stars it had, on the map and in the player
// record the chapter's star box counts; the attempts left are the latest.
TEST_F(CopiesDataTest, AStageKeepsTheBestStarsItWasWonWith) {
  const struct {
    Value star;
    int kept;
  } wins[] = {{2, 2}, {3, 3}, {1, 3}, {0, 3}, {Value(), 3}};
  int surplus = 5;
  for (const auto& w : wins) {
    SCOPED_TRACE(w.star.dump());
    ASSERT_TRUE(win(ChapterType::Normal, 7, w.star, surplus));
    EXPECT_EQ(CopiesData::GetNormalStar(7), w.kept);
    EXPECT_EQ(gameUser().GetNormalCopiesData()["7"],
              (Value{{"star", w.kept}, {"surplusCount", surplus}}));
    --surplus;
  }
  ASSERT_TRUE(win(ChapterType::ELite, 7, 1));
  EXPECT_EQ(CopiesData::GetEliteStar(7), 1) << "each kind keeps its own";
}

// The login's stage records go to the store in one pass: only stages the kind's table has, the
// best stars of a stage named twice, and the progress raised once to the highest.
TEST_F(CopiesDataTest, TheLoginsStageRecordsAreStoredInOnePass) {
  Value normal = Value::array();
  for (const Value& stage : kNoStages) normal.push_back({{"instancingid", stage}, {"star", 3}});
  for (int stage : {289, 1999}) normal.push_back({{"instancingid", stage}, {"star", 3}});
  for (int stage = 1; stage <= 5; ++stage) {
    normal.push_back({{"instancingid", stage}, {"star", stage % 3 + 1}, {"surplusCount", 2}});
  }
  normal.push_back({{"instancingid", "4"}, {"star", 1}});
  normal.push_back("not a record");
  Value elite = Value::array({Value{{"instancingid", 280}, {"star", 2}},
                              Value{{"instancingid", 3}, {"star", 2}}});
  takeEvents();
  LoginUtils::UpdateStageRecords(normal, elite);

  auto& user = gameUser();
  EXPECT_EQ(user.getInstancingId(), 5);
  EXPECT_EQ(user.getEliteInstancingId(), 3);
  EXPECT_EQ(CopiesData::GetNormalStar(4), 2) << "the better of the two records";
  EXPECT_EQ(user.GetNormalCopiesData().size(), 5u);
  EXPECT_EQ(user.GetNormalCopiesData()["4"], (Value{{"star", 2}, {"surplusCount", 0}}));
  EXPECT_EQ(user.GetEliteCopiesData(), (Value{{"3", {{"star", 2}, {"surplusCount", 0}}}}));
  EXPECT_EQ(LocalStore::getInstance().queryInt("SELECT COUNT(*) FROM copies"), 6);
  const std::string build = R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})";
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"REFRESH_FUNCTION_BTNSHOW", build, "guide:2:5"}))
      << "the progress is raised once";
}

}  // namespace
