/*
 * Builds the reward pop-up in one pass: each row of the reward table becomes a line of text with
 * its item icons to the right. Two running coordinates place everything inside a fixed panel, and
 * nothing is refreshed afterwards. The close button removes the pop-up through LayerManager.
 */
#include "src/layer/worldboss_layer/WorldBossRewardPop.h"

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/BossTables.h"
#include "src/data/GameData.h"
#include "src/data/RewardString.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageFormat.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;

namespace {

constexpr const char* kPanel = "res/common/scale9_bg_34.png";
constexpr engine::Size kPanelSize{640, 600};
constexpr float kLineHeight = 38;
constexpr float kIconScale = 0.38f;
constexpr float kIconGap = 40;

// A cell that does not parse as a range is shown as its own text. A band whose ends are equal
// prints one place; 4 to 10 prints both, joined by a hyphen.
std::string placesText(const json::Value& cell) {
  auto range = bossTables::parseRankRange(cell);
  if (!range) return json::toText(cell);
  if (range->first == range->last) return LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWRANK(range->first);
  return LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWRANK(range->first) + "-" +
         LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWRANK(range->last);
}

}  // namespace

std::shared_ptr<WorldBossRewardPop> WorldBossRewardPop::create() {
  std::shared_ptr<WorldBossRewardPop> p(new WorldBossRewardPop());
  p->init(150);
  p->setName(kName);
  auto panel = vx::getScaleNode(kPanel, kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(winSize.width / 2, winSize.height / 2);
  p->addChild(panel);
  const json::Value rows = gameData().getDataFromCSV("BigBossReward");
  // Rows step down by 38 from y 560 without scrolling: the fifteenth sits at 28, a sixteenth would
  // land at -10, below the panel.
  float y = kPanelSize.height - 40;
  if (rows.is_array()) {
    for (const auto& row : rows) {
      auto line = vx::createLabel(
          {.text = placesText(json::member(row, "rank")), .fontSize = 18, .anchor = {0, 0.5f}});
      line->setPosition(30, y);
      line->setName("reward_line");
      panel->addChild(line);
      float x = 220;
      for (const auto& reward : RewardString::decodeF1(json::member(row, "reward"))) {
        auto icon = vx::createItemNode({._type_ = reward.rewardtype,
                                        .itemId = reward.id,
                                        .count = reward.num,
                                        .touchShowTip = true});
        icon->setScale(kIconScale);
        icon->setPosition(x, y);
        icon->setName("reward_icon");
        panel->addChild(icon);
        x += kIconGap;
      }
      y -= kLineHeight;
    }
  }
  // The lambda takes a raw pointer because the button lives under the pop-up; a shared_ptr would
  // make the pop-up keep itself alive.
  auto close = vx::createBtnClose([raw = p.get()] { LayerManager::removeLayout(raw); });
  close->setPosition(kPanelSize.width - 10, kPanelSize.height - 10);
  close->setName("reward_close");
  panel->addChild(close);
  return p;
}
