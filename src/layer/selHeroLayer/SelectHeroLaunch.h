// The battle launch of the general line-up screen: the start request of the battle type, the
// battle parameters built from its reply and the screen's state, the battle scene with its HUD in
// the line-up's pushed module, the validation of the result record, the stage progress it
// returns and the result screen 2 s later. And the team saving of the screen: the attack
// line-ups in the local store, the defence teams on the game server. Both fill the screen's
// actions().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/battle/BattleParams.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"

namespace lineupLaunch {

using Value = engine::json::Value;

// The actions the line-up screen's buttons call.
SelectHeroNewLayer::Actions actions();

// Draws a whole number from lo to hi (both included); the arena background's draw.
using Draw = std::function<int(int lo, int hi)>;
void setDraw(Draw draw);
void reset();

// What a start reply becomes: the battle's parameters, the records the result is sent with and
// the rival the HUD shows. Nothing when the reply yields no enemy wave.
struct Plan {
  BattleParams params;
  std::optional<Value> leftData;   // the reply's heroes, when the player team came from them
  std::optional<Value> rightData;  // the enemy teams fought
  Value hudRival;                  // for the player-against-player HUD
};

// The units of a battle reply: hero records (each given its hero's attack range from the hero
// table) and monster records (with their own ranges), each list sorted by attack range, shortest
// first; a missing or non-numeric range counts as 0. Records that are no objects are left out.
// A team takes the first `limit` hero records (the battle type's limit; a developer line names
// what was left out).
inline constexpr int kTeamLimit = 5;
std::vector<UnitParams> replyHeroUnits(const Value& records, int limit = kTeamLimit);
// True when one of the first `limit` hero records names a hero the hero table does not know:
// such a reply starts no battle.
bool namesUnknownHero(const Value& records, int limit = kTeamLimit);
std::vector<UnitParams> replyMonsterUnits(const Value& records);

// What a battle's validation reply (a stage's or a copy's) pays into the player and the heroes:
// its verdict (`fightResult`), its player values (`property`: gold, experience and its cap, a new
// level) and each fighting hero's (`petProperties`, a list of {`petId`, `petProperty`}:
// experience and its cap, a new level with the attributes and power at it), decoded and checked
// whole before any of it is applied.
struct StagePayment {
  bool won = false;                                  // `fightResult` 1
  Value property;                                    // "code,value" entries (or none)
  std::vector<std::pair<long long, Value>> heroes;   // hero id, its "code,value" entries
  Value stacks;                                      // `bagItems`: the stacks the win paid
};
// The payment of a validation reply to a battle the heroes `fought` (their ids) fought. Nothing
// when the reply has no verdict (`fightResult` 0 or 1, never a boolean: the network error is
// toasted), or, refused with the toast of a malformed reply (vx::refuseReply), when any part of
// it cannot be applied as sent: stars (`star`) no win can have, a boolean `surplusCount`; a
// property list not of the one shape property lists have
// (vx::playerPropertyFits: a list of "code,value" texts, one entry per code at most) or with a
// value the player cannot have; a stack list (`bagItems`) that is no list or longer than a reply
// may add; a hero list that is no list, longer than a team, or with an
// entry that is no hero record; a hero without a whole positive id, one that did not fight or
// comes twice; a hero's values not of that shape (vx::heroPropertyFits) or out of a hero's
// range. With `wonWithoutVerdict` a reply that sends no `fightResult` at all (a copy's) is
// judged by it, the battle's own outcome; one that sends another verdict is refused all the same.
std::optional<StagePayment> stagePayment(const Value& reply, const std::vector<long long>& fought,
                                         std::optional<bool> wonWithoutVerdict = std::nullopt);
// Applies a checked payment: the player's values, then each hero's into its stored record, then
// the stacks the win paid (its drops) into the bag.
void applyStagePayment(const StagePayment& payment);
// What the result screen of a reply without a payment shows: no victory, no stars and no
// rewards (the reply's verdict and reward list taken out, a won outcome shown as lost).
void showsNoVictory(Value& screenReply, int& shown);
// The player's own heroes among the units of a team (the stage's aid heroes and NPCs left out).
std::vector<long long> ownHeroesOf(const std::vector<UnitParams>& team);

// The start request's endpoint parameters for the screen's type; nothing for a type that starts
// no battle here.
std::optional<Value> startParams(const SelectHeroNewLayer& screen, const Value& stageId);
// The stage row of a stage type (an empty record when there is none).
Value stageRow(BattleType type, const Value& stageId);
// Builds the battle from the start reply; may sort the screen's teams or figures in place as the
// launch does. The end callback is left empty.
std::optional<Plan> plan(SelectHeroNewLayer& screen, const Value& reply, const Value& stageId);
// The record sent for validation: the stage's aid heroes (`helps`) reported as monsters, the
// left and right data of a rival battle.
Value validationRecord(const Value& helps, BattleType type, BattleResult result, const Plan& plan);

// The texts and records of the team saving.
Value stageTeamRecord(const SelectHeroNewLayer& screen);
Value attackTeamRecords(const SelectHeroNewLayer& screen);
std::string idListText(const SelectHeroNewLayer& screen);
std::string teamListText(const SelectHeroNewLayer& screen);
std::string campTeamJson(const SelectHeroNewLayer& screen);
std::string guildWarList(const SelectHeroNewLayer& screen);
// The first team (counted from 1) that is set on the server and empty here; 0 for none.
int emptiedTeam(const SelectHeroNewLayer& screen);

void SaveAttackTeamInfo(SelectHeroNewLayer& screen);
void SavaDefenceTeamInfo(SelectHeroNewLayer& screen);
void BattleClickCallback(SelectHeroNewLayer& screen, const Value& stageId);

}  // namespace lineupLaunch
