/*
 * Lists the candidates for one equipment slot and turns a tap on one into an equip request. create
 * stores the candidates, the screen and the slot before it calls build, which reads the first two
 * to draw the rows. A row's icon calls choose with the row's index, and choose merges the picked
 * piece into what the hero wears and passes six ids to requestEquip. The candidate list is fixed
 * at creation, so a refresh redraws the same pieces.
 */
#include "src/layer/herolayer/HeroChooseEquipmentLayer.h"

#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/macro/Macro.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr float kFontSize = 18;
constexpr float kTopGap = 20;

}  // namespace

std::shared_ptr<HeroChooseEquipmentLayer> HeroChooseEquipmentLayer::create(
    const Value& candidates, HeroInfoLayer* screen, int heroId, int slot, engine::Size size) {
  std::shared_ptr<HeroChooseEquipmentLayer> panel(new HeroChooseEquipmentLayer());
  panel->setContentSize(size);
  panel->setName("HeroChooseEquipmentLayer");
  panel->_screen = screen;
  // Anything but an array becomes an empty list, which build shows as the notice instead of rows.
  panel->_candidates = candidates.is_array() ? candidates : Value::array();
  panel->_heroId = heroId;
  panel->_slot = slot;
  panel->build();
  return panel;
}

void HeroChooseEquipmentLayer::build() {
  // build also serves refreshes; without this the new rows would be added on top of the old ones.
  removeAllChildren();
  const engine::Size size = getContentSize();
  if (_candidates.empty()) {
    auto none = vx::createLabel({.text = std::string(LANGUAGE_TIPS_WORDS103), .fontSize = kFontSize});
    none->setPosition(size.width / 2, size.height / 2);
    addChild(none, 1, "noCandidate");
    return;
  }
  // y is the centre of a row. In a panel 470 high the first row is at 470 - 20 - 40 = 410 and the
  // second at 330.
  float y = size.height - kTopGap - kRowHeight / 2;
  for (std::size_t i = 0; i < _candidates.size() && i < heroInfo::kChooserRows; ++i) {
    const Value& piece = _candidates[i];
    auto icon = ItemNode::createWithParams(
        {.itemId = json::member(piece, "itemid"),
         .isShowCount = false,
         .endCallback = [this, i] { choose(i); }});
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale((kRowHeight - 10) / ItemNode::kSize);
    icon->setPosition(60, y);
    addChild(icon, 1, "candidate" + std::to_string(i + 1));
    // The piece's own name wins; without one, the item table is asked by item id. The fallback
    // makes a new Value, so row is a copy and not a reference into a record.
    const Value row = json::member(piece, "name").is_null()
                          ? Value(json::getString(json::member(_screen->staticItemData,
                                                               json::toText(json::member(piece, "itemid"))),
                                                  "name"))
                          : json::member(piece, "name");
    auto name = vx::createLabel({.text = json::toText(row), .fontSize = kFontSize, .anchor = {0, 0.5f}});
    name->setPosition(110, y + 14);
    addChild(name, 1, "candidateName" + std::to_string(i + 1));
    // A piece without equipState counts as wearable, here and in choose, so the red level text and
    // the refused tap go together.
    const bool wearable = json::getInteger<int>(piece, "equipState", 1) == 1;
    auto level = vx::createLabel(
        {.text = std::string(LANGUAGE_KEY_HERO_TEXT.LevelTitleTextJq) + ": " +
                 json::numberText(json::getNumber(piece, "level")),
         .fontSize = kFontSize,
         .color = wearable ? engine::Color3B{225, 225, 225} : engine::Color3B{204, 2, 2},
         .anchor = {0, 0.5f}});
    level->setPosition(110, y - 14);
    addChild(level, 1, "candidateLevel" + std::to_string(i + 1));
    y -= kRowHeight;
  }
}

void HeroChooseEquipmentLayer::reFreshHeroFunctionInfo(const Value&) { build(); }

void HeroChooseEquipmentLayer::choose(std::size_t index) {
  if (!_screen || index >= _candidates.size()) return;
  const Value& piece = _candidates[index];
  if (json::getInteger<int>(piece, "equipState", 1) != 1) return;
  // Every slot keeps what it wears; this slot takes the chosen piece.
  std::array<std::string, 6> dbIds;
  // bagindex counts from 1 and the array from 0; entries outside 1 to 6 are skipped, and a bare
  // slot keeps an empty string.
  for (const auto& worn : json::member(_screen->data, "equipments")) {
    const int at = json::getInteger<int>(worn, "bagindex");
    if (at >= 1 && at <= 6) dbIds[static_cast<std::size_t>(at - 1)] = json::toText(json::member(worn, "dbid"));
  }
  // Written after the worn pieces so that the pick wins its slot. With "5" worn in slot 1 and "77"
  // picked for slot 3, the ids are "5", "", "77", "", "", "".
  if (_slot >= 1 && _slot <= 6) {
    dbIds[static_cast<std::size_t>(_slot - 1)] = json::toText(json::member(piece, "dbid"));
  }
  _screen->requestEquip(dbIds);
}
