/*
 * Sends an event by name alone; `payloadOf` then gives its listeners null.
 */
#include "src/battle/BattleEvent.h"

namespace BattleEvent {

void dispatch(std::string_view name) {
  engine::EventCustom event{std::string(name)};
  engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

}  // namespace BattleEvent
