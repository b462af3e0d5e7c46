// The returning player's heroes fight stages as the client builds them for a battle: the login
// record stores them (level, stars, rank, skill levels and the items they wear), each unit is the
// owned hero a line-up launches, and the waves are the stage's as the stage screen hands them on.
// Each fights alone on two normal stages and the first two elite stages, and the first four
// together on those elite stages, once with their learned skills and once with skills 1 to 3 at
// level 0 (their attack cycle then holds normal attacks only): a stage won without the skills is
// won with them, and no slower.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/battle_dev/HarnessParams.h"
#include "devserver/ReturningPlayer.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleEvent.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/db/LoginUtils.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace vxtest {
namespace {

constexpr std::uint32_t kLearnedSkillSeeds[] = {7, 11};
// Past the stages' 180 s and their closing effects.
constexpr int kLearnedSkillMaxFrames = 60 * 200;

// One fight: who, where.
struct SkillFight {
  std::string name;
  std::vector<long long> heroes;
  bool elite = false;
  int stage = 1;
};

std::vector<SkillFight> skillFights() {
  std::vector<SkillFight> out;
  for (const auto& h : returning::kHeroes) {
    const std::string id = std::to_string(h.id);
    for (int stage : {1, 14})
      out.push_back({.name = "hero" + id + "_stage" + std::to_string(stage), .heroes = {h.id},
                     .stage = stage});
    for (int stage : {1, 2})
      out.push_back({.name = "hero" + id + "_elite" + std::to_string(stage), .heroes = {h.id},
                     .elite = true, .stage = stage});
  }
  std::vector<long long> lineUp;
  for (std::size_t i = 0; i < 4; ++i) lineUp.push_back(returning::kHeroes[i].id);
  for (int stage : {1, 2})
    out.push_back({.name = "lineUp_elite" + std::to_string(stage), .heroes = lineUp,
                   .elite = true, .stage = stage});
  return out;
}

// How a fight ended: won or not, and the frame (of 1/60 s) of the player side's last blow, which
// won it (the scene then lets the last attack animation play out before it shows the result).
struct FightEnd {
  bool won = false;
  int frames = 0;
};

void PrintTo(const SkillFight& f, std::ostream* os) { *os << f.name; }

class LearnedSkillsTest : public BattleSceneTest, public testing::WithParamInterface<SkillFight> {
 protected:
  // Logs the returning player in as the client stores its login record: every hero with its
  // worn items and skill levels; without `learned`, skills 1 to 3 then go back to level 0.
  void ownHeroes(bool learned) {
    const Value record = returning::loginRecord(1);
    gameUser().initWithData(record);
    LoginUtils::UpdateHerosAndEquipmentsData(engine::json::member(record, "pets"));
    if (learned) return;
    const Value user = gameUser().getUserId();
    for (const auto& h : returning::kHeroes) {
      Value skills = DBTableHeroSkill::getData(user, Value{{"heroid", h.id}});
      ASSERT_FALSE(skills.empty()) << h.id;
      for (int k = 1; k <= 3; ++k) skills["skillid" + std::to_string(k) + "lv"] = 0;
      ASSERT_TRUE(DBTableHeroSkill::saveData(user, h.id, skills)) << h.id;
    }
  }
  // The stage's waves as the stage screen hands them to the line-up (its row's monsters at full
  // HP, each wave sorted by attack range); a stage cleared before shows no stories.
  static BattleParams stage(const SkillFight& fight) {
    std::vector<std::int64_t> ids(fight.heroes.begin(), fight.heroes.end());
    BattleParams p = harness::manualParams(ids, {});
    p.teamListRight.clear();
    const Value row =
        gameData().getDataFromCSV(fight.elite ? "EliteStageInfoList" : "StageInfoList",
                                  Value{{"instancingid", std::to_string(fight.stage)}});
    if (!row.is_object() || row.empty()) return p;
    const Value data = StageLayer::battleData(row);
    for (const auto& wave : engine::json::member(data, "monsters"))
      p.teamListRight.push_back({.team = lineupLaunch::replyMonsterUnits(wave)});
    p.battleTime = engine::json::getInteger<int>(row, "maxtime");
    return p;
  }
  FightEnd fight(const SkillFight& f, bool learned, std::uint32_t seed) {
    ownHeroes(learned);
    results.clear();
    BattleParams p = stage(f);
    p.isAuto = true;
    p.battleEndCallback = [this](const BattleResult& r) { results.push_back(r); };
    BattleLayer& b = battle(p, nullptr, seed);
    FightEnd end;
    int frame = 0;
    vx::addEventListener({EVENT_NAME_BATTLE_DATA_HURT_RECORD,
                          [&](engine::EventCustom& e) {
                            auto* r = BattleEvent::payloadOf<BattleEvent::HurtRecord>(e);
                            if (r && r->animal && r->animal->getSide() == BATTLE_SIDE::LEFT)
                              end.frames = frame;
                          },
                          &end});
    if (b.start()) {
      for (; results.empty() && frame < kLearnedSkillMaxFrames; ++frame) director().step(1.0 / 60);
    }
    vx::removeEventListenersOfOwner(&end);
    end.won = !results.empty() && results.front().result == BATTLE_RESULT::WIN;
    for (auto& one : battles) one->removeFromParent();
    battles.clear();
    return end;
  }
};

TEST_P(LearnedSkillsTest, AStageWonWithoutTheSkillsIsWonWithThemNoSlower) {
  const SkillFight& f = GetParam();
  ASSERT_FALSE(stage(f).teamListRight.empty()) << f.name;
  for (std::uint32_t seed : kLearnedSkillSeeds) {
    const FightEnd without = fight(f, false, seed);
    const FightEnd with = fight(f, true, seed);
    std::printf("%s seed %u: without %s at %.2f s, with %s at %.2f s\n", f.name.c_str(), seed,
                without.won ? "won" : "lost", without.frames / 60.0, with.won ? "won" : "lost",
                with.frames / 60.0);
    if (!without.won) continue;
    EXPECT_TRUE(with.won) << f.name << " seed " << seed;
    EXPECT_LE(with.frames, without.frames) << f.name << " seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Returning, LearnedSkillsTest, testing::ValuesIn(skillFights()),
                         [](const testing::TestParamInfo<SkillFight>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace vxtest
