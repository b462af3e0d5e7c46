/*
 * Builds a small tree of buttons that drive the Director and one battle. Slow motion and pause act
 * on the Director, which all scenes share, so the way out resumes it and resets its scale before
 * popping the scene. Four captioned buttons start invisible until a tap counter reveals them,
 * while the kill-all area works from the start. The callbacks hold plain pointers, so the battle
 * must outlive the panel.
 */
#include "app/battle_dev/BattleDevPanel.h"

#include "engine/core/Director.h"
#include "src/battle/BattleControls.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleLayer.h"
#include "src/macro/Macro.h"

namespace harness {

namespace {

std::shared_ptr<VXPushButton> textButton(std::string_view caption, engine::Vec2 pos,
                                         const char* name) {
  auto b = vx::createButton({.text = std::string(caption), .touchSize = {100, 100}});
  b->setName(name);
  b->setPosition(pos);
  return b;
}

}  // namespace

std::shared_ptr<engine::Node> createBattleDevPanel(BattleLayer& battle) {
  auto panel = engine::Node::create();
  panel->setName("battleDevPanel");
  const engine::Size size = battle.getContentSize();
  const float w = size.width, h = size.height;
  auto slow = textButton(kSlowCaption, {100, h - 100}, "devSlow");
  auto halt = textButton(kPauseCaption, {w / 2, h - 50}, "devPause");
  auto back = textButton(kBackCaption, {w - 100, h - 50}, "devBack");
  auto again = textButton(kReplayCaption, {w - 150, h - 50}, "devReplay");
  // A shared pointer captured here would let the button own a callback that owns the button, and
  // neither would be freed.
  VXPushButton* slowRaw = slow.get();
  slow->setTouchEndedCallback([slowRaw](engine::Touch&) {
    auto* d = engine::Director::getInstance();
    // The Director's scale picks the branch, not the caption: at 1 a tap sets 0.2, at 0.2 the next
    // tap restores 1.
    if (d->getTimeScale() < 1) {
      d->setTimeScale(1);
      BATTLE_TIME_SCALE = BATTLE_SPEED::X1;
      slowRaw->setString(kSlowCaption);
    } else {
      d->setTimeScale(0.2);
      BATTLE_TIME_SCALE = 0.2;
      slowRaw->setString(kNormalSpeedCaption);
    }
  });
  VXPushButton* haltRaw = halt.get();
  halt->setTouchEndedCallback([haltRaw](engine::Touch&) {
    auto* d = engine::Director::getInstance();
    if (d->isPaused()) {
      d->resume();
      haltRaw->setString(kPauseCaption);
    } else {
      d->pause();
      haltRaw->setString(kGoOnCaption);
    }
  });
  back->setTouchEndedCallback([](engine::Touch&) {
    auto* d = engine::Director::getInstance();
    // Pause and scale outlast this scene, so the screen beneath would otherwise come back frozen
    // or slowed.
    d->resume();
    d->setTimeScale(1);
    d->popScene();
  });
  again->setTouchEndedCallback([](engine::Touch&) { BattleEvent::dispatch(EVENT_NAME_BATTLE_REPLAY); });
  for (auto* b : {slow.get(), halt.get(), back.get(), again.get()}) b->setVisible(false);
  for (const auto& b : {slow, halt, back, again}) panel->addChild(b);

  auto killAll = vx::createButton({.text = "", .touchSize = {50, 50}, .anchor = {0, 0}});
  killAll->setName("devKillAll");
  killAll->setPosition(0, 0);
  BattleLayer* raw = &battle;
  killAll->setTouchEndedCallback([raw](engine::Touch&) { raw->killCurrentWave(); });
  panel->addChild(killAll);

  auto unlock = vx::createButton({.text = "", .needSwallow = false, .touchSize = {100, 100}});
  unlock->setName("devUnlock");
  unlock->setPosition(20, 400);
  // The count lives on the heap so that copies of the callback share it. It is never reset, so the
  // taps need not be quick.
  auto taps = std::make_shared<int>(0);
  std::vector<VXPushButton*> hidden{slow.get(), halt.get(), back.get(), again.get()};
  unlock->setTouchEndedCallback([taps, hidden](engine::Touch&) {
    if (++*taps >= kUnlockTaps)
      for (auto* b : hidden) b->setVisible(true);
  });
  panel->addChild(unlock);
  return panel;
}

void installBattleDevPanel() {
  BattleLayer::developerPanelMaker = [](BattleLayer& battle) { return createBattleDevPanel(battle); };
}

}  // namespace harness
