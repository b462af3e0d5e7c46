// A small stand-in for the battle scene's event hub: rolls come from a queue (and every query is
// kept in order), alive teams and attackable targets from lists the test sets, and the damage
// records, deaths and shakes are logged.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "src/battle/Animal.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleRecorder.h"
#include "src/vx/EventBus.h"

namespace vxtest {

class FakeBattleHub : public BattleRecorder {
 public:
  struct Hurt {
    Animal* attacker;
    Animal* target;
    double hurt;
    bool operator==(const Hurt&) const = default;
  };

  FakeBattleHub() {
    listen(*this, this);
    on(EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS, [this](engine::EventCustom& e) {
      auto* q = BattleEvent::payloadOf<BattleEvent::AliveTeamQuery>(e);
      q->team = q->side == BATTLE_SIDE::RIGHT ? right : left;
    });
    on(EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS, [this](engine::EventCustom& e) {
      auto* q = BattleEvent::payloadOf<BattleEvent::AttackableTargetsQuery>(e);
      ++targetQueries;
      if (attackable) {
        q->targets = *attackable;
      } else if (targetsFoes && q->animal) {
        Animal::UnitList foes;
        for (Animal* u : q->animal->getSide() == BATTLE_SIDE::LEFT ? right : left) {
          if (u->isAlive()) foes.push_back(u);
        }
        q->targets = foes;
      }
    });
    on(EVENT_NAME_BATTLE_DATA_HURT_RECORD, [this](engine::EventCustom& e) {
      auto* r = BattleEvent::payloadOf<BattleEvent::HurtRecord>(e);
      hurts.push_back({r->animal, r->target, r->hurt});
    });
    on(EVENT_NAME_BATTLE_DEAD, [this](engine::EventCustom& e) {
      deaths.push_back(BattleEvent::payloadOf<BattleEvent::UnitEvent>(e)->animal);
    });
    on(EVENT_NAME_SHAKE_SCREEN, [this](engine::EventCustom&) { ++shakes; });
  }
  ~FakeBattleHub() override { vx::removeEventListenersOfOwner(this); }

  int getRandom(const BattleEvent::RandomQuery& q) override {
    queries.push_back(q);
    int r = 0;
    if (!rolls.empty()) {
      r = rolls.front();
      rolls.pop_front();
    } else {
      ++missingRolls;
    }
    return std::min(r, q.max.value_or(100));
  }

  // Listens to a per-hero event and logs it as "name" plus the payload's fields.
  void logHeroEvents(long long heroId) {
    on(EVENT_NAME_REFRESH_HERO_PERCENTAGE(heroId), [this](engine::EventCustom& e) {
      auto* p = BattleEvent::payloadOf<BattleEvent::HeroPercentage>(e);
      if (p->mpadd) mpEvents.push_back(*p->mpadd);
      if (p->hp) hpEvents.push_back(*p->hp);
    });
  }

  std::deque<int> rolls;
  std::vector<BattleEvent::RandomQuery> queries;
  int missingRolls = 0;
  Animal::UnitList left, right;
  std::optional<Animal::UnitList> attackable;
  bool targetsFoes = false;  // without `attackable`: the living units of the other side
  int targetQueries = 0;
  std::vector<Hurt> hurts;
  std::vector<Animal*> deaths;
  int shakes = 0;
  std::vector<double> mpEvents, hpEvents;

 private:
  void on(std::string_view name, vx::EventCallback fn) {
    vx::addEventListener({name, std::move(fn), this});
  }
};

}  // namespace vxtest
