// Owned heroes' skill levels in the local store: the six levels a hero record of a reply carries
// become that hero's skill record wherever the store takes heroes (login, draws, the starter
// pick, every saveDataToDB of heroes); a record without levels keeps the stored ones, and levels
// that are no six levels of a skill are refused.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/db/LoginUtils.h"
#include "src/network/http/HttpEndpoints.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/support/TableCheck.h"

namespace {

using Value = engine::json::Value;
namespace json = engine::json;

constexpr int kSkillUser = 1001;

Value skillHeroEntry(int id, Value levels) {
  Value entry{{"id", id}, {"starLevel", 2}, {"level", 30}};
  if (!levels.is_null()) entry[std::string(HttpEndpoints::kHeroSkillLevels)] = levels;
  return entry;
}

class HeroSkillStoreTest : public vxtest::PlayerStateTest {
 protected:
  void SetUp() override {
    PlayerStateTest::SetUp();
    gameUser().initWithData(Value{{"id", kSkillUser}, {"level", 30}});
    takeEvents();
  }
  static Value skills(int heroId) {
    return DBTableHeroSkill::getData(kSkillUser, Value{{"heroid", heroId}});
  }
};

TEST(HeroSkillLevels, SixWholeLevelsOfASkillAreRead) {
  struct Case {
    Value text;
    std::optional<std::array<int, 6>> levels;
  } cases[] = {
      {"1#5#5#5#5#0", std::array{1, 5, 5, 5, 5, 0}},
      {"0#0#0#0#0#220", std::array{0, 0, 0, 0, 0, 220}},
      {" 3#3#3#3#3#3", std::array{3, 3, 3, 3, 3, 3}},  // a numeric text, blanks and all
      {"1#1#1#1#1", std::nullopt},                     // five
      {"1#1#1#1#1#1#1", std::nullopt},                 // seven
      {"1#1##1#1#1", std::nullopt},                    // an empty entry
      {"1#1#x#1#1#1", std::nullopt},
      {"1#1#1#-1#1#1", std::nullopt},
      {"1#1#1#221#1#1", std::nullopt},
      {"1#1#1#1#1#99999999999", std::nullopt},
      {"", std::nullopt},
      {5, std::nullopt},
      {Value::array({1, 1, 1, 1, 1, 1}), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DBTableHeroSkill::readLevels(c.text), c.levels) << c.text.dump();
  }
}

TEST(HeroSkillLevels, TheHighestLevelIsTheLastSkillCostRow) {
  Value rows = vxtest::loadTableFile("SkillUpList");
  ASSERT_TRUE(rows.is_array() && !rows.empty());
  EXPECT_EQ(json::getInt(rows.back(), "level"), DBTableHeroSkill::kMaxLevel);
}

TEST_F(HeroSkillStoreTest, EveryWayAHeroIsStoredStoresItsSkillLevels) {
  // The login record's heroes and the starter pick.
  LoginUtils::UpdateHerosAndEquipmentsData(
      Value::array({skillHeroEntry(12, "1#4#4#4#4#0"), skillHeroEntry(13, Value())}));
  EXPECT_EQ(skills(12), (Value{{"talentlv", 1},
                               {"skillidlv", 4},
                               {"skillid0lv", 4},
                               {"skillid1lv", 4},
                               {"skillid2lv", 4},
                               {"skillid3lv", 0}}));
  EXPECT_TRUE(skills(13).empty()) << "no levels on the wire, none stored";
  EXPECT_EQ(DBTableHero::getDataByID(13)["heroid"], 13) << "the hero itself is stored";

  // A draw's new heroes: the record is replaced whole, not merged.
  ASSERT_TRUE(gameData().saveDataToDB(Value::array({skillHeroEntry(12, "2#2#2#2#2#2")}), 1));
  EXPECT_EQ(skills(12)["skillid3lv"], 2);
  EXPECT_EQ(skills(12).size(), 6u);
}

TEST_F(HeroSkillStoreTest, AHeroRecordWithoutOrWithBadLevelsKeepsTheStoredOnes) {
  DBTableHero::saveHeroes(kSkillUser, Value::array({skillHeroEntry(12, "1#4#4#4#4#0")}));
  const Value stored = skills(12);
  ASSERT_FALSE(stored.empty());
  for (const Value& levels : {Value(), Value("1#4#4#4#4"), Value("1#4#4#500#4#4"), Value(7)}) {
    testing::internal::CaptureStdout();
    DBTableHero::saveHeroes(kSkillUser, Value::array({skillHeroEntry(12, levels)}));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(skills(12), stored) << levels.dump();
    EXPECT_EQ(DBTableHero::getDataByID(12)["level"], 30) << "the hero record is still stored";
    EXPECT_EQ(printed.find("skill levels") != std::string::npos, !levels.is_null())
        << levels.dump() << ": " << printed;
  }
}

}  // namespace
