/*
 * Lays out a row of icon and figure pairs with a back button in the top right corner, and keeps
 * the figures current. init records each label beside its reward code in _figures; refreshData
 * walks that list and rewrites the texts, once at the end of init and again on each
 * REFRESH_TOP_INFO event. The event callback holds a bare this, so the listener is registered with
 * the bar as owner and removed by that owner both in cleanup and in the destructor.
 */
#include "src/layer/topBarLayer/TopBarLayer.h"

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/macro/Macro.h"
#include "src/resource/RewardType.h"
#include "src/vx/EventBus.h"

namespace {

constexpr float kFigureWidth = 170;
constexpr float kIconSize = 36;

// Any code outside the four handled here yields 0, so the label shows a zero.
double figureOf(int code) {
  auto& user = gameUser();
  if (code == RewardType.tili) return user.getTiliNow();
  if (code == RewardType.ingot) return user.getIngot();
  if (code == RewardType.gold) return user.getGold();
  if (code == RewardType.feicui) return user.getFeicui();
  return 0;
}

}  // namespace

std::shared_ptr<TopBarLayer> TopBarLayer::create(bool isNewBackBtn, bool showPlus, bool showGF) {
  auto bar = std::make_shared<TopBarLayer>();
  bar->init(isNewBackBtn, showPlus, showGF);
  return bar;
}

TopBarLayer::~TopBarLayer() {
  vx::removeEventListenersOfOwner(this);
}

void TopBarLayer::init(bool, bool showPlus, bool showGF) {
  auto screen = engine::View::getInstance().getDesignSize();
  setContentSize({screen.width, kHeight});
  // With the top left corner as anchor, the position (0, screen.height) puts the bar's upper edge
  // on the screen's, and the bar hangs down from there.
  setAnchorPoint({0, 1});
  setPosition(0, screen.height);

  std::vector<int> codes = {RewardType.tili, RewardType.ingot};
  if (showGF) {
    codes.push_back(RewardType.gold);
    codes.push_back(RewardType.feicui);
  }
  // x is the centre of the current icon and grows by kFigureWidth: 40, 210, 380, 550. For the
  // first column the label starts at 40 + 18 + 6 = 64 and the plus is centred at 180.
  float x = 40;
  for (int code : codes) {
    auto icon = vx::createHeaderIcon(code);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(x, kHeight / 2);
    addChild(icon);
    auto label = VXLabel::create("", 20);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x + kIconSize / 2 + 6, kHeight / 2);
    addChild(label);
    if (showPlus && (code == RewardType.tili || code == RewardType.ingot)) {
      auto plus = VXLabel::create("+", 24);
      plus->setAnchorPoint({0.5f, 0.5f});
      plus->setPosition(x + kFigureWidth - 30, kHeight / 2);
      addChild(plus);
    }
    _figures.push_back({code, label});
    x += kFigureWidth;
  }

  auto back = vx::createButton({
      .normalFile = "res/common/btn/btn_back_normal.png",
      .selectedFile = "res/common/btn/btn_back_selected.png",
      .endCallback =
          [this](engine::Touch&) {
            // Pages register this button as a tutorial step's target: its tap completes it.
            auto& guide = GuideMarg::getInstance();
            guide.guideTouchEnd();
            if (_needReleaseGuide) guide.releaseGuideLayer();
            // The page's own callback comes last because it may take the page away; nothing of the
            // bar is read after it.
            if (_back) _back();
          },
      .anchor = {1, 1},
  });
  back->setName(kBackButtonName);
  back->setPosition(screen.width, kHeight);
  addChild(back);

  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_TOP_INFO,
                        .callback = [this](engine::EventCustom&) { refreshData(); },
                        .owner = this});
  refreshData();
}

void TopBarLayer::refreshData() {
  for (auto& figure : _figures) {
    figure.label->setString(engine::json::numberText(figureOf(figure.code)));
  }
}

std::vector<std::string> TopBarLayer::getFigureTexts() const {
  std::vector<std::string> out;
  for (const auto& figure : _figures) out.push_back(figure.label->getString());
  return out;
}

void TopBarLayer::cleanup() {
  vx::removeEventListenersOfOwner(this);
  engine::Node::cleanup();
}
