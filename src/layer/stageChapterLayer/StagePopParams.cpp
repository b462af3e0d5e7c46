/*
 * Builds the shared parts of the stage pop-ups. addPanel comes first, since the other helpers
 * place their nodes on the panel it returns, in panel coordinates with y counted up from the
 * bottom edge. Button callbacks reach the pop-up through weak pointers, and the parts are added
 * under names so that they can be told apart.
 */
#include "src/layer/stageChapterLayer/StagePopParams.h"

#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace stagePop {

namespace {
// Step from one reward icon to the next: they stand at x 170, 260, 350 and so on.
constexpr float kIconGap = 90;
constexpr float kIconScale = 0.8f;
}  // namespace

engine::Node& addPanel(VXPopLayer& pop, std::string_view title) {
  const engine::Size screen = pop.getContentSize();
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  panel->setName("popPanel");
  auto label = VXLabel::create(title, 24);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(kPanelSize.width / 2, kPanelSize.height - 36);
  panel->addChild(label, 1, "popTitle");
  // The pop-up holds the panel and through it this button; a strong pointer in the callback would
  // close a cycle and keep the pop-up alive.
  std::weak_ptr<engine::Node> weak = pop.shared_from_this();
  auto close = vx::createBtnClose([weak] {
    if (auto self = weak.lock()) static_cast<VXPopLayer&>(*self).hide();
  });
  close->setPosition(kPanelSize.width - 20, kPanelSize.height - 20);
  panel->addChild(close, 2, "popClose");
  auto* raw = panel.get();
  pop.addContent(panel);
  return *raw;
}

void addRewardRow(engine::Node& panel, std::string_view caption, const RewardList& rewards, float y,
                  std::string_view name) {
  auto row = engine::Node::create();
  row->setPosition(0, y);
  auto label = VXLabel::create(caption, 20);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(30, 0);
  row->addChild(label, 1, "caption");
  float x = 170;
  for (const auto& reward : rewards) {
    // A num of 0 or less is passed as an empty value, not as the number 0.
    auto icon = vx::createItemNode(
        {._type_ = reward.rewardtype,
         .itemId = reward.id,
         .count = reward.num > 0 ? engine::json::Value(reward.num) : engine::json::Value(),
         .touchShowTip = true});
    icon->setScale(kIconScale);
    icon->setPosition(x, 0);
    row->addChild(icon, 1, "reward");
    x += kIconGap;
  }
  panel.addChild(row, 1, std::string(name));
}

void addButton(VXPopLayer& pop, engine::Node& panel, std::string_view text,
               std::function<void(VXPopLayer&)> onTap, std::string_view name) {
  std::weak_ptr<engine::Node> weak = pop.shared_from_this();
  auto button = vx::createCommonButton(
      {.text = std::string(text),
       .endCallback =
           [weak, onTap = std::move(onTap)](engine::Touch&) {
             // The locked pointer holds the pop-up for the length of the call, even if onTap takes
             // it off the screen.
             if (auto self = weak.lock()) onTap(static_cast<VXPopLayer&>(*self));
           },
       .pos = engine::Vec2{kPanelSize.width / 2, 50}});
  panel.addChild(button, 2, std::string(name));
}

void addLine(engine::Node& panel, std::string_view text, float y, std::string_view name) {
  auto label = VXLabel::create(text, 20);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(kPanelSize.width / 2, y);
  panel.addChild(label, 1, std::string(name));
}

}  // namespace stagePop
