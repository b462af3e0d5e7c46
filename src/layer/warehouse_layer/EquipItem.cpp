/*
 * Assembles an item icon from layers in one square node: frame at the back, picture above it, then
 * the count and level labels. build makes all the children once, and afterwards
 * refreshStregthenLevel and setEnableWhenMoving adjust what is there. Both labels are made even
 * when they stay hidden, so the text getters and the level refresh can use them without a null
 * check.
 */
#include "src/layer/warehouse_layer/EquipItem.h"

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/data/ItemInfo.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXTouch.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"

namespace {

constexpr float kEdge = 6;

void centred(engine::Node& node, engine::Vec2 at) {
  node.setAnchorPoint({0.5f, 0.5f});
  node.setPosition(at);
}

}  // namespace

std::shared_ptr<EquipItem> EquipItem::createClickedItem(const WarehouseItem& item,
                                                        bool showCount) {
  std::shared_ptr<EquipItem> icon(new EquipItem());
  icon->build(item, showCount);
  return icon;
}

void EquipItem::build(const WarehouseItem& item, bool showCount) {
  setName("EquipItem");
  setContentSize({kSize, kSize});
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  const engine::Vec2 mid{kSize / 2, kSize / 2};
  ItemInfo info =
      ItemInfo::read(gameData().getRowByPrimaryKey("ItemInfoList", std::to_string(item.itemid)));
  // The stack's own quality wins when above 0; a record with quality 0 takes the frame quality
  // from the item table.
  const int quality = item.quality > 0 ? item.quality : info.frameQuality();
  auto frame = vx::createSprite(vx::resource.getQualityItemBgPath(quality));
  frame->setName("itemFrame");
  centred(*frame, mid);
  addChild(frame, 0);
  auto picture = vx::createSprite(
      vx::resource.getItemImgById(info.resourceId > 0 ? info.resourceId : item.itemid));
  picture->setName("itemIcon");
  centred(*picture, mid);
  addChild(picture, 1);

  _count = VXLabel::create(showCount ? std::to_string(item.count) : std::string(), 18);
  _count->setName("itemCount");
  _count->setAnchorPoint({1, 0});
  // Anchored by its lower right corner at (90, 6), so a longer number grows to the left and stays
  // inside the icon.
  _count->setPosition(kSize - kEdge, kEdge);
  _count->setVisible(showCount);
  addChild(_count, 3);

  _level = VXLabel::create("", 18);
  _level->setName("itemLevel");
  _level->setAnchorPoint({1, 1});
  _level->setPosition(kSize - kEdge, kSize - kEdge);
  addChild(_level, 3);
  refreshStregthenLevel(item.strengLevel);

  _touch = VXTouch::attach(*this, false);
}

void EquipItem::setEnableWhenMoving(bool on) {
  _touch->setCancelOnMove(on);
}

void EquipItem::refreshStregthenLevel(int level) {
  // Level 3 gives "+3". For 0 or below the text is emptied as well as hidden, so levelText reports
  // no old level.
  _level->setString(level > 0 ? "+" + std::to_string(level) : std::string());
  _level->setVisible(level > 0);
}

const std::string& EquipItem::countText() const {
  return _count->getString();
}

const std::string& EquipItem::levelText() const {
  return _level->getString();
}
