/*
 * Connects random queries sent as events to a recorder, which writes its answer into the query
 * itself.
 */
#include "src/battle/BattleRecorder.h"

#include "src/vx/EventBus.h"

void BattleRecorder::listen(BattleRecorder& recorder, const void* owner) {
  // The listener keeps a reference, so the recorder must outlive it.
  vx::addEventListener({EVENT_NAME_BATTLE_GET_RANDOM,
                        [&recorder](engine::EventCustom& event) {
                          auto* query = BattleEvent::payloadOf<BattleEvent::RandomQuery>(event);
                          if (query) query->random = recorder.getRandom(*query);
                        },
                        owner});
}

void BattleRecorder::stopListening(const void* owner) {
  vx::removeEventListener(EVENT_NAME_BATTLE_GET_RANDOM, owner);
}
