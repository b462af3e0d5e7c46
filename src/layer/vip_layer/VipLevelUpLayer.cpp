/*
 * Reads the VIP level from the player record once, while building, and shows it as one line of
 * text over a confirm button. create runs init, build and show in that order, and build centres
 * the panel by the layer's content size before handing it over through popNode and addContent.
 */
#include "src/layer/vip_layer/VipLevelUpLayer.h"

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LangArg.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"

namespace {

constexpr engine::Size kPanelSize{375, 228};

}  // namespace

std::shared_ptr<VipLevelUpLayer> VipLevelUpLayer::create() {
  std::shared_ptr<VipLevelUpLayer> pop(new VipLevelUpLayer());
  pop->init({});
  pop->setName(kName);
  pop->build();
  pop->show();
  return pop;
}

void VipLevelUpLayer::build() {
  const double vip = gameUser().getVip();
  _text = std::string(LANGUAGE_SHOP_TIPS11) + shortNumberText(vip);
  const engine::Size screen = getContentSize();
  auto panel = vx::getScaleNode("res/common/scale9_bg_34.png", kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  popNode = panel;
  auto title = VXLabel::create(_text, 26);
  title->setName("vipLevelText");
  title->setAnchorPoint({0.5f, 0.5f});
  // Heights count from the panel's bottom edge: the text is centred at 228 - 80 = 148, well clear
  // of the button at 45.
  title->setPosition(kPanelSize.width / 2, kPanelSize.height - 80);
  panel->addChild(title);
  auto ok = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_SURE)});
  ok->setName("vipLevelClose");
  ok->setPosition(kPanelSize.width / 2, 45);
  ok->setTouchEndedCallback([this](engine::Touch&) { hide(); });
  panel->addChild(ok);
  addContent(panel);
  getContainerLayer()->setClickable(true);
}
