// BattleRecorder: where a battle's random draws come from. Every draw of the combat rules (the
// hit roll, the buff roll, a random target) is one EVENT_NAME_BATTLE_GET_RANDOM query sent by a
// unit; the battle scene owns a recorder and answers each query through it:
//   - `random` = a whole number uniform in 0..max inclusive (max 100 when the query has none),
//   - appended, in the order asked, to the battle's random record under the asking unit's side
//     and hero id (the record the server checks).
// The game server replays that record, so the number and order of the queries are part of the
// battle; nothing here may draw without a query. Tests answer with a recorder of their own.
#pragma once

#include "src/battle/BattleEvent.h"

class BattleRecorder {
 public:
  virtual ~BattleRecorder() = default;
  virtual int getRandom(const BattleEvent::RandomQuery& query) = 0;

  // Answers every random query through `recorder` until `stopListening(owner)`.
  static void listen(BattleRecorder& recorder, const void* owner);
  static void stopListening(const void* owner);
};
