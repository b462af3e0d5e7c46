/*
 * Shows one worn piece in a closable panel: its icon, its name with the strengthen level, and a
 * line per attribute. create sets the slot before build, because build uses it to look the piece
 * up in the screen's slot state. The piece itself supplies the levels, while its item id leads to
 * two static tables, one for name and looks, one for the attributes. The prompts are stored for
 * callers to read and do not affect the drawing.
 */
#include "src/layer/herolayer/HeroEquipmentInfoPopLayer.h"

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/macro/Macro.h"
#include "src/macro/PropertyHelpers.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr engine::Size kPanelSize{420, 320};
constexpr float kFontSize = 20;

}  // namespace

std::shared_ptr<HeroEquipmentInfoPopLayer> HeroEquipmentInfoPopLayer::create(
    int slot, HeroInfoLayer* screen, std::vector<std::string> prompts) {
  std::shared_ptr<HeroEquipmentInfoPopLayer> pop(new HeroEquipmentInfoPopLayer());
  pop->init({});
  pop->setName(kName);
  pop->_slot = slot;
  pop->_prompts = std::move(prompts);
  // Without a screen there is no piece to look up, so the pop-up is shown without its panel.
  if (screen) pop->build(*screen);
  pop->show();
  return pop;
}

void HeroEquipmentInfoPopLayer::build(HeroInfoLayer& screen) {
  const Value& piece = screen.slotState(_slot).equipInfo;
  const Value& itemRow =
      json::member(screen.staticItemData, json::toText(json::member(piece, "itemid")));
  auto* panel = &addClosablePanel(kPanelSize);

  // Rank and picture belong to the kind of item and come from the static row; the two levels
  // belong to this one piece.
  auto icon = HeroInfoLayer::createEquipedItemBtn({._rank = json::member(itemRow, "rank"),
                                                   ._resourceid = json::member(itemRow, "resourceid"),
                                                   ._strengLevel = json::member(piece, "strengLevel"),
                                                   ._phaseLevel = json::member(piece, "phaseLevel")});
  // The helper returns a button; here it serves as a picture and must not react to taps.
  icon->setClickable(false);
  icon->setPosition(70, kPanelSize.height - 70);
  panel->addChild(icon, 1, "pieceIcon");
  auto name = vx::createLabel({.text = json::getString(itemRow, "name") + " +" +
                                       json::numberText(json::getNumber(piece, "strengLevel")),
                               .fontSize = kFontSize,
                               .anchor = {0, 0.5f}});
  name->setPosition(130, kPanelSize.height - 60);
  panel->addChild(name, 1, "pieceName");

  // The stored piece's attributes come from its equipment row, whose columns are the codes'.
  float y = kPanelSize.height - 140;
  const Value& equipRow =
      json::member(screen.staticItemEquipListData, json::toText(json::member(piece, "itemid")));
  int n = 0;
  for (const auto& entry : vx::getEquipPropertyData(equipRow)) {
    std::string value;
    // Joins the parts with a dash: "10" and "20" become "10-20", and a single part stays as it is.
    for (const auto& part : entry.propertyValue) value += (value.empty() ? "" : "-") + part;
    auto line = vx::createLabel({.text = entry.name + ": " + value, .fontSize = 18, .anchor = {0, 0.5f}});
    line->setPosition(60, y);
    // n is raised before use, so the lines are named from pieceAttribute1 on, at heights 180, 152,
    // 124 and so on.
    panel->addChild(line, 1, "pieceAttribute" + std::to_string(++n));
    y -= 28;
  }
}
