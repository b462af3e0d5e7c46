// The developer game server's rules of the battle validation of a stage and the chapter map's box
// points and star boxes (ServerRules.h).
#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "devserver/ServerRules.h"
#include "devserver/ServerTables.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleResult.h"
#include "src/data/AwardIdList.h"
#include "src/data/DropEntry.h"
#include "src/data/PropertyId.h"
#include "src/init/GameConstants.h"
#include "src/layer/selHeroLayer/LineupRecords.h"
#include "src/layer/stageChapterLayer/ChapterClaims.h"
#include "src/resource/RewardType.h"

namespace devserver::returning {

using Value = engine::json::Value;
namespace json = engine::json;
using devserver::ServerTables;
using namespace rules;

// --- What refuses a stage before its battle is paid or fought: a hero of the line-up the
// player does not own (the validation reports aid heroes as monsters; no stage of the tables has
// aid heroes, whom the start would name), a stage past the kind's next one, a stage whose
// `hpcost` is above the stamina ---
std::optional<Value> PlayerState::Rules::stageRefusal(PlayerState& p, const Value& stage, int kind,
                                                      long long id,
                                                      const std::vector<long long>& team) {
  for (long long hero : team) {
    if (!p.owns(static_cast<int>(hero))) return refusal(kHeroNotOwned);
  }
  if (kind >= 0 && id > p.highestCleared(kind) + 1) return refusal(kStageNotReached);
  if (json::getInt(stage, "hpcost") > p.balance(PropertyId::TILI)) {
    return refusal(kNoStamina, lineup::kNoStaminaResult);
  }
  return std::nullopt;
}

// --- Stage start: the line-up (`myTeam`, the hero ids placed) and the stage it names
// (`instancingid`, `battleType`) as the validation will judge them ---
PlayerState::Rules::Answer PlayerState::Rules::stageStart(PlayerState& p,
                                                          const RecordedRequest& request) {
  const auto team = json::parse(param(request, "myTeam"));
  if (!team || !team->is_array() || team->size() > kMaxLineup) return refusal(kBadRecord);
  std::vector<long long> ids;
  for (const auto& entry : *team) {
    const auto id = json::toInteger<long long>(entry);
    if (!id) return refusal(kBadRecord);
    ids.push_back(*id);
  }
  const auto type = intParam(request, "battleType").value_or(static_cast<int>(BattleType::PVE));
  const int kind = type == static_cast<int>(BattleType::PVE)         ? 0
                   : type == static_cast<int>(BattleType::ELITE_PVE) ? 1
                                                                     : -1;
  const char* table = kind == 0   ? "StageInfoList"
                      : kind == 1 ? "EliteStageInfoList"
                                  : "EXStageInfoList";
  const auto id = intParam(request, "instancingid");
  const Value stage = id ? ServerTables::get().rowWhere(table, "instancingid", *id) : Value();
  if (stage.empty()) return refusal(kNoSuchStage);
  if (auto refused = stageRefusal(p, stage, kind, *id, ids)) return refused;
  return ok();
}

// --- A battle stage's awards: each award id of the cell names a StageDropList group, drawn
// by the server's generator: the group gives with its `dropprobability` (in 1/10000), then
// `mindropcount` to `maxdropcount` of its entries, each at most once, weighted by an entry's
// third number; an entry pays its count of its item ---
RewardList PlayerState::Rules::drawAwards(PlayerState& p, const Value& awardCell) {
  RewardList out;
  for (long long dropId : AwardIdList::awardIds(awardCell)) {
    const Value group = ServerTables::get().rowWhere("StageDropList", "dropid", dropId);
    if (group.empty()) continue;
    auto pool = DropEntry::entriesOf(group);
    const long long chance = json::getInt(group, "dropprobability", kDropOdds);
    if (pool.empty() || std::uniform_int_distribution<long long>(1, kDropOdds)(p.rng_) > chance) {
      continue;
    }
    const long long fewest = std::max<long long>(1, json::getInt(group, "mindropcount", 1));
    const long long most = std::max<long long>(fewest, json::getInt(group, "maxdropcount", fewest));
    long long count = std::uniform_int_distribution<long long>(fewest, most)(p.rng_);
    for (; count > 0 && !pool.empty(); --count) {
      long long total = 0;
      for (const auto& entry : pool) total += std::max<long long>(1, entry.extra);
      long long at = std::uniform_int_distribution<long long>(1, total)(p.rng_);
      auto picked = pool.begin();
      for (; picked + 1 != pool.end(); ++picked) {
        at -= std::max<long long>(1, picked->extra);
        if (at <= 0) break;
      }
      out.push_back({.rewardtype = RewardType.item,
                     .id = picked->itemId,
                     .num = static_cast<double>(picked->count)});
      pool.erase(picked);
    }
  }
  return out;
}

// --- Stage validation: the record judged; a win pays the stage's gold, its player
// experience (`firstexperience` on the stage's first win, `experience` on each later one) and
// its `heroexperience` to each own hero that fought, with the levels they raise; the first
// win of the bonus stage (2-1) pays the chapter map's eight rewards of 125 diamonds ---
PlayerState::Rules::Answer PlayerState::Rules::validation(PlayerState& p,
                                                          const RecordedRequest& request) {
  auto parsed = json::parse(param(request, "battleResult"));
  auto record = parsed ? BattleResult::fromJson(*parsed) : std::nullopt;
  if (!record || !record->instancingid) return refusal(kBadRecord);
  // The player's line-up as it ended: the last table of the player side.
  int alive = 0, dead = 0;
  if (!record->left.empty()) {
    for (const auto& unit : record->left.front()) (unit.hp_end > 0 ? alive : dead) += 1;
  }
  const bool won = record->result == BATTLE_RESULT::WIN && alive > 0;
  const bool elite = record->battleType == BattleType::ELITE_PVE;
  const Value stage = ServerTables::get().rowWhere(elite ? "EliteStageInfoList" : "StageInfoList",
                                                   "instancingid", *record->instancingid);
  if (stage.empty()) return refusal(kBadRecord);
  std::vector<long long> team;
  if (!record->left.empty()) {
    for (const auto& unit : record->left.front()) {
      if (unit.type == "player") team.push_back(unit.id);
    }
  }
  if (auto refused = stageRefusal(p, stage, elite ? 1 : 0, *record->instancingid, team)) {
    return refused;
  }
  long long& attempts =
      p.stageAttempts_.try_emplace(*record->instancingid, kStageAttemptsPerDay).first->second;
  // The stage's stamina, won or lost, as the client charges it when the battle starts.
  long long& stamina = p.balances_[PropertyId::TILI];
  stamina = std::max<long long>(0, stamina - json::getInt(stage, "hpcost"));
  const auto staminaInto = [&stamina](Value& reply) {
    Value& properties = reply["property"];
    if (!properties.is_array()) properties = Value::array();
    properties.push_back(std::to_string(PropertyId::TILI) + "," + std::to_string(stamina));
  };
  Value reply = ok();
  reply["fightResult"] = won ? BATTLE_RESULT::WIN : BATTLE_RESULT::FAIL;
  reply["star"] = won ? battleStars(dead) : 0;
  if (!won) {
    reply["surplusCount"] = attempts;
    reply["reward"] = Value::array();
    staminaInto(reply);
    return reply;
  }
  if (attempts > 0) --attempts;
  reply["surplusCount"] = attempts;
  const bool first = p.cleared_[elite ? 1 : 0].insert(*record->instancingid).second;
  int& best = p.stars_[elite ? 1 : 0][*record->instancingid];
  best = std::max(best, static_cast<int>(json::getInt(reply, "star")));
  const RewardList paid = {
      {.rewardtype = RewardType.gold, .num = static_cast<double>(json::getInt(stage, "gold"))},
      {.rewardtype = RewardType.exp,
       .num = static_cast<double>(json::getInt(stage, first ? "firstexperience" : "experience"))}};
  // The first win pays the first-clear awards, each later one the stage's usual drops.
  const RewardList drops = drawAwards(p, json::member(stage, first ? "firstiawardid" : "iawardid"));
  RewardList granted = {paid.front()};
  granted.insert(granted.end(), drops.begin(), drops.end());
  // The first win of the bonus stage also pays the diamonds the chapter map then shows.
  if (chapterClaims::paysStageBonus(!elite, *record->instancingid, first)) {
    for (const auto& r : chapterClaims::stageBonus()) granted.push_back(r);
  }
  p.grant(granted, reply, "property", "bagItems");
  // Each own hero that fought (aid heroes come as monsters), once.
  std::vector<int> fought;
  for (const auto& unit : record->left.front()) {
    const int id = static_cast<int>(unit.id);
    if (unit.type == "player" && p.owns(id) &&
        std::find(fought.begin(), fought.end(), id) == fought.end()) {
      fought.push_back(id);
    }
  }
  p.payExperience(stage, first, fought, reply);
  staminaInto(reply);
  reply["reward"] = Value::array();
  for (const auto& r : paid)
    reply["reward"].push_back({{"rewardtype", r.rewardtype}, {"num", r.num}});
  for (const auto& r : drops) {
    reply["reward"].push_back({{"rewardtype", r.rewardtype}, {"id", r.id}, {"num", r.num}});
  }
  return reply;
}

// --- The chapter map's claims (ChapterClaims.h): a box point is settled once, when it is
// the kind's next stage, paying its `firstiawardid` and clearing it as a won stage (no
// stars); a chapter's star box is taken once, when the stars of the chapter's stages reach
// its `totalstar` (18 without one), paying its prize cells ---
std::optional<int> PlayerState::Rules::kindOf(const RecordedRequest& request) {
  const auto type = chapterClaims::chapterTypeOf(param(request, "kind"));
  if (!type) return std::nullopt;
  return *type == ChapterType::ELite ? 1 : 0;
}

PlayerState::Rules::Answer PlayerState::Rules::stageBox(PlayerState& p,
                                                        const RecordedRequest& request) {
  const auto kind = kindOf(request);
  const auto id = intParam(request, "instancingid");
  if (!kind || !id) return refusal(kNoSuchReward);
  const Value row = ServerTables::get().rowWhere(*kind ? "EliteStageInfoList" : "StageInfoList",
                                                 "instancingid", *id);
  if (row.empty() || !AwardIdList::holdsRewards(row)) return refusal(kNoSuchReward);
  if (p.cleared_[*kind].count(*id)) return refusal(kAlreadyClaimed);
  if (*id > p.highestCleared(*kind) + 1) return refusal(kStageNotReached);
  p.cleared_[*kind].insert(*id);
  p.stars_[*kind][*id] = 0;
  Value reply = ok();
  reply["instancingid"] = *id;
  p.grant(chapterClaims::boxStageRewards(row), reply, "property", "bagItems");
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::chapterBox(PlayerState& p,
                                                          const RecordedRequest& request) {
  const auto kind = kindOf(request);
  const auto chapter = intParam(request, "chapterid");
  if (!kind || !chapter) return refusal(kNoSuchReward);
  const char* stages = *kind ? "EliteStageInfoList" : "StageInfoList";
  const Value row = ServerTables::get().rowWhere(
      *kind ? "EliteStageChaptersList" : "StageChaptersList", "chapterid", *chapter);
  if (row.empty()) return refusal(kNoSuchReward);
  if (p.boxesTaken_[*kind].count(*chapter)) return refusal(kAlreadyClaimed);
  long long stars = 0;
  for (const auto& stage : ServerTables::get().rows(stages)) {
    if (json::getInt(stage, "chapterid") != *chapter) continue;
    const auto it = p.stars_[*kind].find(json::getInt(stage, "instancingid"));
    if (it != p.stars_[*kind].end()) stars += it->second;
  }
  if (stars < json::getInt(row, "totalstar", kChapterBoxStars)) return refusal(kShortOfStars);
  const std::string mark = claimMark();
  p.boxesTaken_[*kind][*chapter] = mark;
  Value reply = ok();
  reply["chapterid"] = *chapter;
  reply[std::string(chapterClaims::kClaimMarkKey)] = mark;
  p.grant(chapterClaims::chapterBoxPrizes(row, 1), reply, "property", "bagItems");
  return reply;
}

// When a chapter box was taken, as the claim mark the client keeps: the wall clock's seconds.
std::string PlayerState::Rules::claimMark() {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
}

}  // namespace devserver::returning
