/*
 * Resolves a reward's type and id into a name, frame and icon once, in init, and builds a tip from
 * the stored texts whenever one is asked for. Items read their table row, while currencies take a
 * name from the resource list and have no owned count. A tap goes to the caller's callback or to
 * showTip, which adds the tip to the running scene, not to the icon or the list around it.
 */
#include "src/item/ItemNode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/ItemInfo.h"
#include "src/db/DBTableItem.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXTouch.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"
#include "src/resource/RewardType.h"

namespace {

constexpr int kTipZOrder = 90000;
constexpr const char* kLightImage = "res/common/item_light.png";

void centre(engine::Node& node, engine::Vec2 at) {
  node.setAnchorPoint({0.5f, 0.5f});
  node.setPosition(at);
}

}  // namespace

std::shared_ptr<ItemNode> ItemNode::createWithParams(const ItemNodeParams& params) {
  auto node = std::make_shared<ItemNode>();
  node->init(params);
  return node;
}

void ItemNode::init(const ItemNodeParams& params) {
  setName("ItemNode");
  setContentSize({kSize, kSize});
  setAnchorPoint({0.5f, 0.5f});
  const engine::Vec2 mid{kSize / 2, kSize / 2};

  // Currencies keep this base quality for their frame; only items replace it.
  int quality = 1;
  if (params._type_ == RewardType.item) {
    auto id = engine::json::toText(params.itemId);
    const auto row = gameData().getRowByPrimaryKey("ItemInfoList", id);
    ItemInfo info = ItemInfo::read(row);
    quality = info.frameQuality();
    _Name = row.empty() ? std::string(LANGUAGE_TIPS_UNKNOWN_REWARD) : info.name;
    _description = info.description;
    _effect = info.effect;
    _itemId = engine::json::toInteger<std::int64_t>(params.itemId);
  } else {
    // A negative code reads position 0, since its cast to an unsigned index would become huge.
    _Name = vx::resource.name[static_cast<std::size_t>(params._type_ > 0 ? params._type_ : 0)];
    if (_Name.empty()) _Name = LANGUAGE_TIPS_UNKNOWN_REWARD;
  }
  const std::string icon = vx::resource.getRewardIconPath(
      params._type_, engine::json::toInteger<long long>(params.itemId).value_or(0));

  auto frame = vx::createSprite(vx::resource.getQualityItemBgPath(quality));
  frame->setName("itemFrame");
  centre(*frame, mid);
  addChild(frame, 0);
  auto image = vx::createSprite(icon);
  image->setName("itemIcon");
  centre(*image, mid);
  addChild(image, 1);
  if (params.isLightAct) {
    auto light = vx::createSprite(kLightImage);
    light->setName("itemLight");
    centre(*light, mid);
    addChild(light, 2);
  }

  std::string count = engine::json::isEmpty(params.count) ? "" : engine::json::toText(params.count);
  _count = VXLabel::create(count, 18);
  _count->setName("itemCount");
  _count->setAnchorPoint({1, 0});
  _count->setPosition(kSize - 6, 4);
  // An explicit choice wins; otherwise the count shows when there is text. The label exists either
  // way, so getCountText also works on a hidden count.
  _count->setVisible(params.isShowCount.value_or(!count.empty()));
  addChild(_count, 3);

  _touchShowTip = params.touchShowTip;
  _endCallback = params.endCallback;
  _touch = VXTouch::attach(*this, params.needSwallow);
  _touch->setCancelOnMove(true);  // a drag scrolls the list the item is in; no tap
  // The callback wins over the tip. The tip flag is read at the tap, so setTouchShowTip works
  // after creation.
  _touch->setTouchEndedCallback([this](engine::Touch&) {
    if (_endCallback) {
      _endCallback();
    } else if (_touchShowTip) {
      showTip();
    }
  });
}

void ItemNode::showTip() {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  // Removing the old tip by name first keeps a single tip on the scene.
  scene->removeChildByName(kTipName);
  auto tip = VXDialog::create(0);
  tip->setName(kTipName);
  // The dialog stores this closure, so a strong pointer inside it would make the dialog own itself
  // and never be freed.
  std::weak_ptr<VXDialog> weak = tip;
  auto close = [weak] {
    if (auto self = weak.lock()) self->removeFromParent();
  };
  tip->setTouchEndedCallback([close](engine::Touch&) { close(); });
  tip->setBackKeyHandler(close);
  auto size = tip->getContentSize();
  // Top down: the name, the description lines, the count owned; the panel grows with the text.
  constexpr float kWidth = 360, kTextWidth = 320, kPad = 20, kGap = 12;
  std::vector<std::shared_ptr<engine::Label>> lines;
  auto name = VXLabel::create(_Name, 24);
  name->setName("itemTipName");
  lines.push_back(name);
  for (const auto& [text, nodeName] : {std::pair{&_effect, "itemTipEffect"},
                                       std::pair{&_description, "itemTipDescription"}}) {
    if (text->empty()) continue;
    auto label = VXLabel::create(*text, 18);
    label->setDimensions(kTextWidth, 0);
    label->setName(nodeName);
    lines.push_back(label);
  }
  // Currencies, and items whose id does not read as an integer, hold no id here, so they get no
  // owned line.
  if (_itemId) {
    const double owned = DBTableItem::ownedCount(gameUser().getUserId(), *_itemId);
    auto count = VXLabel::create(std::string(LANGUAGE_VERBS.owned) + ": " +
                                     std::to_string(static_cast<long long>(owned)) + " " +
                                     std::string(LANGUAGE_OTHER_TXTJIAN),
                                 18);
    count->setName("itemTipOwned");
    lines.push_back(count);
  }
  float height = 2 * kPad - kGap;
  for (const auto& line : lines) height += line->getContentSize().height + kGap;
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", {kWidth, std::max(height, 160.f)});
  centre(*panel, {size.width / 2, size.height / 2});
  tip->addChild(panel);
  // Lines are placed from the top edge down, each centred on its own height, so the position drops
  // by height plus gap.
  float top = panel->getContentSize().height - kPad;
  for (const auto& line : lines) {
    const float h = line->getContentSize().height;
    centre(*line, {kWidth / 2, top - h / 2});
    panel->addChild(line);
    top -= h + kGap;
  }
  scene->addChild(tip, kTipZOrder);
}

const std::string& ItemNode::getCountText() const {
  return _count->getString();
}

bool ItemNode::isCountShown() const {
  return _count->isVisible();
}
