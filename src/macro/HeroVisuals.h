// The look-and-sound pieces of vx that hero and equipment screens share: a hero's skeleton (with
// the golden outline of evolved heroes), a hero's voice line, the quality aura of an equipment
// icon, the rank badge of a soul-stone chip, the arena rank icon, the meridian wake-up effect and
// the phase of a meridian level.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/JsonFwd.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"

namespace vx {

// Heroes above this star are evolved and wear the outline.
inline constexpr int kEvolvedStarAbove = 5;
inline constexpr std::string_view kOutlineShader = "AdvanceShader";  // res/shader/AdvanceShader.*
inline constexpr std::string_view kOutlineColorUniform = "lineColor";
inline constexpr float kOutlineColor[3] = {1, 0.834f, 0};
// The inner copy of an evolved hero's skeleton. Whoever plays an animation on a hero skeleton
// plays the same one on this child when it exists.
inline constexpr std::string_view kHeroInnerSpineName = "ishower";

inline constexpr std::string_view kEquipAuraJson = "res/plugin/hero/equipSpine/zbg.json";
inline constexpr std::string_view kEquipAuraAtlas = "res/plugin/hero/equipSpine/zbg.atlas";
inline constexpr std::string_view kEquipAuraName = "qualitySpine";
inline constexpr float kEquipAuraScale = 1.3f;

inline constexpr int kStoneItemType = 5;

inline constexpr std::string_view kMeridianJson = "res/effect/meridian_wakeupEffect/jm.json";
inline constexpr std::string_view kMeridianAtlas = "res/effect/meridian_wakeupEffect/jm.atlas";
inline constexpr int kMeridianLevelsPerPhase = 5;

// The hero's skeleton ("res/spine/" + the id with at least three digits); null without an id.
// Above star 5 it draws with the outline program and holds the inner copy "ishower", scaled
// (0.95, 0.96) and 5 points higher. `rank` is not used.
std::shared_ptr<engine::SkeletonAnimation> getHeroSpineById(std::optional<long long> heroId,
                                                            int star = 0, int rank = 0);

// The outline of an evolved hero on a hero skeleton: the outline program in the golden colour
// and the inner copy "ishower".
void wearEvolvedOutline(engine::SkeletonAnimation& spine);

// Plays the hero's voice line for the action once; the sound id, 0 when nothing plays (no id,
// no action, or the sound could not be had). Callers stop the previous line of the same place
// first.
int playHeroDubEffect(std::optional<long long> heroId, std::string_view action);

// Adds the looping quality aura "qualitySpine" at the target's centre: quality 4 "zz", 5 "cz",
// 6 "hz"; below 4 the aura is added still. Nothing without a target or a quality.
void addEffectToEquipment(engine::Node* target, std::optional<int> quality);

struct StoneItemChipParams {
  engine::Node* target = nullptr;
  int itemtype = 0;
  int rank = 1;
  int level = 1;
  bool isGrey = false;
};

// The rank badge "res/quality/rank_<rank>.png" at the target's top right (2 points beyond its
// corner) with the level written on it; only for soul stones (item type 5).
void createStoneItemChip(const StoneItemChipParams& params);

// The arena rank icon "res/common/rank_icon/rankIcon_<num - 1>.png".
std::shared_ptr<engine::Sprite> createArenaRank(int num);

// The meridian wake-up effect; the caller plays it.
std::shared_ptr<engine::SkeletonAnimation> createMeridianSpine();

// The phase of a meridian level: levels 1 to 5 phase 1, 6 to 10 phase 2 and so on; 0 when the
// level is missing or no number.
int getMeridianCurPhase(const engine::json::Value& level);

}  // namespace vx
