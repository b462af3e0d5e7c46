/*
 * Lays out a list of rewards as a centred grid on a panel that grows with the number of rows, and
 * reports once when it is closed. Creation picks a parent, registers the guide hold, builds the
 * content and shows it before attaching it. Both buttons lead to the same close path, guarded by a
 * flag. Rewards beyond the page limit are counted but not drawn, and a line tells how many there
 * are.
 */
#include "src/layer/pub/ShowReward.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/layer/guide/GuideHold.h"
#include "src/language/LanguageFormat.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace {

constexpr const char* kTitle = "获得奖励";
constexpr const char* kEmpty = "本次没有获得奖励";
constexpr const char* kConfirm = "确定";
constexpr float kPanelWidth = 600;
constexpr float kMinPanelHeight = 320;
// Above the grid: the title; below it: the confirm button and a margin.
constexpr float kTopBand = 70;
constexpr float kBottomBand = 90;
constexpr float kSlot = 110;
// A row: the icon and, under it, the reward's name.
constexpr float kRowHeight = 130;
// The line of the rewards past the page, between the grid and the confirm button.
constexpr float kMoreY = 76;

}  // namespace

std::shared_ptr<ShowReward> ShowReward::create(const engine::json::Value& rewards, std::nullptr_t,
                                               std::function<void()> onClosed) {
  auto pop = createWithParams({.showData = rewards});
  // Set after the pop-up is built and attached, so nothing during creation can rely on it.
  if (pop) pop->_onClosed = std::move(onClosed);
  return pop;
}

std::shared_ptr<ShowReward> ShowReward::createWithParams(const ShowRewardParams& params) {
  engine::Node* parent = params.target;
  int z = params.zorder;
  if (!parent) {
    parent = engine::Director::getInstance()->getRunningScene();
    // Without a target the caller's zorder is ignored in favour of the scene's.
    z = kSceneZOrder;
  }
  auto pop = std::shared_ptr<ShowReward>(new ShowReward());
  pop->init({});
  pop->setName(kName);
  GuideHold::holdWhileShown(*pop, GuideHold::Kind::PopUp);
  pop->build(params.showData);
  pop->show();  // before it enters: its turn may have to wait (GuideHold)
  // With no running scene either, the pop-up stays unattached and only the returned pointer is
  // handed out.
  if (parent) parent->addChild(pop, z);
  return pop;
}

void ShowReward::build(const engine::json::Value& rewards) {
  // These point into the caller's JSON and are used only during this call, so nothing may keep
  // them.
  std::vector<const engine::json::Value*> entries;
  _count = 0;
  if (rewards.is_array()) {
    for (const auto& entry : rewards) {
      if (!entry.is_object()) continue;
      if (entries.size() < kMaxShown) entries.push_back(&entry);
      // Counts past the page limit too; the difference from the entries kept feeds the "more"
      // line.
      ++_count;
    }
  }
  // Rounds up: at 5 to a row, 7 entries would take (7 + 4) / 5 = 2 rows, and none take 0.
  const std::size_t rows = (entries.size() + kPerRow - 1) / kPerRow;
  const float gridHeight = static_cast<float>(rows) * kRowHeight;
  // One row needs 70 + 130 + 90 = 290 and is raised to the minimum of 320; two rows need 420.
  const engine::Size panelSize{kPanelWidth,
                               std::max(kMinPanelHeight, kTopBand + gridHeight + kBottomBand)};

  auto screen = getContentSize();
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", panelSize);
  panel->setName(kPanelName);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);

  auto title = VXLabel::create(kTitle, 26);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(panelSize.width / 2, panelSize.height - 32);
  panel->addChild(title);

  if (entries.empty()) {
    auto none = VXLabel::create(kEmpty, 20);
    none->setAnchorPoint({0.5f, 0.5f});
    none->setPosition(panelSize.width / 2, panelSize.height / 2);
    panel->addChild(none);
  }
  if (_count > entries.size()) {
    auto more = VXLabel::create(LANGUAGE_KEY_REWARD_MORE(_count - entries.size()), 18);
    more->setName(kMoreName);
    more->setAnchorPoint({0.5f, 0.5f});
    more->setPosition(panelSize.width / 2, kMoreY);
    panel->addChild(more);
  }
  // The grid, its first row at the top.
  auto grid = engine::Node::create();
  grid->setName(kGridName);
  grid->setContentSize({kPanelWidth, gridHeight});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = *entries[i];
    // The last row may be shorter, and its own count is what centres it.
    std::size_t inRow = std::min(kPerRow, entries.size() - (i / kPerRow) * kPerRow);
    // Two items in a row stand at 300 - 55 = 245 and 300 + 55 = 355.
    float x = kPanelWidth / 2 + (static_cast<float>(i % kPerRow) - (inRow - 1) / 2.0f) * kSlot;
    // Rows run downwards from the grid's top, each icon's upper edge 10 below the top of its row.
    float y = gridHeight - static_cast<float>(i / kPerRow) * kRowHeight - 10 - ItemNode::kSize / 2;
    auto item = ItemNode::createWithParams({
        ._type_ = engine::json::getInteger<int>(e, "rewardtype", 4),
        .itemId = engine::json::member(e, "id"),
        .count = engine::json::member(e, "num"),
        .touchShowTip = true,
        .isLightAct = engine::json::getBool(e, "isLightAct"),
        .dbId = engine::json::member(e, "dbId"),
    });
    item->setName("rewardItem");
    item->setPosition(x, y);
    grid->addChild(item);
    // The name is read from the created item, so the item must come first.
    auto name = VXLabel::create(item->_Name, 16);
    name->setName("rewardName");
    name->setAnchorPoint({0.5f, 1});
    name->setPosition(x, y - ItemNode::kSize / 2 - 4);
    grid->addChild(name);
  }
  // Puts the grid's top edge right under the title band; any spare height of a minimum-size panel
  // falls below it.
  grid->setPosition(0, panelSize.height - kTopBand - gridHeight);
  panel->addChild(grid);

  // The buttons are descendants of this pop-up, so a strong pointer in their callbacks would form
  // a cycle and keep it alive for good.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto closeIt = [weak] {
    if (auto self = weak.lock()) static_cast<ShowReward&>(*self).close();
  };
  auto confirm = vx::createCommonButton(
      {.text = kConfirm, .endCallback = [closeIt](engine::Touch&) { closeIt(); }});
  confirm->setName(kConfirmName);
  confirm->setPosition(panelSize.width / 2, 40);
  panel->addChild(confirm);
  auto x = vx::createBtnClose(closeIt);
  x->setName(kCloseName);
  x->setPosition(panelSize.width - 20, panelSize.height - 20);
  panel->addChild(x);
  addContent(panel);
}

void ShowReward::close() {
  // Either button may fire again after the first tap; the flag keeps the callback to a single
  // call.
  if (_closed) return;
  _closed = true;
  // Hiding may drop the last outside reference, and the members are still needed afterwards.
  auto keep = shared_from_this();
  hide();
  // Runs last, so the callback finds the pop-up already told to hide.
  if (_onClosed) _onClosed();
}
