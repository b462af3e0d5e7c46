// What the chapter map hands to its stage pop-ups, and the panel they share: a dialog panel
// with a title, a close button and rows of rewards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"
#include "src/gui/VXPopLayer.h"

struct StagePopParams {
  engine::json::Value data;     // the stage row
  std::string file;             // the background of the stage's chapter
  engine::Node* par = nullptr;  // the chapter map
  std::string stageType;        // the kind shown (a ChapterType)
};

namespace stagePop {

inline constexpr engine::Size kPanelSize{560, 360};

// The panel of `pop` under `title` with its close button (named "popClose"); added as the
// pop-up's content.
engine::Node& addPanel(VXPopLayer& pop, std::string_view title);
// A caption and the rewards as icons in one row at height y of the panel; the row is named.
void addRewardRow(engine::Node& panel, std::string_view caption, const RewardList& rewards, float y,
                  std::string_view name);
// The pop-up's action button with its label at the bottom of the panel (named); a tap runs
// `onTap` with the pop-up while it lives.
void addButton(VXPopLayer& pop, engine::Node& panel, std::string_view text,
               std::function<void(VXPopLayer&)> onTap, std::string_view name);
// A line of text centred at height y of the panel.
void addLine(engine::Node& panel, std::string_view text, float y, std::string_view name);

}  // namespace stagePop
