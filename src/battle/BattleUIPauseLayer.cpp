/*
 * Builds the pause dialog and makes sure it ends once, by going on or by quitting. Both buttons
 * and the back key check the closed flag, then take the layer off its parent, and only after that
 * tell the rest of the game, by event or by callback.
 */
#include "src/battle/BattleUIPauseLayer.h"

#include "src/EventName.h"
#include "src/gui/vx/VXLabel.h"
#include "src/macro/Macro.h"
#include "src/vx/EventBus.h"

std::shared_ptr<BattleUIPauseLayer> BattleUIPauseLayer::create(BattleType /*type*/,
                                                               std::function<void()> quit) {
  auto layer = std::shared_ptr<BattleUIPauseLayer>(new BattleUIPauseLayer());
  layer->init(150);
  layer->build(std::move(quit));
  return layer;
}

void BattleUIPauseLayer::build(std::function<void()> quit) {
  setName("battlePauseLayer");
  const engine::Size size = getContentSize();
  auto panel = vx::getScaleNode("res/common/scale9_bg_34.png", {420, 260});
  panel->setName("pausePanel");
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(size.width / 2, size.height / 2);
  addChild(panel);
  auto title = VXLabel::createWithParams(
      {.text = "暂停", .fontSize = 28, .pos = {size.width / 2, size.height / 2 + 90}});
  addChild(title);
  const bool canQuit = static_cast<bool>(quit);
  auto goOn = vx::createCommonButton({.text = std::string(kGoOnCaption), .btnSize = engine::Size{160, 56}});
  goOn->setName("pauseGoOn");
  // Without a quit callback the button sits in the middle; with one, the two buttons stand 100 to
  // either side of it.
  goOn->setPosition(size.width / 2 + (canQuit ? 100 : 0), size.height / 2 - 40);
  goOn->setTouchEndedCallback([this](engine::Touch&) { goOnWithTheBattle(); });
  addChild(goOn);
  if (canQuit) {
    auto leave = vx::createCommonButton({.text = std::string(kQuitCaption), .btnColor = "red",
                                         .btnSize = engine::Size{160, 56}});
    leave->setName("pauseQuit");
    leave->setPosition(size.width / 2 - 100, size.height / 2 - 40);
    leave->setTouchEndedCallback([this, quit](engine::Touch&) {
      if (_closed) return;
      close();
      quit();
    });
    addChild(leave);
  }
}

void BattleUIPauseLayer::goOnWithTheBattle() {
  if (_closed) return;
  close();
  vx::dispatchEvent(EVENT_NAME_BATTLE_RESUME);
}

void BattleUIPauseLayer::close() {
  // Set before the removal, so that a second tap or the back key finds the dialog already closed
  // and does nothing.
  _closed = true;
  // The parent may hold the last reference; this one keeps the layer alive until removeFromParent
  // has returned.
  auto self = shared_from_this();
  removeFromParent();
}
