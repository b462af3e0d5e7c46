// The elite stages are fought at the level the game leads a player to them, by the battle
// harness against the developer game server's rules. A new player plays as the tutorial leads it
// (the starter alone up to the stage whose clear starts the recruitment hall's steps, the free
// draw there, then on to the stage whose clear starts the elite steps) and its team as it stands
// then wins elite 1-1 at the first try and then 1-2, the chest and 1-3. The returning player's
// five strongest heroes win every elite stage of its progress and the one it opens next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/ReturningPlayer.h"
#include "src/data/GuideTriggerMap.h"
#include "src/db/LoginUtils.h"
#include "tests/game/app/StageFights.h"

namespace vxtest {
namespace {

namespace json = engine::json;
using json::Value;

// The tutorial's groups of the recruitment hall (whose free draw brings the second hero) and of
// the elite stages.
constexpr int kRecruitGroup = 1;
constexpr int kEliteGroup = 8;

// The normal stage whose clear starts `group`.
int stageStarting(int group) {
  const GuideTriggerMap steps = GuideTriggerMap::fromGameData();
  const Value& first = steps.row(group, 1);
  EXPECT_EQ(json::getInt(first, "trigger"), GuideTriggerMap::kTriggerStage) << "group " << group;
  return static_cast<int>(json::getInt(first, "condition"));
}

std::vector<int> stageIds(int from, int to) {
  std::vector<int> ids;
  for (int id = from; id <= to; ++id) ids.push_back(id);
  return ids;
}

// The rows of elite chapter 1 up to its third battle stage: 1-1, 1-2, the chest, 1-3.
std::vector<int> firstThreeEliteStages() {
  std::vector<int> ids;
  int battles = 0;
  for (int id = 1; battles < 3; ++id) {
    const Value row = StageFights::stageRow(id, true);
    if (row.empty()) break;
    ids.push_back(id);
    if (json::getInt(row, "bossid") > 0) ++battles;
  }
  return ids;
}

class NewPlayerEliteStages : public StageFights, public testing::WithParamInterface<int> {};

TEST_P(NewPlayerEliteStages, TheTeamTheTutorialSendsWinsTheFirstThreeEliteStages) {
  const int drawAfter = stageStarting(kRecruitGroup);
  const int eliteAfter = stageStarting(kEliteGroup);
  ASSERT_LT(drawAfter, eliteAfter);
  startAsNewPlayer(GetParam());
  ASSERT_EQ(playInOrder(stageIds(1, drawAfter)), 0) << levels();
  takeTheFreeDraw();
  ASSERT_EQ(playInOrder(stageIds(drawAfter + 1, eliteAfter)), 0) << levels();
  const std::string sent = levels();
  std::printf("the elite steps start with %s\n", sent.c_str());
  const std::vector<int> elite = firstThreeEliteStages();
  ASSERT_EQ(elite.size(), 4u);
  EXPECT_EQ(playInOrder(elite, true), 0) << "sent there with " << sent << "; now " << levels();
}

// The three heroes the starter pick offers.
INSTANTIATE_TEST_SUITE_P(Starters, NewPlayerEliteStages, testing::Values(37, 8, 17),
                         [](const testing::TestParamInfo<int>& info) {
                           return "hero" + std::to_string(info.param);
                         });

class ReturningPlayerEliteStages : public StageFights {
 protected:
  ReturningPlayerEliteStages() : StageFights(returning::Player::Returning) {}
};

TEST_F(ReturningPlayerEliteStages, TheFiveStrongestWinEveryEliteStageOfTheProgressAndTheNext) {
  const Value record = returning::loginRecord(1);
  gameUser().initWithData(record);
  LoginUtils::UpdateHerosAndEquipmentsData(json::member(record, "pets"));
  std::vector<std::int64_t> team;
  for (std::size_t i = 0; i < 5; ++i) team.push_back(returning::kHeroes[i].id);
  for (int id = 1; id <= returning::kEliteStage + 1; ++id) {
    const Value row = stageRow(id, true);
    if (json::getInt(row, "bossid") <= 0) continue;
    EXPECT_TRUE(fight(id, true, team)) << json::toText(json::member(row, "name"));
  }
}

}  // namespace
}  // namespace vxtest
