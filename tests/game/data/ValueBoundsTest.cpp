// The extremes a hostile or broken server sends, one suite per kind of value (countdowns,
// prices, counts, levels and balances): each is refused where the client reads it, so nothing
// stores it and no screen computes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/ValueBounds.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/DBUpdateFunc.h"
#include "src/db/LocalStore.h"
#include "src/layer/activity_layer/ActivityDailyRecords.h"
#include "src/layer/activity_layer/RankRaceRecords.h"
#include "src/layer/exchange_layer/ExchangeRecords.h"
#include "src/layer/timehero_layer/TimeHeroRecords.h"
#include "src/manager/ReplySync.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/game/data/ShippedTablesFixture.h"

namespace {

using Value = engine::json::Value;
namespace json = engine::json;

const Value kMinus2To63 = Value(std::numeric_limits<std::int64_t>::min());
const Value k2To63 = Value(std::uint64_t{9223372036854775808u});

// One number from outside and what the reader makes of it (nothing: refused).
struct Reading {
  Value sent;
  std::optional<std::int64_t> read;
};

TEST(ValueBoundsTest, CountdownsOutOfRangeAreLeftOut) {
  const std::vector<Reading> cases = {
      {30, 30},
      {"86400", 86400},
      {0, 0},
      {-1, -1},  // a countdown run out
      {kMinus2To63, std::nullopt},
      {k2To63, std::nullopt},
      {1e308, std::nullopt},
      {-1e308, std::nullopt},
      {315'360'001, std::nullopt},
      {2.5, std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent.dump());
    auto opening =
        RecruitOpenReply::parse(Value{{"result", 0}, {"petCD", c.sent}, {"itemCD", c.sent}});
    EXPECT_EQ(opening.petCD, c.read);
    EXPECT_EQ(opening.itemCD, c.read);
    auto draw = RecruitReply::parse(Value{{"result", 0}, {"petCD", c.sent}, {"itemCD", c.sent}});
    EXPECT_EQ(draw.petCD, c.read);
    EXPECT_EQ(draw.itemCD, c.read);
    auto rebate = activityDaily::decodeActivity(Value{{"result", 0}, {"surplusTime", c.sent}});
    EXPECT_EQ(rebate.surplusTime, c.read.value_or(0));
  }
}

TEST(ValueBoundsTest, PricesOutOfRangeShowNoPrice) {
  const std::vector<Reading> cases = {
      {200, 200},
      {"200", 200},
      {0, 0},
      {1.1e18, std::nullopt},  // ten spins of it would not fit 64 bits
      {k2To63, std::nullopt},
      {1e308, std::nullopt},
      {-1, std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent.dump());
    Value reply{
        {"result", 0},
        {"turnList",
         Value::array({Value{
             {"itemType", 4}, {"itemId", 1012}, {"itemCount", 1}, {"costItemCount", c.sent}}})}};
    EXPECT_EQ(TimeHero::WheelList::parse(reply).price, c.read);
  }
}

TEST(ValueBoundsTest, RankRaceFiguresOutOfRangeReadAsNone) {
  const std::vector<Reading> cases = {
      {3520, 3520},           {"3520", 3520},     {1e308, std::nullopt},
      {k2To63, std::nullopt}, {-1, std::nullopt}, {-1e308, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent.dump());
    Value reply{{"result", 0},
                {"sign", 1},
                {"list", Value::array({Value{{"charName", "云中鹤"}, {"exp", c.sent}}})}};
    auto race = rankRace::Race::parse(reply);
    ASSERT_EQ(race.list.size(), 1u);
    EXPECT_EQ(race.list[0].exp, c.read.value_or(0));
  }
}

class StoredValuesTest : public vxtest::PlayerStateTest {
 protected:
  static constexpr int kUser = 1001;

