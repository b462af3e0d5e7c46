// Hero 41: hurts of all targets at the hit events, the marks on every target's "midPoint" at
// the second events and the super's hit, no portrait without hurtable targets, and a battle
// that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

using KangarooTest = HeroScriptTest;

TEST_F(KangarooTest, EachHitEventHurtsAllTargetsAndTheSecondEventsMarkThem) {
  struct Case {
    const char* animation;
    double hit, mark;  // seconds from the start; the mark comes with the hit for the super
  };
  for (const Case c : {Case{"atk1", 0.5, 0.7}, Case{"atk2", 0.5, 0.7}, Case{"atk0", 1.0, 1.0}}) {
    auto kangaroo = hero(41);
    auto a = foe(400), b = foe(460);
    landed.clear();
    std::size_t before = a->getNodeForSlot("midPoint")->getChildren().size();
    attack(*kangaroo, c.animation, {a.get(), b.get()});
    stepSeconds(c.hit + 0.02);
    EXPECT_EQ(landedOn(a.get()).size(), 1u) << c.animation;
    EXPECT_EQ(landedOn(b.get()).size(), 1u) << c.animation;
    auto marks = [&](Animal& t) {
      const auto& children = t.getNodeForSlot("midPoint")->getChildren();
      return std::count_if(children.begin(), children.end(), [](const auto& n) {
        auto* s = dynamic_cast<BattleSkeleton*>(n.get());
        return s && s->getNowAniName() == "animation";
      });
    };
    if (c.mark > c.hit) {
      stepSeconds(c.mark - c.hit);
      EXPECT_EQ(landedOn(a.get()).size(), 1u) << c.animation;  // marking hurts nobody
    }
    EXPECT_GE(marks(*a), 1) << c.animation;
    EXPECT_GE(marks(*b), 1) << c.animation;
    EXPECT_GT(a->getNodeForSlot("midPoint")->getChildren().size(), before);
    for (auto* u : {&kangaroo, &a, &b}) drop(*u);
  }
}

TEST_F(KangarooTest, NoPortraitWithoutHurtableTargets) {
  auto kangaroo = hero(41);
  auto dead = foe(600), hidden = foe(650);
  dead->playAnimation("death");
  hidden->setHurtable(false);
  attack(*kangaroo, "atk0", {dead.get(), hidden.get()});
  stepSeconds(2);
  EXPECT_TRUE(placed("dazhao41").empty());
  EXPECT_TRUE(std::none_of(played.begin(), played.end(), [](const Played& p) {
    return p.zorder == HeroScript::kPortraitZOrder;
  }));
  EXPECT_TRUE(landed.empty());

  auto target = foe(700);
  attack(*kangaroo, "atk0", {target.get()});
  stepSeconds(0.15);
  EXPECT_EQ(placed("dazhao41").size(), 1u);
}

TEST_F(KangarooTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto unit = hero(41);
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
