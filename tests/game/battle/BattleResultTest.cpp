/*
 * Checks a battle's result record as plain data, with no scene behind it. One hand-filled record
 * is written to JSON, compared with a golden file and read back, and the other tests pin the
 * optional ids, the stars, the time spent and the lines for waves still to come. Changing a value
 * in the sample means changing the golden file with it.
 */
#include "src/battle/BattleResult.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"

#include <fstream>
#include <sstream>

namespace {

// A file that won't open reads as an empty string, so a missing golden file shows as a failed
// comparison.
std::string resultGoldenFile(const std::string& name) {
  std::ifstream in(engine::FileUtils::sourceResourceRoot().parent_path() / "tests/game/battle/golden" / name);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

BattleResult sampleResult() {
  BattleResult r;
  r.battleType = BattleType::ELITE_PVE;
  r.result = 1;
  r.star = 2;
  // Zero is a given id, not an absent one, so it has to appear in the JSON.
  r.instancingid = 0;
  UnitReport hero{.type = "player", .id = 7, .heroid = 7, .hp_begin = 1200, .sp_begin = 0,
                  .hp_end = 1033.5, .sp_end = 250, .hurt = 871, .standId = 1};
  UnitReport fallen = hero;
  fallen.id = fallen.heroid = 1;
  fallen.hp_end = 0;
  fallen.standId = 2;
  r.left = {{hero, fallen}};
  UnitReport monster{.type = "monster", .id = 10301, .heroid = 301, .hp_begin = 800,
                     .hurt = 120, .standId = 101};
  r.right = {{monster}, {UnitReport::pending("monster", 10302, 0, 0, 1)}};
  r.wave = 2;
  r.battleCostTime = 55;
  r.randomList.append("left", 7, 12);
  r.randomList.append("right", 301, 88);
  r.superList.append("left", 7, 4.5);
  return r;
}

TEST(BattleResultTest, JsonMatchesTheGoldenRecordAndReadsBack) {
  const BattleResult r = sampleResult();
  EXPECT_EQ(r.toJson().dump(2) + "\n", resultGoldenFile("result_record.json"));
  auto back = BattleResult::fromJson(r.toJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, r);
  EXPECT_FALSE(BattleResult::fromJson(engine::json::Value::array()));
}

TEST(BattleResultTest, InstancingIdIsWrittenOnlyWhenGiven) {
  BattleResult r = sampleResult();
  EXPECT_EQ(r.toJson()["instancingid"], 0);
  r.instancingid.reset();
  EXPECT_FALSE(r.toJson().contains("instancingid"));
  UnitReport owned{.charId = 5501};
  EXPECT_EQ(owned.toJson()["charId"], 5501);
  EXPECT_FALSE(UnitReport{}.toJson().contains("charId"));
}

TEST(BattleResultTest, StarsAndCostTime) {
  // One star is lost per fallen unit, but never below one: five dead still give 1.
  const std::pair<int, int> stars[] = {{0, 3}, {1, 2}, {2, 1}, {5, 1}};
  for (auto [dead, star] : stars) EXPECT_EQ(battleStars(dead), star) << dead;
  EXPECT_DOUBLE_EQ(battleCostTime(90, 0), 90);
  // Limit less time left, 90 - 35 = 55, held between 0 and the limit.
  EXPECT_DOUBLE_EQ(battleCostTime(90, 35), 55);
  EXPECT_DOUBLE_EQ(battleCostTime(90, 120), 0);
  EXPECT_DOUBLE_EQ(battleCostTime(90, -5), 90);
}

TEST(BattleResultTest, PendingWaveLines) {
  const UnitReport line = UnitReport::pending("monster", 305, 400, 100, 2);
  EXPECT_EQ(line.heroid, 305);
  EXPECT_EQ(line.standId, 102);
  EXPECT_DOUBLE_EQ(line.hp_begin, 400);
  EXPECT_DOUBLE_EQ(line.sp_begin, 100);
  EXPECT_DOUBLE_EQ(line.hp_end + line.sp_end + line.hurt, 0);
}

}  // namespace
