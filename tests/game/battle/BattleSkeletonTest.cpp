// The frame events of a skeleton drive every hit of a battle, and the box test decides reach
// and splash; the descriptors must carry the events the combat rules wait for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleSkeleton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"
#include "tests/support/TempDir.h"

namespace {

class BattleSkeletonTest : public vxtest::EngineTest {
 protected:
  std::shared_ptr<BattleSkeleton> unit(const char* stem = "res/spine/001") {
    auto s = BattleSkeleton::create(stem);
    scene().addChild(s);
    return s;
  }
};

TEST_F(BattleSkeletonTest, EventFiresAtItsAuthoredTimeUnderATimeScale) {
  auto s = unit();  // "atk": onAtkDone at 0.4 s of 0.8 s
  std::vector<std::string> fired;
  s->setEventListener([&](const engine::SkeletonEvent& e) { fired.push_back(e.name); });
  s->setTimeScale(2);
  s->setAnimation(0, BATTLE_ANIMATION_ACTION::ATTACK, false);
  EXPECT_EQ(s->getNowAniName(), "atk");
  stepSeconds(0.18);
  EXPECT_TRUE(fired.empty());
  stepSeconds(0.04);
  EXPECT_EQ(fired, (std::vector<std::string>{"onAtkDone"}));
}

TEST_F(BattleSkeletonTest, LoopCompletesEveryPassAndAPausedNodeFiresNothing) {
  auto s = unit();
  int completions = 0, events = 0;
  s->setCompleteListener([&](const engine::SkeletonEvent&) { ++completions; });
  s->setEventListener([&](const engine::SkeletonEvent&) { ++events; });
  s->setAnimation(0, "atk", true);
  stepSeconds(1.7);  // two passes of 0.8 s
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(events, 2);  // at 0.4 and 1.2 s
  s->pause();
  stepSeconds(5);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(events, 2);  // at 0.4 and 1.2 s
}

TEST_F(BattleSkeletonTest, SlotsAnimationsAndBox) {
  auto s = unit();
  EXPECT_TRUE(s->bIsExistAnimation("atk0"));
  EXPECT_FALSE(s->bIsExistAnimation("yd_idle"));
  EXPECT_EQ(s->getNodeForSlot("noSuchSlot"), nullptr);
  EXPECT_EQ(s->getNodeForSlot("midPoint"), s->getNodeForSlot("midPoint"));
  EXPECT_EQ(s->getNowAniName(), "");
  s->setPosition(300, 100);
  s->setScale(-0.5f, 0.5f);  // mirrored
  engine::Rect box = s->getBox();
  EXPECT_FLOAT_EQ(box.size.width, 45);
  EXPECT_FLOAT_EQ(box.minX(), 300 - 22.5f);
  EXPECT_FLOAT_EQ(box.minY(), 100);
}

TEST(CircleIntersectRect, MeetsInsideTouchingAndOutsideWithADistance) {
  engine::Rect r{{100, 0}, {50, 100}};
  struct Case {
    engine::Vec2 centre;
    float radius;
    bool meets;
    float distance;
  };
  const Case cases[] = {
      {{120, 50}, 1, true, 0},    // inside
      {{90, 50}, 10, true, 10},   // touching the left edge
      {{89, 50}, 10, false, 11},  // just short
      {{50, 50}, 60, true, 50},   // from afar
      {{153, 104}, 5, true, 5},   // touching the corner
      {{154, 104}, 5, false, 5.65685f},
  };
  for (const auto& c : cases) {
    auto [meets, distance] = circleIntersectRect(c.centre, c.radius, r);
    EXPECT_EQ(meets, c.meets) << c.centre.x << "," << c.centre.y;
    EXPECT_NEAR(distance, c.distance, 1e-4);
  }
}

// Every unit skeleton has what the combat rules play and wait for. Which event an active skill's
// animation raises is the hero script's (its cast must hurt with it: EveryCastTest); it raises
// at least one.
TEST(BattleDescriptors, EveryScriptedUnitCarriesTheRulesAnimationsAndEvents) {
  const std::map<std::string, std::vector<std::string>> required = {
      {"idle", {}},
      {"run", {}},
      {"atkd", {}},
      {"vertigo", {}},
      {"death", {}},
      {"win", {}},
      {"atk", {"onAtkDone"}},
      {"atk1", {}},
      {"atk2", {}},
      {"atk3", {}},
  };
  const std::set<std::string> attacks = {"atk", "atk1", "atk2", "atk3"};
  std::vector<long long> ids;
  for (long long id = 1; id <= 57; ++id) ids.push_back(id);
  for (long long id = 301; id <= 322; ++id) ids.push_back(id);
  ids.push_back(801);
  ids.push_back(10801);
  int checked = 0;
  for (long long id : ids) {
    if (!vx::battle::getAnimalPathByHeroId(id)) continue;
    char stem[32];
    std::snprintf(stem, sizeof stem, "%03lld", id);
    std::string path =
        (engine::FileUtils::sourceResourceRoot() / "spine" / (std::string(stem) + ".json"))
            .string();
    auto doc = engine::json::parse(vxtest::readFile(path));
    ASSERT_TRUE(doc) << path;
    const auto& animations = engine::json::member(*doc, "animations");
    for (const auto& [name, events] : required) {
      ASSERT_TRUE(engine::json::has(animations, name)) << path << " " << name;
      std::set<std::string> has;
      for (const auto& e : engine::json::member(animations[name], "events")) {
        has.insert(engine::json::getString(e, "name"));
      }
      for (const auto& e : events) EXPECT_TRUE(has.count(e)) << path << " " << name << " " << e;
      if (attacks.count(name)) {
        EXPECT_FALSE(has.empty()) << path << " " << name;
      }
    }
    // The super ends its dimming before its hit.
    std::vector<std::pair<double, std::string>> super;
    for (const auto& e : engine::json::member(animations["atk0"], "events")) {
      super.emplace_back(engine::json::getNumber(e, "time"), engine::json::getString(e, "name"));
    }
    std::sort(super.begin(), super.end());
    std::vector<std::string> order;
    for (const auto& [t, n] : super) {
      if (n != "dazhao") order.push_back(n);
    }
    ASSERT_GE(order.size(), 2u) << path;
    EXPECT_EQ(order.front(), "onAtk0Begin") << path;
    // A super whose script strikes in a follow-up animation carries its hit there.
    bool hitLater = false;
    for (const char* followUp : {"atk0_1", "atk0_2"}) {
      if (!engine::json::has(animations, followUp)) continue;
      for (const auto& e : engine::json::member(animations[followUp], "events")) {
        hitLater = hitLater || engine::json::getString(e, "name") == "onAtk0Done";
      }
    }
    if (std::find(order.begin(), order.end(), "onAtk0Done") == order.end()) {
      EXPECT_TRUE(hitLater) << path;
    } else {
      // Some supers seize, knock, lift or mark their targets before the first hit.
      const std::set<std::string> before = {"onAtk01Done", "chuxian", "xiaoshi", "onAtk0Done_1",
                                            "onAtk0_1Done", "up"};
      std::size_t first = 1;
      while (first < order.size() && before.count(order[first])) ++first;
      ASSERT_LT(first, order.size()) << path;
      EXPECT_EQ(order[first], "onAtk0Done") << path;
    }
    const auto& slots = engine::json::member(*doc, "slots");
    std::set<std::string> slotNames;
    for (const auto& s : slots) slotNames.insert(engine::json::getString(s, "name"));
    for (const char* s : {"root", "midPoint", "firePoint", "hpBarPoint"}) {
      EXPECT_TRUE(slotNames.count(s)) << path << " " << s;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 45 + 24);
}

}  // namespace
