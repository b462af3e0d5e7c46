// Own heroes fight with the skills they have learned: the returning player of `make run` logs in,
// opens the adventure map, launches the elite stage after its progress from its line-up with its
// four strongest heroes, and in the battle they cast their active skills 1 and 2, while the one
// skill the player has not learned (hero 1's second) never comes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "src/battle/Animal.h"
#include "src/battle/BattleLayer.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "tests/game/app/ReturningPlayerFixture.h"
#include "tests/game/battle/CastLog.h"

namespace vxtest {
namespace {

class OwnHeroSkills : public ReturningPlayerCity {};

TEST_F(OwnHeroSkills, TheReturningPlayersHeroesCastTheSkillsTheyHaveLearned) {
  using returning::kClosedSkill;
  using returning::kClosedSkillHero;
  const std::string closedField = "skillid" + std::to_string(kClosedSkill) + "lv";
  EXPECT_EQ(DBTableHeroSkill::getData(returning::kUserId, {{"heroid", kClosedSkillHero}})
                [closedField],
            0);

  // The adventure map's elite stages, on the chapter the player's progress has reached: the
  // stage after the progress, the strongest the player may fight.
  tap(*hud()->getButton("menu_experice"));
  stepSeconds(2);
  auto* map = topLayout<StageChapterLayer>();
  ASSERT_NE(map, nullptr);
  tap(*vxtest::findByName(map, "eliteBtn"));
  stepSeconds(2);
  const int next = returning::kEliteStage + 1;
  const auto chapter = engine::json::getInt(
      gameData().getDataFromCSV("EliteStageInfoList",
                                engine::json::Value{{"instancingid", std::to_string(next)}}),
      "chapterid");
  ASSERT_EQ(map->shownKind(), ChapterType::ELite);
  ASSERT_EQ(map->currentPage(), chapter - 1);
  auto* page = map->pageStrip()->cellAtIndex(chapter - 1);
  ASSERT_NE(page, nullptr);
  auto* stage = vxtest::findByName(page, "stage_" + std::to_string(next));
  ASSERT_NE(stage, nullptr);
  tap(*stage);
  stepFrames(2);
  auto* pop = topLayout<StageLayer>();
  ASSERT_NE(pop, nullptr);
  tap(*vxtest::findByName(pop, "stageFight"));
  stepSeconds(1);

  // The four strongest heroes: 49, 48, 51 and hero 1, whose second skill is not learned.
  auto* lineup = topLayout<SelectHeroNewLayer>();
  ASSERT_NE(lineup, nullptr);
  for (int i = 0; i < 4; ++i) {
    auto* cell = lineup->tableView()->cellAtIndex(i);
    ASSERT_NE(cell, nullptr);
    tap(*vxtest::findByName(cell, "portrait"));
    stepSeconds(0.5);
  }
  ASSERT_EQ(lineup->_Spine_List.size(), 4u);
  auto* root = lineup->getParent();
  tap(*lineup->startButton());
  stepFrames(2);
  // A fifth hero could still join: the player goes on all the same.
  auto* ask = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(lineup, "start_tip_dialog"));
  ASSERT_NE(ask, nullptr);
  tap(*ask->getRightButton());
  BattleLayer* battle = nullptr;
  ASSERT_TRUE(until([&] { return (battle = childOf<BattleLayer>(root)) != nullptr; }));
  ASSERT_EQ(battle->leftAnimals().size(), 4u);
  

  CastLog casts;
  casts.watch(*battle);
  ASSERT_TRUE(stepUntil(
      [&] {
        standIn.poll();
        casts.step();
        return server.requestCount(gameloop::kValidationPath) > 0;
      },
      60 * 400));
  // The stage is over within two skill cooldowns: the first active skills of the cycles come
  // (1 and 2), a third does not have the time.
  EXPECT_TRUE(casts.casted('1')) << casts.summary();
  EXPECT_TRUE(casts.casted('2')) << casts.summary();
  ASSERT_TRUE(casts.processes.count(kClosedSkillHero)) << casts.summary();
  const char closed = static_cast<char>('0' + kClosedSkill);
  EXPECT_EQ(casts.processes[kClosedSkillHero].find(closed), std::string::npos)
      << casts.processes[kClosedSkillHero];
  EXPECT_FALSE(casts.casted(kClosedSkillHero, closed)) << casts.summary();
}

}  // namespace
}  // namespace vxtest
