/*
 * Builds and opens a pop-up with one player's details. create runs init, build and show in that
 * order, and build lays the icon, the text lines and the close button on one panel of fixed size.
 * The record is read only during build, so later changes to it do not reach an open pop-up.
 */
#include "src/layer/friend_layer/FriendInfoPop.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;

namespace {

constexpr engine::Size kPanelSize{520, 320};
constexpr const char* kOnline = "在线";
constexpr const char* kOffline = "离线";

}  // namespace

std::shared_ptr<FriendInfoPop> FriendInfoPop::create(const json::Value& record) {
  auto pop = std::shared_ptr<FriendInfoPop>(new FriendInfoPop());
  pop->init({});
  pop->setName(kName);
  pop->build(record);
  pop->show();
  return pop;
}

void FriendInfoPop::build(const json::Value& record) {
  auto screen = getContentSize();
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);

  // A record without a level gets level 1 on its icon.
  auto icon = FriendPublic::getFriendIcon({.templateId = json::member(record, "templateId"),
                                           .level = json::getInt(record, "level", 1)});
  icon->setPosition(100, kPanelSize.height / 2);
  panel->addChild(icon);

  const std::string lines[] = {
      json::getString(record, "charName"),
      "阵营：" + FriendPublic::getCampStr(json::member(record, "campId")),
      "战力：" + json::numberText(json::getNumber(record, "power")),
      json::getBool(record, "onLine") ? kOnline : kOffline,
  };
  // Matched to the lines by index, so a line that is added or moved needs its name at the same
  // place.
  const char* names[] = {"friendName", "friendCampName", "friendPower", "friendOnline"};
  // The label centres run down from 320 - 70 = 250 in steps of 50: 250, 200, 150 and 100.
  float y = kPanelSize.height - 70;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    auto label = VXLabel::create(lines[i], i == 0 ? 24 : 20);
    label->setName(names[i]);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(180, y);
    panel->addChild(label);
    y -= 50;
  }

  // The button ends up inside this pop-up, so a shared pointer in its callback would form a cycle
  // and the pop-up would never be freed.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto close = vx::createBtnClose([weak] {
    if (auto self = weak.lock()) static_cast<FriendInfoPop&>(*self).hide();
  });
  close->setName("friendInfoClose");
  close->setPosition(kPanelSize.width - 20, kPanelSize.height - 20);
  panel->addChild(close);
  addContent(panel);
}