  void SetUp() override {
    vxtest::PlayerStateTest::SetUp();
    gameUser().initWithData(Value{
        {"id", kUser}, {"level", 10}, {"vip", 3}, {"gold", 100}, {"ingot", 50}, {"feicui", 70}});
    takeEvents();
  }

  static std::optional<double> countOf(int dbid) {
    Value stack = DBTableItem::getData(kUser, Value{{"dbid", dbid}});
    if (!stack.is_object() || stack.empty()) return std::nullopt;
    return json::toNumber(stack["count"]);
  }
};

// Counts a stack cannot have: every way a reply reaches the bag leaves them out.
const std::vector<Value>& unusableCounts() {
  static const std::vector<Value> counts = {-1, k2To63, 1e300, 2.5, "abc", 2'000'000'001};
  return counts;
}

TEST_F(StoredValuesTest, StackCountsOutOfRangeAreLeftOut) {
  for (const Value& count : unusableCounts()) {
    SCOPED_TRACE(count.dump());
    // The login bag: the other stacks are stored.
    ASSERT_TRUE(DBTableItem::replaceBag(
        kUser, Value::array({Value{{"dbId", 1}, {"itemId", 2001}, {"count", count}},
                             Value{{"dbId", 2}, {"itemId", 2002}, {"count", 4}}})));
    EXPECT_EQ(countOf(1), std::nullopt);
    EXPECT_EQ(countOf(2), 4);
    // Whole stacks of a draw, the star-up or the one-key equip, and the changed stacks of a box
    // pick or a claim: the stored stack keeps its count, no stack is created.
    ASSERT_TRUE(DBTableItem::replaceStacks(
        kUser, Value::array({Value{{"dbId", 2}, {"itemId", 2002}, {"count", count}},
                             Value{{"dbId", 3}, {"itemId", 2003}, {"count", count}}})));
    DBTableItem::applyReplyItems(kUser, Value::array({Value{{"dbId", 2}, {"count", count}}}));
    DBTableItem::updateCount(kUser, Value{{"dbId", 3}, {"itemId", 2003}, {"count", count}}, 3);
    // The stacks a star-up or an equipment change consumed: such a count neither deletes the
    // stack nor changes it.
    vx::saveChangedStacks(Value::array({Value{{"dbId", 2}, {"itemId", 2002}, {"count", count}}}));
    EXPECT_EQ(countOf(2), 4);
    EXPECT_EQ(countOf(3), std::nullopt);
  }
  // The largest count a stack can have is stored.
  DBTableItem::applyReplyItems(kUser, Value::array({Value{{"dbId", 2}, {"count", 2'000'000'000}}}));
  EXPECT_EQ(countOf(2), 2'000'000'000);
}

TEST_F(StoredValuesTest, PlayerValuesOutOfRangeAreRefusedAndStoredNowhere) {
  struct Case {
    const char* code;
    Value value;
    double (GameUser::*get)() const;
    double kept;
  };
  const std::vector<Case> cases = {
      {"400", "1e308", &GameUser::getLevel, 10},
      {"400", "1e300", &GameUser::getLevel, 10},
      {"400", "-1", &GameUser::getLevel, 10},
      {"400", "12.5", &GameUser::getLevel, 10},
      {"406", "1e308", &GameUser::getVip, 3},
      {"406", "100", &GameUser::getVip, 3},
      {"403", "-1", &GameUser::getIngot, 50},
      {"403", "abc", &GameUser::getIngot, 50},
      {"403", "9223372036854775808", &GameUser::getIngot, 50},
      {"402", k2To63, &GameUser::getGold, 100},
      {"418", "1e300", &GameUser::getFeicui, 70},
      {"410", "-5", &GameUser::getTiliNow, 0},
      {"413", "1e308", &GameUser::getExpNow, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + "," + c.value.dump());
    EXPECT_FALSE(gameUser().updateDataById(c.code, c.value));
    EXPECT_EQ((gameUser().*c.get)(), c.kept);
    // Through the local store's player data: neither the record nor the store takes it.
    DBUpdateFunc::UpdateProperty("userdata", c.code, c.value);
    EXPECT_EQ((gameUser().*c.get)(), c.kept);
    EXPECT_FALSE(json::has(DBUpdateFunc::getUserData(), c.code));
    EXPECT_TRUE(takeEvents().empty());
  }
  // A balance's own setter refuses likewise, announcing nothing.
  gameUser().setGold("abc");
  gameUser().setFeicui(-1);
  EXPECT_EQ(gameUser().getGold(), 100);
  EXPECT_EQ(gameUser().getFeicui(), 70);
  EXPECT_TRUE(takeEvents().empty());
  // What the player can have still applies.
  EXPECT_TRUE(gameUser().updateDataById("400", "120"));
  EXPECT_TRUE(gameUser().updateDataById("406", "17"));
  DBUpdateFunc::UpdateProperty("userdata", "403", "0");
  EXPECT_EQ(gameUser().getLevel(), 120);
  EXPECT_EQ(gameUser().getVip(), 17);
  EXPECT_EQ(gameUser().getIngot(), 0);
  EXPECT_EQ(DBUpdateFunc::getUserData()["403"], "0");
}

TEST_F(StoredValuesTest, ALoginRecordsValuesOutOfRangeAreLeftOut) {
  gameUser().initWithData(Value{{"id", kUser},
                                {"level", 1e308},
                                {"vip", 1e300},
                                {"ingot", -1},
                                {"gold", "abc"},
                                {"feicui", k2To63},
                                {"currTili", 40}});
  EXPECT_EQ(gameUser().getLevel(), 0);  // left at its default, never 1e308
  EXPECT_EQ(gameUser().getVip(), 0);
  EXPECT_EQ(gameUser().getIngot(), 0);
  EXPECT_EQ(gameUser().getGold(), 0);
  EXPECT_EQ(gameUser().getFeicui(), 0);
  EXPECT_EQ(gameUser().getTiliNow(), 40);
  gameUser().initWithData(Value{{"id", kUser}, {"level", "1e300"}});
  EXPECT_EQ(gameUser().getLevel(), 0);
}

TEST_F(StoredValuesTest, HeroesTheTablesDoNotKnowOrOutOfRangeAreLeftOut) {
  gameData().setTable("HeroFoundationList",
                      Value::array({Value{{"heroid", 9}, {"name", "狐"}}, Value{{"heroid", 5}}}));
  gameData().analyseDataByPrimaryKey();
  ASSERT_TRUE(DBTableHero::saveHeroes(
      kUser,
      Value::array({Value{{"id", -1}, {"starLevel", 3}}, Value{{"id", 99999}, {"starLevel", 1}},
                    Value{{"id", 5}, {"starLevel", k2To63}}, Value{{"id", 5}, {"level", 1e308}},
                    Value{{"id", 5}, {"starLevel", "abc"}}, Value{{"id", 5}, {"starLevel", "NaN"}},
                    Value{{"id", 5}, {"starLevel", ""}}, Value{{"id", 5}, {"starLevel", nullptr}},
                    Value{{"id", 5}, {"starLevel", 2.5}}, Value{{"id", 5}, {"star", "abc"}},
                    Value{{"id", 5}, {"starLevel", true}}, Value{{"id", 5}, {"star", true}},
                    Value{{"id", 9}, {"starLevel", 3}, {"level", 1}}})));
  Value heroes = DBTableHero::getData(kUser);
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(heroes[0]["heroid"], 9);
  EXPECT_EQ(heroes[0]["star"], 3);
  // A hero value out of range changes nothing.
  for (const Value& star : {k2To63, Value(-1), Value(1e308)}) {
    EXPECT_FALSE(DBTableHero::updateDataByPropId(kUser, 415, star, 9)) << star.dump();
    EXPECT_FALSE(DBTableHero::updateDataByPropId(kUser, 400, star, 9)) << star.dump();
  }
  EXPECT_EQ(DBTableHero::getDataByID(9)["star"], 3);
  EXPECT_EQ(DBTableHero::getDataByID(9)["level"], 1);
  EXPECT_TRUE(DBTableHero::updateDataByPropId(kUser, 415, 4, 9));
  EXPECT_EQ(DBTableHero::getDataByID(9)["star"], 4);
}

}  // namespace

namespace {

// Every hero value code with values no hero can have, and the greatest one it can. Advance
// levels are priced by the advance table, rates are per cent, the rest whole points.
struct HeroValueCase {
  int code;
  const char* field;
  std::vector<Value> refused;
  Value greatest;
};

const std::vector<HeroValueCase>& heroValueCases() {
  static const std::vector<HeroValueCase> cases = {
      {416, "advance", {2147483647, 1e300, -1, "abc", 2.5, 17, true}, 16},
      {301, "dodge", {1e300, -1, "abc", 10001, true}, 4.5},
      {302, "crit", {-1, 1e300, "abc", false}, 10000},
      {303, "crittimes", {-0.5, 1e300}, 150},
      {316, "angerrecover", {-1, 1e300}, 2000000000},
      {413, "curexp", {-1, 1e300, 2.5, 2000000001, true}, 2000000000},
      {407, "power", {1e300, -1, k2To63}, 2000000000},
      {200, "hp", {-1, 1e300}, 2000000000},
      {400, "level", {1000, -1, true}, 999},
  };
  return cases;
}

}  // namespace

class AdvanceTableTest : public vxtest::ShippedTables {};

// The advance bound is the shipped advance table's top step.
TEST_F(AdvanceTableTest, TheAdvanceBoundIsTheTablesTopStep) {
  long long top = 0;
  for (const auto& row : gameData().getDataFromCSV("HeroAdvancedList")) {
    top = std::max<long long>(top, json::getInt(row, "rank"));
  }
  EXPECT_EQ(top, ValueBounds::kAdvance.high);
}

TEST_F(StoredValuesTest, EveryHeroValueCodeHasItsRange) {
  ASSERT_TRUE(DBTableHero::saveHeroes(kUser, Value::array({Value{{"id", 9}, {"starLevel", 3}}})));
  for (const auto& c : heroValueCases()) {
    for (const Value& value : c.refused) {
      SCOPED_TRACE(std::to_string(c.code) + "," + value.dump());
      EXPECT_FALSE(DBTableHero::valueFits(c.code, value));
      EXPECT_FALSE(DBTableHero::updateDataByPropId(kUser, c.code, value, 9));
      EXPECT_FALSE(json::has(DBTableHero::getDataByID(9), c.field));
      // A reply's hero list carrying it is refused whole.
      EXPECT_FALSE(vx::heroPropertyFits(
          Value::array({"415,4", std::to_string(c.code) + "," + json::toText(value)}), "test"));
      // A login hero carrying it is left out.
      ASSERT_TRUE(DBTableHero::saveHeroes(
          kUser, Value::array({Value{{"id", 5}, {"starLevel", 1}, {c.field, value}}})));
      EXPECT_TRUE(DBTableHero::getDataByID(5).empty());
    }
    SCOPED_TRACE(c.field);
    EXPECT_TRUE(DBTableHero::updateDataByPropId(kUser, c.code, json::toText(c.greatest), 9));
    EXPECT_EQ(json::toNumber(DBTableHero::getDataByID(9)[c.field]), json::toNumber(c.greatest));
    ASSERT_TRUE(DBTableHero::saveHeroes(
        kUser, Value::array({Value{{"id", 5}, {"starLevel", 1}, {c.field, c.greatest}}})));
    EXPECT_FALSE(DBTableHero::getDataByID(5).empty());
    ASSERT_TRUE(LocalStore::getInstance().exec("DELETE FROM hero WHERE heroid = 5"));
  }
}
