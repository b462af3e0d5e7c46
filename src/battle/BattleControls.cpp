/*
 * Builds the speed and auto toggles of the battle HUD and decides which battle types start on
 * auto. Neither toggle stores its state: the speed button reads the engine's time scale back, and
 * the auto button asks the battle through an event at each tap. The captions change only on
 * building and tapping, so code that switches auto elsewhere has to call `showAutoState` itself.
 */
#include "src/battle/BattleControls.h"

#include "engine/core/Director.h"
#include "src/EventName.h"
#include "src/battle/BattleEvent.h"
#include "src/data/GameUser.h"
#include "src/language/LanguageFormat.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"

namespace battleControls {

// Tests the higher gate first: level 10 gives 3, level 9 gives 2, level 0 gives 1. The result
// bounds the index into `kSpeeds`, so it must not exceed that array's length.
int speedsOffered(double level) {
  if (level >= BATTLE_SPPEDX3_LIMIT) return 3;
  if (level >= BATTLE_SPPEDX2_LIMIT) return 2;
  return 1;
}

}  // namespace battleControls

bool getAutoState(BattleType type) {
  switch (type) {
    case BattleType::PVP_CHALLENGE:
    case BattleType::PVP_LADDER:
    case BattleType::PVP_FRIEND:
    case BattleType::CAMP_PVP:
    case BattleType::PVP_CUTGOODS:
    case BattleType::PVP_SHURA:
    case BattleType::PVP_GUILDFIGHT:
    case BattleType::CASTELLAN_FIGHT:
    case BattleType::CAMP_TEAMCOMPARE:
    case BattleType::ZHENQI_FIGHT_ROB:
    case BattleType::ZHENQI_FIGHT_OCCUPY:
    case BattleType::MULTICOPY_FIGHT:
      return true;
    default:
      return false;
  }
}

namespace {

// Numbers the step, not the factor: index 1 reads "x2" although its speed is 1.5.
std::string speedCaption(int index) { return "x" + std::to_string(index + 1); }

// The index of the engine's time scale among the offered speeds (0 when it is none of them).
int currentSpeedIndex(int offered) {
  // Exact comparison works because 1, 1.5 and 2 have exact binary forms.
  const double scale = engine::Director::getInstance()->getTimeScale();
  for (int i = 0; i < offered; ++i)
    if (scale == battleControls::kSpeeds[i]) return i;
  return 0;
}

}  // namespace

std::shared_ptr<VXPushButton> createSpeedButton(BattleType /*type*/, std::function<void()> onTap) {
  auto button = vx::createButton({.text = speedCaption(0),
                                  .needSwallow = true,
                                  .touchSize = {80, 60}});
  button->setName("speedButton");
  const int offered = battleControls::speedsOffered(gameUser().getLevel());
  button->setString(speedCaption(currentSpeedIndex(offered)));
  // A raw pointer, since a shared one inside the button's own callback would keep the button alive
  // for good.
  VXPushButton* self = button.get();
  button->setTouchEndedCallback([self, onTap](engine::Touch&) {
    const int offered = battleControls::speedsOffered(gameUser().getLevel());
    if (offered < 2) {
      VXTOAST(LANGUAGE_KEY_BATTLE_SPEEDX2TIP());
    } else {
      // Wraps around: with three speeds 0, 1, 2, 0; with two 0, 1, 0.
      const int next = (currentSpeedIndex(offered) + 1) % offered;
      engine::Director::getInstance()->setTimeScale(battleControls::kSpeeds[next]);
      self->setString(speedCaption(next));
    }
    if (onTap) onTap();
  });
  return button;
}

void showAutoState(VXPushButton& autoButton, bool on) {
  autoButton.setString(on ? kAutoOnCaption : kAutoOffCaption);
}

std::shared_ptr<VXPushButton> createAutoButton(BattleType type) {
  auto button = vx::createButton({.text = std::string(kAutoOffCaption),
                                  .needSwallow = true,
                                  .touchSize = {100, 60}});
  button->setName("autoButton");
  showAutoState(*button, getAutoState(type));
  VXPushButton* self = button.get();
  button->setTouchEndedCallback([self](engine::Touch&) {
    if (gameUser().getLevel() < BATTLE_AUTO_LIMIT) {
      VXTOAST(LANGUAGE_AUTOBATTLETIP_LIMIT());
      return;
    }
    BattleEvent::FlagQuery query;
    BattleEvent::dispatch(EVENT_NAME_BATTLE_ISAUTO, query);
    // No answer counts as off, so the tap then switches auto on.
    const bool on = !query.answer.value_or(false);
    BattleEvent::AutoSwitch data{.autoOn = on};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_AUTO, data);
    showAutoState(*self, on);
  });
  return button;
}
