// Hero 25: the normal arrow aimed off by a cosmetic draw on both axes, its tip arriving there,
// the landed-arrow call after the hurt; the self-turning skill-2 arrow; the super's shake.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Sprite.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/VXArrow.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

// Tests of hero 25 with its random aim under control. Every cosmetic draw is answered with `draw`,
// and each landed-arrow event is stored together with the number of hurts recorded by then. The
// tests launch an attack, follow the arrow to its landing and compare its position, the event's
// payload and the hurts.
class KoalaTest : public HeroScriptTest {
 protected:
  void SetUp() override {
    HeroScriptTest::SetUp();
    // The lambda reads the field at each draw, so a test can change `draw` between casts without
    // installing a new answer.
    answerCosmeticDraws([this] { return std::optional<int>(draw); });
    vx::addEventListener({EVENT_NAME_BATTLE_ANIMAL_CLICKED,
                          [this](engine::EventCustom& e) {
                            auto* c = BattleEvent::payloadOf<BattleEvent::AnimalClicked>(e);
                            clicked.push_back(*c);
                            // The count is taken while the event is being sent, so 1 means that
                            // one hurt came before it and 0 would mean the event came first.
                            hurtsBeforeClick.push_back(landed.size());
                          },
                          this});
  }
  int draw = 1;
  std::vector<BattleEvent::AnimalClicked> clicked;
  std::vector<std::size_t> hurtsBeforeClick;
};

TEST_F(KoalaTest, TheArrowsTipArrivesOffTheMiddleByTheDrawOnBothAxes) {
  // These are the two ends of the asked range. The offset is the draw minus 10, so 1 gives -9 and
  // 20 gives +10: an aim at x 800 becomes 791 or 810, and y shifts by the same amount.
  for (int value : {1, 20}) {
    draw = value;
    clicked.clear();
    landed.clear();
    played.clear();
    auto koala = hero(25);
    auto target = foe(800);
    attack(*koala, "atk", {target.get()});
    stepSeconds(0.52);  // "onAtkDone" at 0.5 s
    ASSERT_EQ(cosmeticAsked.back(), (std::pair{1, 20}));
    auto arrow = played.back().node.lock();
    ASSERT_TRUE(dynamic_cast<engine::Sprite*>(arrow.get()));
    // The anchor is the middle of the right edge, so the node's position is the arrow's tip and
    // can be compared with the aim directly.
    EXPECT_EQ(arrow->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
    // Read in flight, because the event must report the angle the arrow flew at.
    float rotation = arrow->getRotation();
    engine::Vec2 aim = target->getSlotPositionInWorld("midPoint");
    engine::Vec2 last = arrow->getPosition();
    while (arrow->getParent()) {
      last = arrow->getPosition();
      stepFrames(1);
    }
    // The held pointer keeps the arrow readable after its removal. This gives the landing point,
    // while the value from the loop is one frame older.
    last = arrow->getPosition();
    int r = value - 10;
    EXPECT_NEAR(last.x, aim.x + r, 0.01);
    EXPECT_NEAR(last.y, aim.y + r, 0.01);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].randValue, r);
    EXPECT_EQ(clicked[0].rotation, rotation);
    EXPECT_EQ(clicked[0].path, "res/effect/025/zidanpugong1.png");
    EXPECT_EQ(clicked[0].attacker, koala.get());
    EXPECT_EQ(clicked[0].beAttacker, target.get());
    EXPECT_EQ(hurtsBeforeClick[0], 1u);  // after the hurt
    drop(koala);
    drop(target);
  }
}

TEST_F(KoalaTest, TheLandedArrowNamesTheFirstTargetEvenWhenItDiedInFlight) {
  auto koala = hero(25);
  auto first = foe(800), second = foe(820);
  attack(*koala, "atk", {first.get(), second.get()});
  stepSeconds(0.52);
  // The arrow left at 0.5 s, so this death falls within its flight: the hurt skips the first
  // target, yet the event still names it.
  first->playAnimation("death");
  stepSeconds(1);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0].beAttacker, first.get());
  EXPECT_EQ(hurtsBeforeClick[0], 1u);  // the living second target only
  EXPECT_EQ(landed[0].target, second.get());
}

TEST_F(KoalaTest, SkillTwoFliesOnlyAtALivingFirstTargetFadingInAndHurtsItAlone) {
  auto koala = hero(25);
  auto dead = foe(800);
  dead->playAnimation("death");
  attack(*koala, "atk2", {dead.get()});
  stepSeconds(1.2);
  EXPECT_TRUE(std::none_of(played.begin(), played.end(), [](const Played& p) {
    return dynamic_cast<VXArrow*>(p.node.lock().get()) != nullptr;
  }));
  // Ends the first cast, so that the next one starts from the beginning with a living first
  // target.
  koala->playAnimation("idle");
  auto target = foe(800), beside = foe(820);
  attack(*koala, "atk2", {target.get(), beside.get()});
  stepSeconds(0.62);  // "onAtk2Done" at 0.6 s
  std::shared_ptr<engine::Node> arrow;
  for (const auto& p : played) {
    if (auto n = p.node.lock(); dynamic_cast<VXArrow*>(n.get())) arrow = n;
  }
  ASSERT_TRUE(arrow);
  // The fade is still running just after launch and is complete by 0.94 s, about a third of a
  // second after the event.
  EXPECT_LT(arrow->getOpacity(), 255);
  stepSeconds(0.32);
  EXPECT_EQ(arrow->getOpacity(), 255);
  stepSeconds(1.5);
  EXPECT_EQ(landedOn(target.get()).size(), 1u);
  EXPECT_TRUE(landedOn(beside.get()).empty());
}

TEST_F(KoalaTest, TheSuperShakesOnlyForAPlayerAndItsPortraitShowsWithoutTargets) {
  struct Case {
    bool player;
    std::size_t shakes;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    shakes.clear();
    // Both cases use hero id 25; the second is built as a foe, so only whose unit it is decides
    // about the shake.
    auto koala = c.player ? hero(25) : foe(200, 200, BATTLE_SIDE::LEFT, 25);
    auto target = foe(700);
    attack(*koala, "atk0", {target.get()});
    stepSeconds(1.8);
    // Only shakes of this strength and length are counted, so others would not disturb the result.
    EXPECT_EQ(std::count_if(shakes.begin(), shakes.end(),
                            [](const auto& s) { return s.delta == 20 && s.time == 0.3; }),
              static_cast<long>(c.shakes));
    drop(koala);
    drop(target);
  }
  played.clear();
  auto koala = hero(25);
  auto dead = foe(700), gone = foe(720);
  dead->playAnimation("death");
  gone->playAnimation("death");
  attack(*koala, "atk0", {dead.get(), gone.get()});
  stepSeconds(0.15);
  // The portrait is recognised by its z-order of 100. It must be there at 0.15 s although both
  // targets are dead.
  EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                          [](const Played& p) { return p.zorder == 100; }));
}

}  // namespace
}  // namespace vxtest
