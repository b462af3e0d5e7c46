/*
 * Makes the two screens of a battle series. The series result is an ordinary PVP result layer with
 * a preset outcome. The tip is built from one battle's record and then waits for a tap or its
 * timer; both lead to close(), where a flag lets only the first one through. close() asks for the
 * tip's removal before it calls the caller's callback.
 */
#include "src/layer/gameresult_layer/GameResultNVN.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/battle/BattleConst.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXLabel.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/selHeroLayer/LineupRecords.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr engine::Size kTipPanelSize{760, 300};
constexpr float kTipPortraitGap = 64;
constexpr float kTipPortraitScale = 0.6f;
constexpr engine::Color3B kTipWinColor{255, 210, 60};
constexpr engine::Color3B kTipOtherColor{200, 200, 200};

}  // namespace

std::shared_ptr<GameResultLayer> GameResultNVN::create(GameResultReply reply, BattleType) {
  // The server names the outcome of the series; the client's battles decide nothing here.
  reply.outcome = BATTLE_RESULT::FAIL;
  // With the outcome preset to a loss, a reply without `fightResult` shows a loss, and a time-out
  // title cannot appear for a series.
  return GameResultLayer::create(GameResultLayer::Kind::PVP, std::move(reply));
}

std::shared_ptr<OneFightTips> OneFightTips::create(const Value& record,
                                                   std::function<void()> onClose) {
  auto tip = std::shared_ptr<OneFightTips>(new OneFightTips());
  tip->VXDialog::init(150);
  tip->setName(kName);
  tip->_onClose = std::move(onClose);
  tip->build(record);
  // The tap and the timer hold a raw pointer, because a shared one stored in the tip's own
  // callback would keep the tip alive for good.
  tip->setTouchEndedCallback([raw = tip.get()](engine::Touch&) { raw->close(); });
  framework::performWithDelay(
      tip.get(), [raw = tip.get()] { raw->close(); }, kSeconds);
  return tip;
}

void OneFightTips::build(const Value& record) {
  int result = json::getInteger<int>(record, "result", BATTLE_RESULT::FAIL);
  // An unknown result becomes a loss here, before it is used as an index into the title table.
  if (result < BATTLE_RESULT::FAIL || result > BATTLE_RESULT::TIMEOUT) result = BATTLE_RESULT::FAIL;
  auto screen = getContentSize();
  auto panel = vx::getScaleNode(GameResultLayer::kPanelImage, kTipPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  addChild(panel, 1, "tipPanel");

  _title = VXLabel::create(LANGUAGE_GAMERESULT_TITLE[static_cast<std::size_t>(result) + 1], 32);
  _title->setName("tipTitle");
  _title->setAnchorPoint({0.5f, 0.5f});
  _title->setPosition(kTipPanelSize.width / 2, kTipPanelSize.height - 45);
  _title->setColor(result == BATTLE_RESULT::WIN ? kTipWinColor : kTipOtherColor);
  panel->addChild(_title, 1);

  // The player's heroes on the left half, the rival's on the right, in reply order.
  auto side = [&](const Value& infos, bool left) {
    // `n` counts only the portraits placed, so an entry whose `petId` gives no hero id leaves no
    // gap in the row.
    std::size_t n = 0;
    if (!infos.is_array()) return n;
    for (const auto& info : infos) {
      auto id = lineupHeroId(json::member(info, "petId"));
      if (!id) continue;
      auto portrait = HeroNode::createWithParams({.heroid = static_cast<int>(*id),
                                                  .level = json::getInteger<int>(info, "level"),
                                                  .clickable = false});
      portrait->setAnchorPoint({0.5f, 0.5f});
      portrait->setScale(kTipPortraitScale);
      // Both rows start at the outer edge and grow towards the middle: the left heroes stand at x
      // 60, 124, 188 and the right ones at 700, 636, 572.
      float x = left ? 60 + kTipPortraitGap * static_cast<float>(n)
                     : kTipPanelSize.width - 60 - kTipPortraitGap * static_cast<float>(n);
      portrait->setPosition(x, kTipPanelSize.height / 2 - 20);
      portrait->setName(left ? "tipLeftHero" : "tipRightHero");
      panel->addChild(portrait, 1);
      ++n;
    }
    return n;
  };
  _left = side(json::member(record, "leftInfos"), true);
  _right = side(json::member(record, "rightInfos"), false);
  auto versus = VXLabel::create("VS", 30);
  versus->setAnchorPoint({0.5f, 0.5f});
  versus->setPosition(kTipPanelSize.width / 2, kTipPanelSize.height / 2 - 20);
  panel->addChild(versus, 1);
}

void OneFightTips::close() {
  // The flag is set before anything else happens, so a tap and the timer close to each other
  // cannot run the callback twice.
  if (_closed) return;
  _closed = true;
  stopAllActions();
  // The callback is moved out of the tip and called last. It no longer depends on the tip's
  // members and may at once show the next tip.
  auto done = std::move(_onClose);
  // Taken away after this touch or action has finished with it.
  LayerManager::removeLayout(this);
  if (done) done();
}

void createOneFightTips(engine::Node& scene, const Value& record, std::function<void()> onClose) {
  // The scene's child list takes over the only lasting reference to the tip.
  scene.addChild(OneFightTips::create(record, std::move(onClose)), 50);
}
