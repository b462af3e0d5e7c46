// A sweep: an effect, or a moving part of it, that crosses the field. Every 1/60 s while the
// effect lives, each watched target that is alive and not yet struck is tested; one that the
// sweep has passed is recorded by its stand id and struck once. The watched list is fixed when
// the sweep starts and the record lives exactly as long as the effect: removing the effect ends
// the checks. Targets are held weakly; one that is gone is skipped.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "src/battle/Animal.h"
#include "src/battle/BattleSkeleton.h"

namespace animals {

struct SweepParams {
  std::shared_ptr<engine::Node> effect;  // the checks run on it and end with it
  Animal::UnitList targets;
  // Whether the sweep has passed the target now.
  std::function<bool(Animal& target)> passed;
  // The target's one strike, after it has entered the record.
  std::function<void(Animal& target)> strike;
};

// The seconds between two checks of a sweep.
inline constexpr double kSweepInterval = 1.0 / 60;

void startSweep(SweepParams params);

// The passing test of a sweep carried by `slot` of `effect` and running the way `facing` says:
// facing LEFT, it has passed a target whose "midPoint" lies right of the slot (in the running
// scene's space); facing RIGHT, left of it. None, with a console line, when the effect lacks
// the slot: such a sweep strikes nobody.
std::optional<std::function<bool(Animal&)>> passedAlong(BattleSkeleton& effect,
                                                        std::string_view slot,
                                                        BATTLE_DIRECTION facing);

}  // namespace animals
