/*
 * Drives the battle's on-screen controls without a battle behind them: the speed and auto buttons,
 * the story box, the pause dialog and the HUD captions. Each test puts a control into the scene,
 * taps it or sends it an event, then reads back its caption, the callbacks made or the nodes left.
 * Where a control needs an answer from the battle, the test registers listeners on the event bus
 * that play the battle's part. Player level, toasts, time scale and listeners outlive a single
 * control, so the fixture or the test itself sets or clears them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "src/EventName.h"
#include "src/battle/BattleControls.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/StoryLayer.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/language/LanguageFormat.h"
#include "src/macro/Toast.h"
#include "src/vx/EventBus.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"

namespace {

class BattleHudTest : public vxtest::EngineTest {
 protected:
  // The tables are loaded once for the whole suite and dropped after its last test, so the tests
  // share them and should leave them unchanged.
  static void SetUpTestSuite() { gameData().firstInit(vxtest::staticDataDir()); }
  static void TearDownTestSuite() { GameData::reset(); }
  void SetUp() override {
    EngineTest::SetUp();
    vx::resetToasts();
  }
  void TearDown() override {
    vx::resetToasts();
    // The speed button changes the director's own time scale, which would otherwise make the next
    // test's seconds run faster or slower.
    director().setTimeScale(1);
    EngineTest::TearDown();
  }
  std::string caption(VXPushButton& b) {
    auto* l = dynamic_cast<engine::Label*>(b.getLabel());
    // A button whose label is not an engine Label yields an empty text instead of a crash.
    return l ? l->getString() : "";
  }
  // Hands the node to the scene and returns a plain reference. After the call the scene keeps the
  // node alive, so the reference holds only until the node is removed, for instance by a dialog
  // closing itself.
  template <typename T>
  T& show(std::shared_ptr<T> node) {
    node->setPosition(300, 300);
    scene().addChild(node);
    return *node;
  }
};

TEST_F(BattleHudTest, SpeedToggleOffersTheSpeedsOfThePlayersLevel) {
  struct Case {
    int level;
    std::vector<double> scales;  // after each tap
  };
  // At level 5 the button goes round two speeds, 1 and 1.5, so the third tap is at 1.5 again. At
  // level 10 speed 2 joins in, and the third tap comes back to 1.
  const Case cases[] = {{5, {1.5, 1.0, 1.5}}, {10, {1.5, 2.0, 1.0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    gameUser().setLevel(c.level);
    // Reset before the button is made, since the previous case can end at 1.5 and the new button
    // is expected to start with the caption x1.
    director().setTimeScale(1);
    int taps = 0;
    auto& button = show(createSpeedButton(BattleType::PVE, [&] { ++taps; }));
    EXPECT_EQ(caption(button), "x1");
    for (double scale : c.scales) {
      tap(button);
      EXPECT_DOUBLE_EQ(director().getTimeScale(), scale);
    }
    EXPECT_EQ(taps, 3);
    button.removeFromParent();
  }
  EXPECT_EQ(LANGUAGE_KEY_BATTLE_SPEEDX2TIP(), "1级即可享受2倍速战斗！");
}

TEST_F(BattleHudTest, AutoToggleAsksTheBattleAndSendsTheOpposite) {
  bool battleAuto = false;
  std::vector<bool> sent;
  int owner = 0;
  // The button asks for the current state through an event, and the listener writes its answer
  // into the payload. The second listener stores what the button sends, so the next question gets
  // the new state, as in a real battle.
  vx::addEventListener({.name = EVENT_NAME_BATTLE_ISAUTO,
                        .callback =
                            [&](engine::EventCustom& e) {
                              BattleEvent::payloadOf<BattleEvent::FlagQuery>(e)->answer = battleAuto;
                            },
                        .owner = &owner});
  vx::addEventListener({.name = EVENT_NAME_BATTLE_AUTO,
                        .callback =
                            [&](engine::EventCustom& e) {
                              battleAuto = BattleEvent::payloadOf<BattleEvent::AutoSwitch>(e)
                                               ->autoOn.value_or(false);
                              sent.push_back(battleAuto);
                            },
                        .owner = &owner});
  gameUser().setLevel(9);
  auto& button = show(createAutoButton(BattleType::PVE));
  EXPECT_EQ(caption(button), kAutoOffCaption);
  // At level 9 the tap sends no event and shows the limit toast; level 10 is the first that
  // passes. Two taps from off then send true and false, which leaves the caption at off.
  tap(button);
  EXPECT_TRUE(sent.empty());
  EXPECT_NE(findByText(LANGUAGE_AUTOBATTLETIP_LIMIT()), nullptr);
  gameUser().setLevel(10);
  tap(button);
  tap(button);
  EXPECT_EQ(sent, (std::vector<bool>{true, false}));
  EXPECT_EQ(caption(button), kAutoOffCaption);
  // The listeners capture this test's locals by reference, so they must go before the test
  // returns. The address of owner serves only as the key to find them.
  vx::removeEventListenersOfOwner(&owner);
}

TEST_F(BattleHudTest, AutoStartsOnOnlyForRivalFights) {
  EXPECT_FALSE(getAutoState(BattleType::PVE));
  EXPECT_FALSE(getAutoState(BattleType::GOLD_COPY_PVE));
  EXPECT_TRUE(getAutoState(BattleType::PVP_LADDER));
  EXPECT_TRUE(getAutoState(BattleType::MULTICOPY_FIGHT));
}

TEST_F(BattleHudTest, StoryShowsItsLinesAndCallsBackOnceAfterTheLast) {
  const auto lines = StoryLayer::linesOf("1");
  ASSERT_EQ(lines.size(), 2u);
  int calls = 0;
  auto& story = show(StoryLayer::create({.storyId = "1", .callback = [&] { ++calls; }}));
  story.setPosition(0, 0);
  EXPECT_NE(findByText(lines[0].text), nullptr);
  // One tap moves on one line. With two lines the first tap shows the second and the callback
  // stays silent; the second tap closes the layer and calls back.
  tap(*findByName("storyBox"));
  EXPECT_NE(findByText(lines[1].text), nullptr);
  EXPECT_EQ(calls, 0);
  tap(*findByName("storyBox"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(findByName("storyLayer"), nullptr);
  // Ten more seconds let any timer of the closed story run out, which must not bring a second
  // callback.
  stepSeconds(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(BattleHudTest, StoryGoesOnByItselfAndAStoryWithoutLinesClosesAtOnce) {
  int calls = 0;
  show(StoryLayer::create({.storyId = "1", .callback = [&] { ++calls; }})).setPosition(0, 0);
  // The extra 0.1 s puts the clock just past the first line's time. Another full line time then
  // ends at 0.1 s past the second, so the callback falls due without any tap.
  stepSeconds(StoryLayer::kLineTime + 0.1);
  EXPECT_EQ(calls, 0);
  stepSeconds(StoryLayer::kLineTime);
  EXPECT_EQ(calls, 1);
  int none = 0;
  show(StoryLayer::create({.storyId = "999999", .callback = [&] { ++none; }}));
  // A story without lines still calls back, so whoever waits for its end is not left hanging; two
  // frames are allowed for it.
  stepFrames(2);
  EXPECT_EQ(none, 1);
}

}  // namespace

#include "src/battle/BattleUIPauseLayer.h"
#include "src/battle/hud/BattleUIEquipCopyLayer.h"
#include "src/battle/hud/BattleUIExploreLayer.h"
#include "src/battle/hud/BattleUIGoldCopyLayer.h"
#include "src/battle/hud/BattleUINXNLayer.h"
#include "src/battle/hud/BattleUIPvpRobberyLayer.h"
#include "src/battle/hud/BattleUIWorldBoss.h"

namespace {

TEST_F(BattleHudTest, PauseDialogResumesOnceOrQuitsOnce) {
  int resumes = 0, quits = 0, owner = 0;
  vx::addEventListener({.name = EVENT_NAME_BATTLE_RESUME,
                        .callback = [&](engine::EventCustom&) { ++resumes; },
                        .owner = &owner});
  show(BattleUIPauseLayer::create(BattleType::PVE)).setPosition(0, 0);
  // The quit button exists only if a quit callback was given. Going on sends the resume event,
  // while quitting calls the callback and sends no resume, so the count stays at 1 below.
  EXPECT_EQ(findByName("pauseQuit"), nullptr);
  tap(*findByName("pauseGoOn"));
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(findByName("battlePauseLayer"), nullptr);
  show(BattleUIPauseLayer::create(BattleType::PVE, [&] { ++quits; })).setPosition(0, 0);
  tap(*findByName("pauseQuit"));
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(findByName("battlePauseLayer"), nullptr);
  vx::removeEventListenersOfOwner(&owner);
}

TEST_F(BattleHudTest, HudLayersShowTheirCaptionAndFigures) {
  EXPECT_EQ(BattleUIExploreLayer::create()->caption(), "关卡挑战");
  EXPECT_EQ(BattleUIExploreLayer::create(BattleType::MULTICOPY_FIGHT)->caption(), "组队副本");
  EXPECT_EQ(BattleUIEquipCopyLayer::create()->caption(), "副本挑战");
  auto rival = BattleUIPvpRobberyLayer::create({{"name", "阿福"}, {"level", 23}},
                                               BattleType::PVP_LADDER);
  EXPECT_EQ(rival->caption(), "对手：阿福");
  EXPECT_EQ(rival->figures(), "等级 23");
  // winInfo turns into one sign per fight: 1 is a win, 0 a loss and -1 a fight without a result,
  // so 1, 0, -1 reads "胜 负 -".
  auto nxn = BattleUINXNLayer::create(
      {{"nowCount", 2}, {"winInfo", engine::json::Value::array({1, 0, -1})}},
      BattleType::PVP_SHURA);
  EXPECT_EQ(nxn->caption(), "第2场");
  EXPECT_EQ(nxn->figures(), "胜 负 -");
}

TEST_F(BattleHudTest, GoldAndBossHudsCountThePlayersHits) {
  auto& gold = show(BattleUIGoldCopyLayer::create(60, 0.1, 5, nullptr));
  auto& boss = show(BattleUIWorldBoss::create({{"name", "八爪王"}}));
  EXPECT_EQ(gold.caption(), "金币副本 第5关");
  // Both HUDs listen to the same event. Two hits of 155 make 310 damage for the boss, and at 0.1
  // gold per point 31 gold. A single hit is worth 15.5, so the fraction must be kept between hits:
  // rounding each would give 30 or 32.
  GoldCopyGoldNum hit{.hurt_num = 155, .target = {10, 20}};
  BattleEvent::dispatch(BattleUIGoldCopyLayer::kGoldEvent, hit);
  BattleEvent::dispatch(BattleUIGoldCopyLayer::kGoldEvent, hit);
  EXPECT_EQ(gold.gold(), 31);
  EXPECT_EQ(gold.figures(), "金币：31");
  EXPECT_DOUBLE_EQ(boss.damage(), 310);
  EXPECT_EQ(boss.figures(), "伤害：310");
  // Kill money is added in full, without the 0.1 rate: 31 + 350000 = 350031.
  GoldCopyGoldNum kill{.killmoney = 350000};
  BattleEvent::dispatch(BattleUIGoldCopyLayer::kGoldEvent, kill);
  EXPECT_EQ(gold.gold(), 350031);
}

}  // namespace
