// The pieces the recharge-hub pages of continuous recharge, VIP salary and privilege packs and
// the two rank-race tabs share: the rules column at the left, a top-down list, and a row of
// reward icons laid out from the middle, each in its own slot.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "src/data/RewardEntry.h"

namespace engine {
class TableViewCell;
}
namespace vx {
class VXTableView;
}

namespace packWidgets {

using RewardSlots = std::vector<std::optional<RewardEntry>>;

inline constexpr float kRulesColumnWidth = 230;
// The sparkle over the icons of a recharge reward.
inline constexpr std::string_view kRewardSparkle = "res/vip/effect/effect";

// The left column: the decoration figure, the rules heading and the rules text under it; the
// y of the text's lower edge.
float addRulesColumn(engine::Node& page, std::string_view figure, std::string_view rules);

// A vertical list filled from the top, its cells made again by `fill` (the cell comes empty).
std::shared_ptr<vx::VXTableView> verticalList(engine::Size view, engine::Size cell,
                                              std::function<long()> count,
                                              std::function<void(engine::TableViewCell&, long)> fill);

struct IconRow {
  engine::Vec2 centre;
  float spacing = 100;
  float scale = 1;
  bool sparkle = false;  // the looping kRewardSparkle over each icon
  bool tips = true;      // a tap shows the item's tip
};
// One icon (named "rewardIcon") per filled slot, slot k at the k-th of slots.size() places
// spread from the middle.
void addRewardIcons(engine::Node& parent, const RewardSlots& slots, const IconRow& row);
RewardSlots slotsOf(const RewardList& rewards);

}  // namespace packWidgets
