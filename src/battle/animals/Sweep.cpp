/*
 * Supplies the position test for a sweep and the repeating check that uses it. The check is
 * scheduled on the effect and shares one state object holding the watched units, the stand ids
 * already struck and the two callbacks, so a unit is struck at most once however many checks find
 * it passed.
 */
#include "src/battle/animals/Sweep.h"

#include <cstdio>
#include <set>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/framework/NodeTimers.h"

namespace animals {

std::optional<std::function<bool(Animal&)>> passedAlong(BattleSkeleton& effect,
                                                        std::string_view slot,
                                                        BATTLE_DIRECTION facing) {
  engine::Node* node = effect.getNodeForSlot(slot);
  if (!node) {
    std::printf("battle: the sweep's effect has no slot \"%.*s\"; it strikes nobody\n",
                static_cast<int>(slot.size()), slot.data());
    return std::nullopt;
  }
  bool left = facing == BATTLE_DIRECTION::LEFT;
  // The slot node belongs to the effect, on which the checks run: it outlives them.
  return [node, left](Animal& target) {
    // Read anew at each check, because the slot moves with the effect.
    engine::Vec2 world = node->convertToWorldSpace({0, 0});
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    float x = scene ? scene->convertToNodeSpace(world).x : world.x;
    float m = target.getSlotPositionInWorld("midPoint").x;
    // With the slot at 400 and facing left, a target at 450 has been passed and one at 350 has
    // not; equal positions don't count as passed.
    return left ? m > x : m < x;
  };
}

void startSweep(SweepParams params) {
  if (!params.effect || !params.passed || !params.strike) return;
  struct State {
    std::vector<std::weak_ptr<engine::Node>> watched;
    std::set<int> struck;  // stand ids
    std::function<bool(Animal&)> passed;
    std::function<void(Animal&)> strike;
  };
  auto state = std::make_shared<State>();
  for (Animal* target : params.targets) {
    if (target) state->watched.push_back(target->weak_from_this());
  }
  state->passed = std::move(params.passed);
  state->strike = std::move(params.strike);
  framework::schedule(
      params.effect.get(),
      [state](engine::Node*) {
        for (const auto& weak : state->watched) {
          // The locked pointer keeps the unit alive until its strike has returned.
          auto node = weak.lock();
          if (!node) continue;
          auto& target = static_cast<Animal&>(*node);
          // A dead unit is skipped without being recorded.
          if (!target.isAlive() || state->struck.contains(target.getStandId())) continue;
          if (!state->passed(target)) continue;
          state->struck.insert(target.getStandId());
          state->strike(target);
        }
      },
      kSweepInterval);
}

}  // namespace animals
