// Text and dialog helpers of vx shared by several screens: the time-ago text, the transparent
// base of tab pages, the one-key strengthening plan of a hero's equipment, speech bubbles, the
// growing UTF-8 prefixes of a text and the two typewriter effects built on them, the dialog that
// offers diamonds for missing source energy, and the "MAX" button.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXRichLabelTTF.h"
#include "src/gui/vx/VXSprite.h"

namespace vx {

// The age of something in words: "1分钟前" under two minutes, then minutes, hours and days
// ago, and "超过7天" from a week on. No time gives nothing.
std::optional<std::string> getTimeStrBySecond(std::optional<double> seconds);

inline constexpr engine::Size kFunctionLayerSize{365, 470};
// An empty, fully transparent touchable area that tab pages build on.
std::shared_ptr<VXSprite> createFunctionLayer(engine::Size size = kFunctionLayerSize);

// What the one-key strengthening plan is asked.
struct EquipStrengthRequest {
  // The pieces {quality, strengLevel} in the order they are raised; the plan raises its own
  // copies.
  engine::json::Value equipmentsTable;
  // Owned items by the decimal text of the item id, each with its `count`; empty: every stack
  // in the local store, the counts of one item's stacks summed.
  engine::json::Value itemsData;
  bool backStrengthLevel = true;  // false: the raised list is not handed back
  // The gold, the level cap and the ItemEquipUp rows the plan counts with; none: the player's
  // and the table store's (a game server's own copy plans with its own).
  std::optional<double> gold;
  std::optional<double> levelCap;
  const engine::json::Value* upTable = nullptr;
};

// One cost of the plan: a material (item type 4) or the gold (type 2, id 0).
struct StrengthCost {
  int itemType = 0;
  long long itemId = 0;
  double allNeedNum = 0;  // used by the plan in total
  double lastNum = 0;     // left to the player afterwards (0 for gold)
  bool operator==(const StrengthCost&) const = default;
};

struct EquipStrengthPlan {
  // By the decimal text of a material's id, and "gold".
  std::map<std::string, StrengthCost> costs;
  std::optional<engine::json::Value> raised;  // the pieces at their planned levels
};

inline constexpr std::string_view kStrengthGoldKey = "gold";

// Raises every piece as far as the player's gold, materials and level allow, one level per
// piece and pass, front pieces first, so gold and materials are spread over the list (table
// ItemEquipUp: row n is the cost of level n). A piece whose quality has no cost column, or
// whose next level has no row, is passed over. No pieces: no costs and no list.
EquipStrengthPlan getEquipStrengthCostItems(const EquipStrengthRequest& request);

// A speech bubble with the text wrapped inside it, popping in.
std::shared_ptr<engine::Node> createDialogPop(std::string_view text);
// The tutorial's bubble (145 by 70, drawn at 1.4) with its label, which it grows to hold.
std::pair<std::shared_ptr<engine::Node>, std::shared_ptr<engine::Label>> createDialogPopGuide(
    std::string_view text, float fontSize = 18);

// The growing prefixes of a UTF-8 text, one per character; a character never ends inside a
// multi-byte sequence, and a text cut short inside its last character ends with the whole text.
std::vector<std::string> getTextSplitList(std::string_view text);

inline constexpr int kLabelActionTag = 2104;
// Types the label's own text out, one character every `perTime` seconds. Nothing happens
// without a label or a time above 0, and nothing visible for a text of one character.
void playLabelAction(engine::Label* label, std::optional<double> perTime);
// The same on a rich label for a bracket text: one character of a text run, or one whole image,
// a step (the first step after `perTime` too). `_isPlaying` is true until the last step.
void playLabelActionByRich(VXRichLabelTTF* richLabel, std::string_view text,
                           std::optional<double> perTime = {});

inline constexpr std::string_view kZhenqiDialogName = "dialog";
// Offers diamonds for `missing` source energy on `parent`; the confirm button runs onConfirm,
// or, while the player has fewer diamonds than the price, opens the diamond lack pop-up instead.
void setReplaceZhenqiDialog(double missing, engine::Node* parent, std::function<void()> onConfirm);

inline constexpr engine::Size kMaxBtnSize{80, 38};
std::shared_ptr<VXPushButton> createMaxBtn(engine::Size size = kMaxBtnSize);

}  // namespace vx
