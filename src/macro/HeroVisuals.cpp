/*
 * Builds the skeletons, badges and icons that show a hero's or an item's standing, choosing the
 * asset or animation from a number such as star, quality, rank or level. The makers return a node
 * for the caller to place, while the adders put theirs on a target and do nothing without one.
 * Evolved heroes get a second skeleton as a child, which has to be animated along with the outer
 * one.
 */
#include "src/macro/HeroVisuals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Json.h"
#include "src/helper/Helper.h"
#include "src/macro/Macro.h"
#include "src/macro/Shaders.h"
#include "src/manager/MusicManager.h"
#include "src/resource/AssetPaths.h"

namespace vx {

namespace {

// The animation of each aura quality; qualities below the first stand still.
constexpr std::string_view kAuraAnimations[] = {"zz", "cz", "hz"};
constexpr int kFirstAuraQuality = 4;

}  // namespace

std::shared_ptr<engine::SkeletonAnimation> getHeroSpineById(std::optional<long long> heroId,
                                                            int star, int /*rank*/) {
  if (!heroId) return nullptr;
  const auto files = AssetPaths::spine(*heroId);
  auto spine = engine::SkeletonAnimation::create(files.json, files.atlas, 1);
  if (star > kEvolvedStarAbove) wearEvolvedOutline(*spine);
  return spine;
}

void wearEvolvedOutline(engine::SkeletonAnimation& spine) {
  const auto outline = AssetPaths::shader(kOutlineShader);
  // Without a shader state the colour is skipped, yet the inner copy is still added.
  if (auto state = setShader(spine, outline.vsh, outline.fsh)) {
    state->setUniformVec3(kOutlineColorUniform, kOutlineColor[0], kOutlineColor[1],
                          kOutlineColor[2]);
  }
  // The inner copy stands on the same skeleton origin, 5 points higher.
  auto inner = engine::SkeletonAnimation::createWithData(spine.getSharedData());
  inner->setName(std::string(kHeroInnerSpineName));
  inner->setScale(0.95f, 0.96f);
  const auto size = spine.getContentSize();
  const auto anchor = spine.getAnchorPoint();
  // A child's position counts from its parent's corner, so the anchor is turned into points:
  // anchor (0.5, 0) on a 100 by 200 skeleton gives (50, 5).
  inner->setPosition(anchor.x * size.width, anchor.y * size.height + 5);
  spine.addChild(inner);
}

int playHeroDubEffect(std::optional<long long> heroId, std::string_view action) {
  if (!heroId || action.empty()) return 0;
  return musicManager().playEffect(getHeroDubEffectNamePath(static_cast<int>(*heroId), action));
}

void addEffectToEquipment(engine::Node* target, std::optional<int> quality) {
  if (!target || !quality) return;
  auto aura = engine::SkeletonAnimation::create(kEquipAuraJson, kEquipAuraAtlas, 1);
  aura->setName(std::string(kEquipAuraName));
  aura->setScale(kEquipAuraScale);
  const auto size = target->getContentSize();
  aura->setPosition(size.width / 2, size.height / 2);
  target->addChild(aura);
  // Quality 5 gives index 1, "cz". Quality 3 gives -1 and quality 7 gives 3, both outside the
  // table, so the aura already added stays still.
  const int index = *quality - kFirstAuraQuality;
  if (index >= 0 && index < static_cast<int>(std::size(kAuraAnimations))) {
    aura->setAnimation(0, kAuraAnimations[index], true);
  }
}

void createStoneItemChip(const StoneItemChipParams& params) {
  if (!params.target || params.itemtype != kStoneItemType) return;
  auto badge = createSprite(AssetPaths::qualityRank(params.rank));
  if (params.isGrey) setGray(*badge);
  // With this anchor the position is that of the badge's top right corner: on an 80 by 80 target
  // it lands at (82, 82).
  badge->setAnchorPoint({1, 1});
  const auto size = params.target->getContentSize();
  badge->setPosition(size.width + 2, size.height + 2);
  params.target->addChild(badge);
  const auto badgeSize = badge->getContentSize();
  badge->addChild(createLabel({.text = std::to_string(params.level),
                               .fontSize = 20,
                               .pos = {badgeSize.width / 2, badgeSize.height / 2 + 2}}));
}

// The files count from 0, so rank 1 reads rankIcon_0; an image that cannot be had gives the empty
// sprite.
std::shared_ptr<engine::Sprite> createArenaRank(int num) {
  return createSprite("res/common/rank_icon/rankIcon_" + std::to_string(num - 1) + ".png");
}

std::shared_ptr<engine::SkeletonAnimation> createMeridianSpine() {
  return engine::SkeletonAnimation::create(kMeridianJson, kMeridianAtlas, 1);
}

int getMeridianCurPhase(const engine::json::Value& level) {
  const auto n = engine::json::toNumber(level);
  if (!n || !std::isfinite(*n)) return 0;
  // Far beyond any level; keeps the phase within an int.
  const double bounded = std::clamp(*n, -1e9, 1e9);
  // Dividing as doubles and flooring puts level 5 at 0.8, phase 1, and level 6 at 1, phase 2.
  // Level 0 floors from -0.2 to -1 and gives phase 0, where cutting off the fraction would give 1.
  return static_cast<int>(std::floor((bounded - 1) / kMeridianLevelsPerPhase)) + 1;
}

}  // namespace vx
