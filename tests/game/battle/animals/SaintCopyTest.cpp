// The saint copies fight event for event as their base heroes do, with the same effects; only
// their super portrait names their own id.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "src/battle/BattleSkeleton.h"
#include "src/battle/animals/HeroScript.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class SaintCopyTest : public HeroScriptTest {
 protected:
  void SetUp() override {
    HeroScriptTest::SetUp();
    // Kept past their removal, to be read after the fight.
    vx::addEventListener({EVENT_NAME_BATTLE_PLAY_EFFECT,
                          [this](engine::EventCustom& e) {
                            auto* p = BattleEvent::payloadOf<BattleEvent::PlayEffect>(e);
                            if (p && p->node) kept.push_back(p->node);
                          },
                          this});
  }
  std::vector<std::shared_ptr<engine::Node>> kept;

  struct Trace {
    std::vector<std::string> effects;  // what each effect showed, with its frame and z-order
    std::vector<std::string> hurts;    // which target, in which frame
    std::string portrait;
  };
  // Every attack of the hero on the same two targets, one after the other.
  // The copy fights with its base's skills and size, so that only the scripts can differ.
  Trace fight(long long id, long long base) {
    auto model = hero(base);
    played.clear();
    landed.clear();
    kept.clear();
    auto unit = hero(id);
    for (SkillSlot slot : {SkillSlot::skillid, SkillSlot::skillid0, SkillSlot::skillid1,
                           SkillSlot::skillid2, SkillSlot::skillid3}) {
      unit->getSkill(slot) = model->getSkill(slot);
    }
    unit->setScale(model->getScaleX(), model->getScaleY());
    drop(model);
    auto a = foe(600), b = foe(700);
    std::uint64_t start = director().getTotalFrames();
    Trace t;
    for (const char* animation : {"atk", "atk1", "atk2", "atk3", "atk0"}) {
      attack(*unit, animation, {a.get(), b.get()});
      stepSeconds(2.5);
      unit->playAnimation("idle");
    }
    for (std::size_t i = 0; i < played.size(); ++i) {
      const Played& p = played[i];
      const auto& node = kept[i];
      const engine::Node& drawn = *node;
      std::string what = typeid(drawn).name();
      if (auto* s = dynamic_cast<BattleSkeleton*>(node.get())) {
        if (p.zorder == HeroScript::kPortraitZOrder) {
          t.portrait = s->getNowAniName();
          what = "portrait";
        } else {
          what += " " + s->getNowAniName();
        }
      }
      t.effects.push_back(what + " @" + std::to_string(p.frame - start) + " z" +
                          std::to_string(p.zorder.value_or(-999)));
    }
    for (const auto& l : landed) {
      t.hurts.push_back((l.target == a.get() ? "a @" : "b @") + std::to_string(l.frame - start));
    }
    drop(unit);
    drop(a);
    drop(b);
    return t;
  }
};

TEST_F(SaintCopyTest, ACopyMatchesItsBaseEventForEventButForItsPortrait) {
  struct Case {
    long long base, copy;
  };
  for (const Case c : {Case{4, 53}, Case{27, 52}, Case{32, 55}, Case{46, 57}, Case{6, 47}}) {
    Trace base = fight(c.base, c.base);
    Trace copy = fight(c.copy, c.base);
    EXPECT_EQ(base.portrait, "dazhao" + std::to_string(c.base));
    EXPECT_EQ(copy.portrait, "dazhao" + std::to_string(c.copy));
    EXPECT_FALSE(base.hurts.empty()) << c.base;
    EXPECT_EQ(base.effects, copy.effects) << c.copy;
    EXPECT_EQ(base.hurts, copy.hurts) << c.copy;
  }
}

}  // namespace
}  // namespace vxtest
