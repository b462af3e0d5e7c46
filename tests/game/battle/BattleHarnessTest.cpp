/*
 * Builds battles through the developer harness and checks each way in: typed boxes, a stage row,
 * command-line options and a replacement monster table. Manual or stage input becomes one
 * parameter object holding the waves and backgrounds, which then goes to a headless run; the
 * dialog test goes through the on-screen boxes and the scene stack instead. The game data is one
 * shared object, so a test that sets a table changes what later lookups in that test see. Refused
 * input is checked next to accepted input, so both outcomes of a parser are fixed here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/battle_dev/BattleOptions.h"
#include "app/battle_dev/HarnessParams.h"
#include "app/battle_dev/HeadlessBattle.h"
#include "app/battle_dev/MonsterTableOverride.h"
#include "app/battle_dev/TestBattleLayer.h"
#include "src/data/GameData.h"
#include "src/language/LanguageZh.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

class BattleHarnessTest : public vxtest::BattleSceneTest {};

TEST_F(BattleHarnessTest, BoxesGiveTheirNumbersInOrder) {
  // An entry counts only if it reads as a whole number above zero, and the rest are dropped
  // without disturbing the order: of the seven boxes, 7, 1 and 34 stay, while abc, -3 and 0 go.
  EXPECT_EQ(harness::idsOfBoxes({"7", "", "abc", "1", "-3", "0", "34"}),
            (std::vector<std::int64_t>{7, 1, 34}));
}

TEST_F(BattleHarnessTest, TheManualPathIsOneWaveOverFiveBackgrounds) {
  const auto p = harness::manualParams({1}, {});
  // With no monsters given there is still one wave, whose team is empty. A battle needs that entry
  // to have something to clear.
  ASSERT_EQ(p.teamListRight.size(), 1u);
  EXPECT_TRUE(p.teamListRight[0].team.empty());
  ASSERT_EQ(p.bgList.size(), 5u);
  EXPECT_EQ(p.bgList[0], "res/background/bg_10.jpg");
  EXPECT_EQ(p.bgList[4], "res/background/bg_14.jpg");
  EXPECT_EQ(p.battleTime, 180);
  EXPECT_EQ(p.battleType, BattleType::PVE);
}

TEST_F(BattleHarnessTest, AnEmptyFirstWaveKeepsTheSecondWavesStory) {
  // In monsterID the comma parts waves and the # parts the monsters of one wave, so "0,12#13" is
  // an empty wave followed by 12 and 13. The empty wave is dropped, but the story is picked by the
  // wave's place before the drop: the survivor was second, so of "5#6" it gets 6.
  gameData().setTable("StageInfoList",
                      engine::json::Value::array({{{"instancingid", 9001},
                                                   {"background", "3#4"},
                                                   {"monsterID", "0,12#13"},
                                                   {"storyID", "5#6"}}}));
  gameData().analyseDataByPrimaryKey();
  const auto p = harness::stageParams({1}, "9001");
  ASSERT_EQ(p.teamListRight.size(), 1u);
  ASSERT_EQ(p.teamListRight[0].team.size(), 2u);
  EXPECT_EQ(p.teamListRight[0].team[0].id, 12);
  EXPECT_EQ(p.teamListRight[0].storyId, "6");
  EXPECT_EQ(p.bgList, (std::vector<std::string>{"res/background/bg_3.jpg", "res/background/bg_4.jpg"}));
  // An unknown stage gives no wave at all, unlike the manual path, which gives one empty wave. The
  // dialog test below relies on this difference.
  EXPECT_TRUE(harness::stageParams({1}, "424242").teamListRight.empty());
}

TEST_F(BattleHarnessTest, TheDefaultHeroAgainstAnEmptyWaveWinsAtOnce) {
  auto run = harness::runHeadless(harness::manualParams({1}, {}), 5);
  ASSERT_TRUE(run.result);
  EXPECT_EQ(run.result->result, BATTLE_RESULT::WIN);
  // An enemy wave without units counts as cleared, so the win must come in under 300 frames, which
  // is five seconds at 60 frames a second.
  EXPECT_LT(run.frames, 60 * 5);
}

TEST_F(BattleHarnessTest, TheDialogRunsTheDefaultBattleAndComesBackOrAsksForAHero) {
  battle_test();
  auto* dialog = dynamic_cast<TestBattleLayer*>(findByName("testBattleLayer"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->heroBox(0).getText(), "1");
  const auto scenes = director().getSceneCount();
  tap(*findByName("harnessStart"));
  EXPECT_EQ(director().getSceneCount(), scenes + 1);
  ASSERT_NE(findByName("battleLayer"), nullptr);
  // Six seconds cover the whole default battle and the return, after which the scene count must be
  // back at its value from before the start.
  stepSeconds(6);
  EXPECT_EQ(director().getSceneCount(), scenes);
  // The dialog is looked up again by name because the battle has been on the scene stack in
  // between; the earlier pointer is not relied on.
  dialog = dynamic_cast<TestBattleLayer*>(findByName("testBattleLayer"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->heroBox(0).getText(), "1");
  dialog->heroBox(0).setText("");
  dialog->startBattle();  // the one monster-less wave, but no hero: the set-up refuses
  EXPECT_EQ(director().getSceneCount(), scenes);
  EXPECT_NE(findByText(LANGUAGE_TIPS_WORDS234), nullptr);
  dialog->stageBox().setText("424242");  // no such stage: no wave and no hero
  dialog->startBattle();
  EXPECT_EQ(director().getSceneCount(), scenes);
  EXPECT_NE(findByText(harness::kAddHeroToast), nullptr);
}

TEST_F(BattleHarnessTest, OptionsOfTheCommandLine) {
  std::string error;
  auto o = vxbattle::parseOptions({"--heroes", "1,7,34", "--monsters", "301,302", "--seed", "7"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->heroes, (std::vector<std::int64_t>{1, 7, 34}));
  EXPECT_EQ(o->monsters, (std::vector<std::int64_t>{301, 302}));
  EXPECT_EQ(o->seed, 7u);
  EXPECT_TRUE(o->runsBattle());
  // No arguments at all is valid input: the options parse, but they ask for no battle. That is why
  // the result is dereferenced here without a check.
  EXPECT_FALSE(vxbattle::parseOptions({}, error)->runsBattle());
  // The refused lines are, in order: a list entry that is no number, an option without its value,
  // a stage together with monsters, a negative seed, an unknown option, and a replay together with
  // a stage. Each case holds at least one word, which the failure message reads as bad[0].
  for (const auto& bad : std::vector<std::vector<std::string_view>>{
           {"--heroes", "1,x"}, {"--stage"}, {"--stage", "3", "--monsters", "1"}, {"--seed", "-1"},
           {"--frobnicate"}, {"--replay", "r.json", "--stage", "2"}})
    EXPECT_FALSE(vxbattle::parseOptions(bad, error)) << bad[0];
}

TEST_F(BattleHarnessTest, AMonsterTableFileIsCheckedBeforeItReplacesTheShippedOne) {
  vxtest::TempDir dir;
  auto write = [&](const std::string& name, const std::string& text) {
    const auto path = dir.path() / name;
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the path is handed on.
    std::ofstream(path) << text;
    return path.string();
  };
  // Five files are refused in turn: text that is not JSON, an object in place of a list, a row
  // whose monsterid is 0, a row with a nested list as a value, and a path with no file behind it.
  EXPECT_NE(harness::overrideMonsterTable(write("a.json", "not json")), "");
  EXPECT_NE(harness::overrideMonsterTable(write("b.json", "{}")), "");
  EXPECT_NE(harness::overrideMonsterTable(write("c.json", R"([{"monsterid": 0, "heroid": 302}])")), "");
  EXPECT_NE(harness::overrideMonsterTable(write("d.json", R"([{"monsterid": 5, "heroid": 302, "x": [1]}])")), "");
  EXPECT_NE(harness::overrideMonsterTable(dir.path().string() + "/missing.json"), "");
  // After all the refusals the shipped table still has its rows, so the checks run before anything
  // is replaced.
  EXPECT_GT(gameData().rowCount("MonsterList"), 1000u);
  EXPECT_EQ(harness::overrideMonsterTable(write("e.json", R"([{"monsterid": 5, "heroid": 302, "hp": 9}])")), "");
  // The accepted file takes the place of the table and is not merged into it: one row in the file
  // leaves one row in total.
  EXPECT_EQ(gameData().rowCount("MonsterList"), 1u);
}

}  // namespace

#include "src/battle/SpineAnimal.h"

namespace {

TEST_F(BattleHarnessTest, FiguresAndEarlyUnitsForTheLineUpScreens) {
  auto figure = SpineAnimal::createWithParams({.resourceId = 1});
  ASSERT_TRUE(figure);
  EXPECT_TRUE(figure->bIsExistAnimation("idle"));
  EXPECT_TRUE(figure->bIsExistAnimation("win"));
  EXPECT_TRUE(figure->setAnimation(0, "win", false));
  // A resource that cannot be found gives a null pointer, so callers have to test the result
  // before using the figure.
  EXPECT_FALSE(SpineAnimal::createWithParams({.resourceId = -1}));
  EXPECT_TRUE(createAnimal({.id = 1}));
  EXPECT_FALSE(createAnimal({.id = 2}));  // no combat script
}

}  // namespace
