// Heroes 15 and 51: one unturned shot at the first target that hurts every target on arrival,
// nothing for a dead first target, the shadows of the super, the effect at its feet for skill 2,
// and a clean scene afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Sprite.h"
#include "src/battle/animals/HeroScript.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

// Runs on the recordings of the base fixture: played lists the nodes put on show and landed the
// hurts, and both keep growing until a test clears them.
class TortoiseTest : public HeroScriptTest {
 protected:
  // Tells shots from other effects by type, keeping recorded nodes that are engine sprites. The
  // record holds weak handles, so nodes already destroyed drop out here, while the returned shared
  // pointers keep a shot readable after it has left the scene.
  std::vector<std::shared_ptr<engine::Node>> shots() const {
    std::vector<std::shared_ptr<engine::Node>> out;
    for (const auto& p : played) {
      auto n = p.node.lock();
      if (n && dynamic_cast<engine::Sprite*>(n.get())) out.push_back(n);
    }
    return out;
  }
  static std::size_t skeletonsOn(Animal& unit, std::string_view slot) {
    std::size_t n = 0;
    for (const auto& c : unit.getNodeForSlot(slot)->getChildren()) {
      n += dynamic_cast<BattleSkeleton*>(c.get()) ? 1 : 0;
    }
    return n;
  }
};

TEST_F(TortoiseTest, OneShotAtTheFirstTargetHurtsEveryTargetOnArrival) {
  for (const char* animation : {"atk", "atk2"}) {
    auto tortoise = hero(15);
    auto first = foe(600), second = foe(650), third = foe(700);
    attack(*tortoise, animation, {first.get(), second.get(), third.get()});
    if (std::string(animation) == "atk2") {
      stepFrames(1);
      EXPECT_EQ(skeletonsOn(*tortoise, "root"), 1u);  // the effect at its feet
    }
    std::vector<std::shared_ptr<engine::Node>> fired;
    int frames = 0;
    // Stepping single frames stops on the very frame the shot appears, which the flight count
    // below needs as its start. The cap of 120 frames ends the loop when no shot comes, and the
    // size check then fails.
    while (fired.empty() && frames < 120) {
      stepFrames(1);
      ++frames;
      fired = shots();
    }
    ASSERT_EQ(fired.size(), 1u) << animation;
    EXPECT_FLOAT_EQ(fired[0]->getRotation(), 0) << animation;
    engine::Vec2 from = fired[0]->getPosition();
    // Expected flight in frames: the time for the distance at speed 800, stretched by 1.25, then
    // multiplied by 60 frames per second. The start is the shot's position on the frame it was
    // first seen, hence the tolerance of two frames.
    double flight =
        getDynamicTime(getDistance(from, first->getSlotPositionInWorld("midPoint")), 800) * 1.25 *
        60;
    int landedAfter = 0;
    while (landed.empty() && landedAfter < 240) {
      stepFrames(1);
      ++landedAfter;
    }
    EXPECT_NEAR(landedAfter, flight, 2) << animation;
    EXPECT_FALSE(fired[0]->getParent());
    for (Animal* t : {first.get(), second.get(), third.get()}) {
      EXPECT_EQ(landedOn(t).size(), 1u) << animation;
    }
    if (std::string(animation) == "atk2") {
      EXPECT_EQ(skeletonsOn(*first, "midPoint"), 1u);
    }
    stepSeconds(2);
    for (auto* u : {&tortoise, &first, &second, &third}) drop(*u);
    // Without clearing, the next animation's wait on landed would end at once with zero frames
    // counted.
    played.clear();
    landed.clear();
  }
}

// The second foe stands 20 points away but is not handed to the attack, so an empty landed also
// shows that the shot does not pass to a neighbour.
TEST_F(TortoiseTest, ADeadFirstTargetGetsNoShotAndNobodyIsHurt) {
  for (const char* animation : {"atk", "atk2"}) {
    auto tortoise = hero(15);
    auto dead = foe(600), other = foe(620);
    dead->playAnimation("death");
    attack(*tortoise, animation, {dead.get()});
    stepSeconds(2.5);
    EXPECT_TRUE(shots().empty()) << animation;
    EXPECT_TRUE(landed.empty()) << animation;
    for (auto* u : {&tortoise, &dead, &other}) drop(*u);
  }
}

TEST_F(TortoiseTest, TheSuperLaysAShadowUnderEveryTargetBeforeItsHurt) {
  for (long long id : {15, 51}) {
    auto tortoise = hero(id);
    auto a = foe(600), b = foe(650);
    attack(*tortoise, "atk0", {a.get(), b.get()});
    stepSeconds(0.75);  // shadows at 0.7 s
    for (Animal* t : {a.get(), b.get()}) {
      EXPECT_EQ(skeletonsOn(*t, "root"), 1u) << id;
      EXPECT_EQ(t->getNodeForSlot("root")->getLocalZOrder(), -10) << id;
    }
    EXPECT_TRUE(landed.empty());
    stepSeconds(0.3);  // the hurt at 1.0 s
    EXPECT_EQ(landedOn(a.get()).size(), 1u) << id;
    // The search takes the first record at the portrait's depth, so records left from hero 15
    // would be found again in the round for hero 51; the clearing at the loop's end prevents that.
    auto portrait = std::find_if(played.begin(), played.end(), [](const Played& p) {
      return p.zorder == HeroScript::kPortraitZOrder;
    });
    ASSERT_NE(portrait, played.end());
    auto* skeleton = dynamic_cast<BattleSkeleton*>(portrait->node.lock().get());
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->getNowAniName(), "dazhao" + std::to_string(id));
    stepSeconds(3.5);
    for (Animal* t : {a.get(), b.get()}) EXPECT_EQ(skeletonsOn(*t, "root"), 0u) << id;
    for (auto* u : {&tortoise, &a, &b}) drop(*u);
    played.clear();
    landed.clear();
  }
}

TEST_F(TortoiseTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  for (long long id : {15, 51}) {
    NodeCounts counts = everySkillOnThreeFoes(id, 2.5, 12);
    EXPECT_EQ(counts.after, counts.before) << id;
  }
}

}  // namespace
}  // namespace vxtest
