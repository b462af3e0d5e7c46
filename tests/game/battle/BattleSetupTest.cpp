/*
 * Sets whole battles up on the running scene and checks what the layer makes of its parameters:
 * where units stand, which controls show, which set-ups are refused, and what it records and
 * delivers at the end. A test adjusts the fixture's default parameters, builds the layer with
 * them, then drives it by stepping time, calling it or dispatching battle events. Event queries
 * are answered in place, so the struct is read after the dispatch. Finished records arrive through
 * the end callback in the fixture's results list, which keeps growing across the battles of one
 * test.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"

#include <fstream>
#include <sstream>

#include "engine/ui/Label.h"
#include "src/battle/AvatarButton.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleRules.h"
#include "src/battle/backgrounds/BattleBackground.h"
#include "src/battle/worldBuffs/WorldBuff.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/support/NodeQuery.h"

namespace {

using namespace BattleEvent;
namespace br = battleRules;

class BattleSetupTest : public vxtest::BattleSceneTest {
 protected:
  // A missing node and one that isn't a label both give an empty string, so a renamed label fails
  // as a text mismatch instead of crashing.
  std::string labelText(std::string_view name) {
    auto* l = dynamic_cast<engine::Label*>(findByName(name));
    return l ? l->getString() : "";
  }
};

TEST_F(BattleSetupTest, FiveAgainstFiveStandOffScreenOnTheirRows) {
  auto& b = battle(params(heroes({1, 3, 4, 5, 6}), {monsters({1, 2, 3, 4, 5})}));
  const float w = b.getContentSize().width;
  ASSERT_EQ(b.leftAnimals().size(), 5u);
  ASSERT_EQ(b.rightAnimals().size(), 5u);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    auto& hero = *b.leftAnimals()[k - 1];
    // Expected places come from the rule functions with the layer's real width, so this checks
    // that the layer applies them, while their numbers are pinned in the rules' own tests.
    EXPECT_FLOAT_EQ(hero.getPositionX(), br::playerStart(w, k).pos.x);
    EXPECT_FLOAT_EQ(hero.getPositionY(), br::playerStart(w, k).pos.y);
    EXPECT_EQ(hero.getLocalZOrder(), k % 2 == 0 ? 10 : 0);
    EXPECT_EQ(hero.getLineNum(), hero.getLocalZOrder());
    EXPECT_EQ(hero.getStandId(), k);
    EXPECT_EQ(hero.getSide(), BATTLE_SIDE::LEFT);
    auto& enemy = *b.rightAnimals()[k - 1];
    EXPECT_FLOAT_EQ(enemy.getPositionX(), br::enemyStart(w, k, 5).pos.x);
    EXPECT_EQ(enemy.getSide(), BATTLE_SIDE::RIGHT);
    EXPECT_EQ(enemy.getWave(), 1);
  }
  const auto buttons = b.avatarButtons();
  ASSERT_EQ(buttons.size(), 5u);
  // No order is assumed in the button list; the search finds the rightmost one, which has to
  // belong to the first hero.
  float rightmost = -1e9f;
  AvatarButton* front = nullptr;
  for (auto* button : buttons)
    if (button->getPositionX() > rightmost) rightmost = button->getPositionX(), front = button;
  EXPECT_EQ(front->getAnimal(), b.leftAnimals()[0].get());
}

// Every avatar button, with its portrait and its HP and MP bars, lies whole on the window.
TEST_F(BattleSetupTest, TheAvatarButtonsAndTheirBarsLieWholeOnTheWindow) {
  auto& b = battle(params(heroes({1, 3, 4, 5, 6}), {monsters({1})}));
  const engine::Rect window{{0, 0}, b.getContentSize()};
  const auto buttons = b.avatarButtons();
  ASSERT_EQ(buttons.size(), 5u);
  for (auto* button : buttons) {
    std::vector<engine::Node*> parts{button};
    // The list grows while it is walked, which visits the whole tree below the button. The index
    // stays valid when the vector reallocates, where an iterator would not. A hidden child is left
    // out along with everything under it.
    for (std::size_t i = 0; i < parts.size(); ++i) {
      for (const auto& child : parts[i]->getChildren()) {
        if (child->isVisible()) parts.push_back(child.get());
      }
    }
    for (auto* part : parts) {
      if (part->getContentSize().width <= 0) continue;
      EXPECT_TRUE(vxtest::inside(vxtest::worldRect(*part), window))
          << part->getName() << " of the button at x " << button->getPositionX();
    }
  }
}

TEST_F(BattleSetupTest, ASeventhEnemyStandsOnRowFive) {
  auto& b = battle(params(heroes({1}), {monsters({1, 2, 3, 4, 5, 6, 7})}));
  const float w = b.getContentSize().width;
  auto& seventh = *b.rightAnimals()[6];
  EXPECT_FLOAT_EQ(seventh.getPositionX(), 1.05f * w + 0.07f * w * 7 + 80 + 80 * 7);
  EXPECT_FLOAT_EQ(seventh.getPositionY(), 255);
  EXPECT_EQ(seventh.getLocalZOrder(), 5);
}

TEST_F(BattleSetupTest, OnlyLongRangeUnitsReachFurtherByTheirSlot) {
  // Base ranges are read from units outside the battle, before any slot bonus can apply.
  const double peacock = hero(4)->getSkill(SkillSlot::skillid).range;  // stand range 300
  const double panda = hero(1)->getSkill(SkillSlot::skillid).range;    // stand range 180
  auto& b = battle(params(heroes({1, 1, 4}), {monsters({1})}));
  // Hero 4 sits in slot 3 and gains 120; hero 1 in slot 2 stays at its base, its stand range of
  // 180 being under the 250 limit.
  EXPECT_DOUBLE_EQ(b.leftAnimals()[2]->getSkill(SkillSlot::skillid).range, peacock + 120);
  EXPECT_DOUBLE_EQ(b.leftAnimals()[1]->getSkill(SkillSlot::skillid).range, panda);
}

TEST_F(BattleSetupTest, CountdownShowsMinutesAndSecondsAndTicksOnceASecond) {
  auto p = params(heroes({1}), {monsters({1})});
  p.battleTime = 605;
  battle(p);
  EXPECT_EQ(labelText("countdownLabel"), "10:05");
  // The battle was never started: the clock runs from set-up on. The extra 0.02 s carries the step
  // past the first tick.
  stepSeconds(1.02);
  EXPECT_EQ(labelText("countdownLabel"), "10:04");
  EXPECT_EQ(labelText("waveLabel"), "1/1");
}

TEST_F(BattleSetupTest, TheTimeoutEndsTheBattleButNeverATutorial) {
  auto p = params(heroes({1}), {monsters({1})});
  p.battleTime = 2;
  auto& b = battle(p);
  ASSERT_TRUE(b.start());
  stepSeconds(2.05);
  EXPECT_TRUE(b.isEnded());
  // The fight is over, but the record is held back while the timeout animation plays.
  EXPECT_TRUE(results.empty());
  EXPECT_NE(findByName("timeoutAnimation"), nullptr);
  stepSeconds(1.5);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, BATTLE_RESULT::TIMEOUT);
  EXPECT_DOUBLE_EQ(results[0].battleCostTime, 2);
  // The battle stays paused while it greys its units over 2 s and fades and empties its
  // controls.
  stepSeconds(0.6);
  EXPECT_TRUE(b.isPausedBattle());
  for (const auto& unit : {b.leftAnimals()[0], b.rightAnimals()[0]})
    EXPECT_EQ(unit->getColor(), (engine::Color3B{200, 200, 200}));
  EXPECT_TRUE(b.controlLayer()->getChildren().empty());

  results.clear();
  p.isGuide = 2;
  p.isAuto = true;
  auto& tutorial = battle(p);
  EXPECT_FALSE(tutorial.isAuto());
  // Looked up from this layer down, because the first battle is still on the scene with labels of
  // the same names.
  EXPECT_FALSE(tutorial.getChildByName("controlLayer")
                   ->getChildByName("clockButton")
                   ->getChildByName("countdownLabel")
                   ->isVisible());
  stepSeconds(5);
  EXPECT_FALSE(tutorial.isEnded());
  // Five seconds against a limit of two leave the clock at 0, neither negative nor ending the
  // battle.
  EXPECT_EQ(tutorial.secondsLeft(), 0);
}

TEST_F(BattleSetupTest, BattleTypesChooseTheirControls) {
  struct Case {
    BattleType type;
    bool clockCentred, autoButton, waveLabel, countdown, taps, autoOn;
  };
  const Case cases[] = {
      {BattleType::PVE, false, true, true, true, true, false},
      {BattleType::PVP_SHURA, true, false, false, true, false, true},
      {BattleType::PVP_GUILDFIGHT, true, false, false, true, false, true},
      {BattleType::MULTICOPY_FIGHT, false, true, true, true, false, true},
      {BattleType::GOLD_COPY_PVE, false, true, false, false, true, false},
      {BattleType::WORLDBOSS_PVE, false, true, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto p = params(heroes({1, 3}), {monsters({1}), monsters({2}), monsters({3})});
    p.battleType = c.type;
    auto& b = battle(p);
    auto* controls = b.getChildByName("controlLayer");
    auto* clock = controls->getChildByName("clockButton");
    EXPECT_EQ(clock->getPositionX() == b.getContentSize().width / 2, c.clockCentred);
    // The auto button is absent altogether where it isn't wanted, while the wave label and
    // countdown exist in each case and are only hidden.
    EXPECT_EQ(controls->getChildByName("autoButton") != nullptr, c.autoButton);
    EXPECT_EQ(controls->getChildByName("waveLabel")->isVisible(), c.waveLabel);
    EXPECT_EQ(clock->getChildByName("countdownLabel")->isVisible(), c.countdown);
    for (auto* button : b.avatarButtons()) EXPECT_EQ(button->hasTapAction(), c.taps);
    EXPECT_EQ(b.isAuto(), c.autoOn);
    b.removeFromParent();
  }
}

TEST_F(BattleSetupTest, RefusedSetUpsAreReportedAndCannotStart) {
  struct Case {
    const char* what;
    // Spoils one thing in otherwise valid parameters, so the error reported can have only that
    // cause.
    std::function<void(BattleParams&)> change;
    BattleSetupError error;
  };
  const Case cases[] = {
      {"no wave", [](BattleParams& p) { p.teamListRight.clear(); }, BattleSetupError::NoWaves},
      {"no team", [](BattleParams& p) { p.teamListLeft.clear(); }, BattleSetupError::NoTeam},
      {"unscripted hero", [](BattleParams& p) { p.teamListLeft[0].push_back({.id = 2}); },
       BattleSetupError::UnitNotBuilt},
      {"unscripted enemy of a later wave",
       [](BattleParams& p) {
         // The second wave can be built and the third can't, which shows that set-up looks ahead
         // to later waves instead of waiting for them to walk in.
         p.teamListRight.push_back({.team = {{.id = 1, ._type = ANIMAL_TYPE::MONSTER}}});
         p.teamListRight.push_back({.team = {{.id = 2}}});
       },
       BattleSetupError::UnitNotBuilt},
      {"unknown background", [](BattleParams& p) { p.bgType = 3; }, BattleSetupError::NoBackground},
      {"no time limit", [](BattleParams& p) { p.battleTime.reset(); }, BattleSetupError::NoBattleTime},
      {"zero time limit", [](BattleParams& p) { p.battleTime = 0; }, BattleSetupError::NoBattleTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = params(heroes({1}), {monsters({1})});
    c.change(p);
    BattleSetup setup;
    auto& b = battle(p, &setup);
    EXPECT_FALSE(setup);
    EXPECT_EQ(setup.error, c.error);
    EXPECT_FALSE(b.start());
    // A refused layer must not answer battle queries either, so the field stays empty.
    RandomQuery q{.heroid = 1};
    dispatch(EVENT_NAME_BATTLE_GET_RANDOM, q);
    EXPECT_FALSE(q.random);
    b.removeFromParent();
  }
}

TEST_F(BattleSetupTest, RandomDrawsAreRecordedPerSideAndHeroIdInDrawOrder) {
  // Two units share hero id 1, and the record is keyed by side and hero id, so their draws land in
  // one list.
  auto& b = battle(params(heroes({1, 1}), {monsters({1})}));
  RandomQuery zero{.standId = 1, .side = BATTLE_SIDE::LEFT, .heroid = 1, .max = 0};
  dispatch(EVENT_NAME_BATTLE_GET_RANDOM, zero);
  // A maximum of 0 can only give 0, yet the draw is still recorded.
  EXPECT_EQ(zero.random, 0);
  RandomQuery three{.standId = 2, .side = BATTLE_SIDE::LEFT, .heroid = 1, .max = 3};
  dispatch(EVENT_NAME_BATTLE_GET_RANDOM, three);
  ASSERT_TRUE(three.random);
  EXPECT_LE(*three.random, 3);
  RandomQuery plain{.side = BATTLE_SIDE::RIGHT, .heroid = 302};
  dispatch(EVENT_NAME_BATTLE_GET_RANDOM, plain);
  // Without a maximum of its own a query draws up to 100.
  EXPECT_LE(*plain.random, 100);
  EXPECT_EQ(*b.recorder().randomRecord().listOf("left", 1), (std::vector<int>{0, *three.random}));
  EXPECT_EQ(b.recorder().randomRecord().listOf("right", 302)->size(), 1u);
}

TEST_F(BattleSetupTest, OneDimDismissLiftsOneLevelAndTheLastRestoresTheBackground) {
  auto& b = battle(params(heroes({1, 3}), {monsters({1})}));
  auto& a = *b.leftAnimals()[0];
  auto& c = *b.leftAnimals()[1];
  a.setDimCount(1);
  a.showDim(true);
  c.setDimCount(2);
  c.showDim(true);
  b.background()->setAllColor(BATTLE_DIM_COLOR);
  // Neither hero has id 7: a dismissal lowers the count of each dimmed unit, whoever sent it.
  DimDismiss d{.heroid = 7};
  dispatch(EVENT_NAME_PLAY_SUPER_DIM_DISMISS, d);
  EXPECT_EQ(a.getDimCount(), 0);
  EXPECT_FALSE(a.isDim());
  EXPECT_EQ(c.getDimCount(), 1);
  EXPECT_EQ(b.background()->getMoveNode()->getColor(), BATTLE_DIM_COLOR);
  dispatch(EVENT_NAME_PLAY_SUPER_DIM_DISMISS, d);
  EXPECT_EQ(c.getDimCount(), 0);
  // Its count was already 0 and must not fall to -1.
  EXPECT_EQ(a.getDimCount(), 0);
  EXPECT_EQ(b.background()->getMoveNode()->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(BattleSetupTest, DamageRecordsGrowTheAttackersLineAndPayGoldOnlyForOthers) {
  auto& b = battle(params(heroes({1}), {monsters({1})}));
  int gold = 0;
  // The address of the local counter serves as the owner key, and the listener is removed by it
  // below before the counter goes out of scope.
  vx::addEventListener({.name = "GOLD_COPY_GET_GOLD_NUM",
                        .callback = [&](engine::EventCustom&) { ++gold; },
                        .owner = &gold});
  auto* hero = b.leftAnimals()[0].get();
  auto* enemy = b.rightAnimals()[0].get();
  HurtRecord hit{.animal = hero, .hurt = 120, .target = enemy};
  dispatch(EVENT_NAME_BATTLE_DATA_HURT_RECORD, hit);
  HurtRecord self{.animal = hero, .hurt = 30, .target = hero};
  dispatch(EVENT_NAME_BATTLE_DATA_HURT_RECORD, self);
  HurtRecord back{.animal = enemy, .hurt = 55, .target = hero};
  dispatch(EVENT_NAME_BATTLE_DATA_HURT_RECORD, back);
  // Three hits, one payment: the hero's blow on itself and the enemy's blow on the hero earn
  // nothing.
  EXPECT_EQ(gold, 1);
  const auto [left, right] = b.getReportDataTeam();
  // 120 on the enemy plus 30 on itself; self-inflicted damage still counts.
  EXPECT_DOUBLE_EQ(left[0][0].hurt, 150);
  EXPECT_DOUBLE_EQ(right[0][0].hurt, 55);
  UnitEvent dead{.animal = enemy};
  enemy->setMp(500);
  dispatch(EVENT_NAME_BATTLE_DEAD, dead);
  EXPECT_DOUBLE_EQ(enemy->getMp(), 0);
  vx::removeEventListenersOfOwner(&gold);
}

std::string setupGoldenFile(const std::string& name) {
  std::ifstream in(engine::FileUtils::sourceResourceRoot().parent_path() / "tests/game/battle/golden" / name);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

TEST_F(BattleSetupTest, AForcedEndDeliversTheRecordOnceAndMatchesTheGoldenFile) {
  auto p = params(heroes({1, 3, 4}), {monsters({1, 2}), monsters({11}), monsters({12, 13})});
  p.instancingid = 0;
  p.battleType = BattleType::ELITE_PVE;
  auto& b = battle(p);
  RandomQuery q{.side = BATTLE_SIDE::LEFT, .heroid = 3};
  dispatch(EVENT_NAME_BATTLE_GET_RANDOM, q);
  // One fallen hero out of three costs one star, hence the 2 below.
  b.leftAnimals()[1]->setHpNow(0);
  stepSeconds(35.02);  // 35 s of the 90 pass
  b._showResult(BATTLE_RESULT::WIN);
  // The second call comes too late: the WIN stands and no second record is delivered.
  b._showResult(BATTLE_RESULT::FAIL);
  ASSERT_EQ(results.size(), 1u);
  const auto& r = results[0];
  EXPECT_EQ(r.result, BATTLE_RESULT::WIN);
  EXPECT_EQ(r.star, 2);
  EXPECT_DOUBLE_EQ(r.battleCostTime, 35);
  ASSERT_EQ(r.right.size(), 3u);
  // The third wave never came on, yet it is reported with stand ids counted from 101.
  EXPECT_EQ(r.right[2][1].standId, 102);
  EXPECT_EQ(r.right[2][1].heroid, 13);
  EXPECT_EQ(r.toJson().dump(2) + "\n", setupGoldenFile("forced_end.json"));
  // The record handed over is the launcher's own: later draws do not change it.
  dispatch(EVENT_NAME_BATTLE_GET_RANDOM, q);
  EXPECT_EQ(results[0].randomList.listOf("left", 3)->size(), 1u);
}

TEST_F(BattleSetupTest, TwoScenesInSequenceDoNotSilenceEachOther) {
  auto p = params(heroes({1}), {monsters({1})});
  auto& first = battle(p);
  auto& second = battle(p);
  // Both layers listen to the same events; removing the older must leave the younger's listeners
  // in place.
  first.removeFromParent();
  RandomQuery q{.side = BATTLE_SIDE::LEFT, .heroid = 1};
  dispatch(EVENT_NAME_BATTLE_GET_RANDOM, q);
  EXPECT_TRUE(q.random);
  EXPECT_EQ(second.recorder().randomRecord().listOf("left", 1)->size(), 1u);
  PlaySuperQuery s{.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 1};
  dispatch(EVENT_NAME_PLAY_SUPER_ACT, s);
  EXPECT_TRUE(s.isPlaySuper.has_value());
}

TEST_F(BattleSetupTest, TheWavesGivenStayTheLaunchersOwn) {
  auto p = params(heroes({1}), {monsters({1}), monsters({2})});
  battle(p)._showResult(BATTLE_RESULT::FAIL);
  EXPECT_EQ(p.teamListRight.size(), 2u);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].wave, 1);
  EXPECT_EQ(results[0].right[1][0].standId, 101);
}

}  // namespace

namespace {

TEST_F(BattleSetupTest, TheWorldBuffsAndTheirBoundsReachTheBackground) {
  auto p = params(heroes({1}), {monsters({1}), monsters({2})});
  p.worldBuff = "3#0";
  p.worldBuffDamage = "50#30";
  auto& b = battle(p);
  ASSERT_NE(b.background()->getWorldBuff(), nullptr);
  // The damage bounds come back lowest first, although the string gives 50 before 30.
  EXPECT_EQ(b.background()->getWorldBuff()->getBuffHurt(), (std::pair{30, 50}));
  EXPECT_EQ(b.background()->worldBuffIdOfStep(2), 0);
}

TEST_F(BattleSetupTest, AWaveWalkingInIsOnScreenOnlyFromTwentyPointsInside) {
  auto& b = battle(params(heroes({1}), {monsters({1000005})}));
  ASSERT_TRUE(b.start());
  const float w = b.getContentSize().width;
  auto& enemy = *b.rightAnimals()[0];
  // Still beyond the right edge after the start, the enemy counts as alive but not as on screen.
  EXPECT_TRUE(b.getAliveAndInScreenTeam(BATTLE_SIDE::RIGHT).empty());
  EXPECT_EQ(b.getAliveTeam(BATTLE_SIDE::RIGHT).size(), 1u);
  // Moved by hand with no time stepped, so the unit can't walk on between the checks. The margin
  // is inclusive: 20 points inside counts, 19 doesn't.
  enemy.setPositionX(w - 19);
  EXPECT_TRUE(b.getAliveAndInScreenTeam(BATTLE_SIDE::RIGHT).empty());
  enemy.setPositionX(w - 20);
  EXPECT_EQ(b.getAliveAndInScreenTeam(BATTLE_SIDE::RIGHT).size(), 1u);
}

}  // namespace
