/*
 * Turns a tap on the start button of a copy line-up into a battle and, at its end, into a result
 * screen. BattleClickCallback sends the start request; its reply goes through plan, which gathers
 * the table row, both teams and the stage settings into a Plan, and launch hands that Plan to the
 * shared stage code that swaps the screen for the battle. What the end needs is copied into an
 * EndContext first, because the line-up screen has left by then. The battle's record then goes to
 * the server, and the checked reply decides what is paid and shown. The battle type picks the
 * branch at nearly every step.
 */
#include "src/layer/selHeroLayer/SelectHeroCopyLaunch.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/platform/Json.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/hud/BattleUIEquipCopyLayer.h"
#include "src/battle/hud/BattleUIGoldCopyLayer.h"
#include "src/battle/hud/BattleUIWorldBoss.h"
#include "src/data/BossTables.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/IdList.h"
#include "src/data/ValueBounds.h"
#include "src/framework/NodeTimers.h"
#include "src/language/LanguageZh.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/selHeroLayer/LineupStage.h"
#include "src/layer/selHeroLayer/SelectHeroCopyLayer.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/utils/JsonWriter.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"

namespace copyLaunch {
namespace {

namespace json = engine::json;

constexpr std::size_t kTeamPlaces = 5;
// Used twice: when the gold row gives no `maxtime`, and again in hudFor should the plan carry no
// battle time.
constexpr int kGoldTimeFallback = 60;
constexpr double kGoldRateFallback = 0.1;
constexpr int kWorldBossTime = 180;
constexpr const char* kWorldBossMusic = "res/sound/bgm_world_boss.mp3";
constexpr const char* kWorldBossBackground = "res/background/bg_53.jpg";

// A null result means the kind needs no row: the callers test it before they treat an empty row as
// an error. Adding a kind here therefore makes its row mandatory at the tap, on the reply and in
// plan.
const char* rowTable(BattleType t) {
  switch (t) {
    case BattleType::GOLD_COPY_PVE:
      return "goldstage";
    case BattleType::JADITE_COPY_PVE:
      return "feicuistage";
    case BattleType::EQUIP_PVE:
      return "equipstage";
    case BattleType::GODBEASE_PVE:
      return "GodBeastTest";
    case BattleType::OFFERREWARD_PVE:
      return "WantedStage";
    case BattleType::GUILD_BOSS_PVE:
      return "FactionBoss";
    default:
      return nullptr;
  }
}

// The one row whose column equals the whole number; an empty record for none.
Value rowWhere(const char* table, const char* column, const Value& id) {
  // An id that is no whole number ends here as an empty record, so the table isn't queried with a
  // condition that can't be met.
  auto whole = lineupWholeNumber(id);
  if (!whole) return Value::object();
  Value condition = Value::object();
  condition[column] = *whole;
  Value found = gameData().getDataFromCSV(table, condition);
  // The table data may answer with a list or with a single record; of a list the first entry is
  // taken, and anything else counts as no row.
  if (found.is_array()) return found.empty() ? Value::object() : found[0];
  return found.is_object() ? found : Value::object();
}

bool nonEmptyList(const Value& v) { return v.is_array() && !v.empty(); }

std::string music(const Value& row, const char* column) {
  return "res/sound/" + json::getString(row, column) + ".mp3";
}

// Each id in the cell becomes one path in the cell's order: ids 12 and 13 give bg_12.jpg and
// bg_13.jpg.
std::vector<std::string> backgrounds(const Value& cell) {
  std::vector<std::string> out;
  for (auto id : IdList::ids(cell)) out.push_back("res/background/bg_" + std::to_string(id) + ".jpg");
  return out;
}

// Decides both whose heroes playerTeam sends in and whether onStartReply checks the reply for
// unknown heroes, so a kind added here gets both together.
bool takesReplyHeroes(BattleType t) {
  return t == BattleType::JADITE_COPY_PVE || t == BattleType::EQUIP_PVE ||
         t == BattleType::WORLDBOSS_PVE;
}

// The reply's `heros` win for the kinds that take them; if that list is missing or empty, the team
// is built from the figures on the stage, in stage order. The result may be empty, which plan
// refuses.
std::vector<UnitParams> playerTeam(const SelectHeroCopyLayer& s, const Value& reply) {
  const Value& heros = json::member(reply, "heros");
  if (takesReplyHeroes(s._battle_type) && nonEmptyList(heros)) {
    return lineupLaunch::replyHeroUnits(heros, s._hero_num_limit);
  }
  std::vector<UnitParams> team;
  for (const auto& f : s._Spine_List) {
    UnitParams u;
    u.id = f.heroid;
    u._type = ANIMAL_TYPE::PLAYER;
    u.star = f.star;
    // Only the saint beast copy carries HP and SP over from earlier fights. A hero without an
    // entry in _godBeast_selfInfo keeps the UnitParams defaults.
    if (s._battle_type == BattleType::GODBEASE_PVE) {
      auto it = s._godBeast_selfInfo.find(f.heroid);
      if (it != s._godBeast_selfInfo.end()) {
        // A fallen hero never stands on the stage; one that got there is left out rather than
        // sent in at full HP.
        if (it->second.hp <= 0) continue;
        u.startHp = it->second.hp;
        u.startMaxHp = it->second.maxHp;
        u.startSp = it->second.sp;
      }
    }
    team.push_back(std::move(u));
  }
  return team;
}

// The saint beast's monsters: those at 0 HP left out, the carried enemy HP applied (the last
// item naming a monster wins).
Value carriedMonsters(const SelectHeroCopyLayer& s, const Value& records) {
  Value out = Value::array();
  if (!records.is_array()) return out;
  // Taken by value because `curHp` may be overwritten below while the reply stays untouched.
  for (Value record : records) {
    if (!record.is_object()) continue;
    // An unreadable `curHp` falls back to -1 and the monster stays in; only a value that reads as
    // 0 drops it.
    if (json::has(record, "curHp") && json::toNumber(record["curHp"]).value_or(-1) == 0) continue;
    auto id = lineupHeroId(json::member(record, "monsterid"));
    for (const auto& item : s._godBeast_enemyInfo) {
      // The test on `id` matters: two ids that both fail to parse would be equal as empty
      // optionals, and a nameless monster would take a stranger's HP.
      if (id && lineupHeroId(json::member(item, "petId")) == id) {
        record["curHp"] = json::member(item, "hp");
      }
    }
    out.push_back(std::move(record));
  }
  return out;
}

// An empty unit list adds no wave, so a reply without usable monsters leaves the right side empty
// for plan to refuse.
void addWave(Plan& p, std::vector<UnitParams> units) {
  if (!units.empty()) p.params.teamListRight.push_back({std::move(units), std::nullopt});
}

// Each kind keeps its enemies under a different key of the reply. For the world and guild boss
// this also fills p.boss, which the HUD and the result screen read later.
void enemyWaves(const SelectHeroCopyLayer& s, const Value& reply, Plan& p) {
  const Value& monsters = json::member(reply, "monsters");
  switch (s._battle_type) {
    case BattleType::GOLD_COPY_PVE: {
      // The gold copy sends one monster as a bare object; it is wrapped in a list because
      // replyMonsterUnits works on lists.
      const Value& one = json::member(reply, "monsterProperty");
      if (one.is_object()) addWave(p, lineupLaunch::replyMonsterUnits(Value::array({one})));
      break;
    }
    case BattleType::JADITE_COPY_PVE:
    case BattleType::EQUIP_PVE:
      addWave(p, lineupLaunch::replyMonsterUnits(monsters));
      break;
    case BattleType::GODBEASE_PVE:
      addWave(p, lineupLaunch::replyMonsterUnits(carriedMonsters(s, json::member(reply, "monsterList"))));
      break;
    case BattleType::OFFERREWARD_PVE:
      // Every wave is kept, an empty one too: the record lists every wave the server sent.
      if (monsters.is_array()) {
        for (const auto& wave : monsters)
          p.params.teamListRight.push_back({lineupLaunch::replyMonsterUnits(wave), std::nullopt});
      }
      break;
    case BattleType::WORLDBOSS_PVE: {
      p.boss = json::member(reply, "boss");
      if (!p.boss.is_object()) break;
      auto wave = lineupLaunch::replyMonsterUnits(Value::array({p.boss}));
      // The flag has to be set before the wave is moved into the plan.
      for (auto& u : wave) u.isWorldBoss = true;
      addWave(p, std::move(wave));
      break;
    }
    case BattleType::GUILD_BOSS_PVE:
      addWave(p, lineupLaunch::replyMonsterUnits(monsters));
      // The whole list fights as one wave, but its last entry is the boss: of three monsters the
      // third goes to the HUD and the result screen.
      if (nonEmptyList(monsters)) p.boss = monsters.back();
      break;
    default:
      break;
  }
}

// Must run after plan has read ectypeLevel, since the gold branch copies it into instancingid.
// Neither boss kind sets an instancingid.
void stageSettings(BattleType t, const Value& row, const Value& copyId, Plan& p) {
  switch (t) {
    case BattleType::WORLDBOSS_PVE:
      p.params.bgm = kWorldBossMusic;
      p.params.battleTime = kWorldBossTime;
      p.params.bgList = {kWorldBossBackground};
      return;
    case BattleType::GUILD_BOSS_PVE: {
      auto setting = battleSettingOf(row);
      p.params.bgm = setting.music;
      p.params.battleTime = setting.timeLimit;
      p.params.bgList = {setting.background};
      return;
    }
    case BattleType::GOLD_COPY_PVE:
      p.params.bgm = music(row, "sound");
      p.params.battleTime = json::getInteger<int>(row, "maxtime", kGoldTimeFallback);
      p.params.bgList = backgrounds(json::member(row, "background"));
      // The gold copy is identified by the level from the reply, not by the copy id the screen was
      // opened with.
      p.params.instancingid = p.ectypeLevel;
      p.goldRate = json::getNumber(row, "gold", kGoldRateFallback);
      return;
    default:
      p.params.bgm = music(row, "sound");
      p.params.battleTime = json::getInteger<int>(row, "maxtime");
      p.params.bgList = backgrounds(json::member(row, "background"));
      if (t == BattleType::JADITE_COPY_PVE || t == BattleType::EQUIP_PVE) {
        if (auto id = lineupHeroId(copyId)) p.params.instancingid = *id;
      }
      return;
  }
}

// Called while the battle is being set up, after stageSettings, so the time, rate and level are
// already in the plan; the fallbacks apply only where an optional stayed empty.
std::shared_ptr<engine::Node> hudFor(const Plan& p, BattleType t, BattleLayer& battle) {
  switch (t) {
    case BattleType::GOLD_COPY_PVE:
      return BattleUIGoldCopyLayer::create(p.params.battleTime.value_or(kGoldTimeFallback),
                                           p.goldRate, static_cast<int>(p.ectypeLevel.value_or(0)),
                                           &battle);
    case BattleType::WORLDBOSS_PVE:
    case BattleType::GUILD_BOSS_PVE:
      return BattleUIWorldBoss::create(p.boss);
    default:
      return BattleUIEquipCopyLayer::create();
  }
}

// What the end of the battle needs after the line-up screen is gone.
struct EndContext {
  BattleType type = BattleType::GOLD_COPY_PVE;
  Value boss;
  long long killaward = 0;
  std::vector<long long> fought;  // the player's own heroes in the battle
};

// The saint stones a checked reply of the saint beast copy leaves the player (`bagGodStone`, a
// balance); nothing when it names none. A balance no player can have refuses the reply whole.
bool saintStoneFits(const EndContext& ctx, const Value& reply, std::optional<std::int64_t>& stone) {
  // Three ways out: another kind or no value returns true and leaves `stone` empty; a readable
  // balance returns true and fills it; an unreadable one goes to refuseReply with at most 40
  // characters of the value.
  const Value& sent = json::member(reply, "bagGodStone");
  if (ctx.type != BattleType::GODBEASE_PVE || sent.is_null()) return true;
  stone = ValueBounds::kBalance.read(sent);
  return stone || vx::refuseReply("copy", "bagGodStone " + sent.dump().substr(0, 40) +
                                               " is no balance");
}

void showResult(const EndContext& ctx, BattleLayer& battle, Value reply, int outcome) {
  battle.hideWithoutBg();
  const bool boss = ctx.type == BattleType::WORLDBOSS_PVE || ctx.type == BattleType::GUILD_BOSS_PVE;
  // The boss record must be added before the reply is moved into `r`. A reply that is no object is
  // passed on without it.
  if (boss && reply.is_object()) reply["bossdata"] = ctx.boss;
  GameResultReply r{std::move(reply), [] { LayerManager::popModule(); }, outcome};
  auto screen = boss || ctx.type == BattleType::OFFERREWARD_PVE
                    ? GameResultWorldBossLayer::create(std::move(r))
                    : GameResultPVELayer::create(std::move(r));
  battle.addChild(screen, 100);
}

// Runs after the line-up screen has left, so it works only from `ctx` and the battle. The reply
// callback captures the weak pointer, so it doesn't itself keep the battle alive while waiting.
void onBattleEnd(const EndContext& ctx, const std::weak_ptr<BattleLayer>& weak,
                 const BattleResult& result) {
  auto battle = weak.lock();
  if (!battle) return;
  // Sent at once, without waiting for the validation reply, so the gold HUD can show the award
  // while the battle is still up. A lost battle sends nothing.
  if (ctx.type == BattleType::GOLD_COPY_PVE && result.result == BATTLE_RESULT::WIN) {
    GoldCopyGoldNum award{.killmoney = ctx.killaward};
    BattleEvent::dispatch(BattleUIGoldCopyLayer::kGoldEvent, award);
  }
  const int outcome = result.result;
  ClientHttp::http_SendFightValidation(
      battle,
      [ctx, weak, outcome](const HttpResponse& reply) {
        // The reply is taken whole or not at all, as a stage's is: a reply with a verdict other
        // than 0 or 1, or with a value or a hero that cannot be applied as sent, pays nothing
        // (toasted there) and its result shows no victory. A copy's reply may send no verdict:
        // the battle's own outcome stands for it.
        std::optional<std::int64_t> stone;
        const bool whole =
            lineupLaunch::stagePayment(reply, ctx.fought, outcome == BATTLE_RESULT::WIN) &&
            saintStoneFits(ctx, reply, stone);
        // The response is const, and showsNoVictory changes both the reply and the outcome, so
        // both are copied first; an accepted reply keeps the battle's own outcome.
        Value screenReply = reply;
        int shown = outcome;
        if (!whole) {
          lineupLaunch::showsNoVictory(screenReply, shown);
        } else if (stone) {
          // The value replaces the player's stones and isn't added to them: a reply of 150 leaves
          // 150, whatever was held before.
          gameUser().setSaintStone(*stone);
        }
        lineupStage::showResultLater(weak, [ctx, screenReply, shown](BattleLayer& b) {
          showResult(ctx, b, screenReply, shown);
        });
      },
      [](const HttpResponse*) { createFailHttpTipToPop(); }, result.toJson());
}

void launch(SelectHeroCopyLayer& s, Plan p) {
  const BattleType t = s._battle_type;
  // Relies on plan having pushed the player's team as the first left entry. Boss, award and hero
  // ids are copied here because the end callback runs long after `p` is gone.
  EndContext ctx{t, p.boss, p.killaward, lineupLaunch::ownHeroesOf(p.params.teamListLeft.front())};
  // The HUD callback may hold `p` by reference because it is used during this call; the end
  // callback outlives it and so captures `ctx` by value.
  lineupStage::replaceWithBattle(
      s, p.params, [&p, t](BattleLayer& battle) { return hudFor(p, t, battle); },
      [ctx](const std::weak_ptr<BattleLayer>& weak, const BattleResult& r) {
        onBattleEnd(ctx, weak, r);
      },
      [&s] { s.selfDestroy(true); }, [] { VXTOAST(LANGUAGE_TIPS_WORDS233); });
}

// The checks run from the specific to the general, so that the player is told about a missing
// stage or hero before plan's broader refusal. Each failure leaves the line-up screen standing.
void onStartReply(SelectHeroCopyLayer& s, const Value& reply, const Value& copyId) {
  const BattleType t = s._battle_type;
  // Sent before the checks, so the refresh goes out even when the reply leads to no battle.
  if (t == BattleType::GOLD_COPY_PVE || t == BattleType::JADITE_COPY_PVE ||
      t == BattleType::EQUIP_PVE) {
    vx::dispatchEvent(PlainEventName::JADITE_IS_NEED_REFRESH);
  }
  if (rowTable(t) && copyRow(t, copyId, reply).empty()) {
    VXTOAST(LANGUAGE_TIPS_STAGE_NOT_FOUND);
    return;
  }
  if (takesReplyHeroes(t) &&
      lineupLaunch::namesUnknownHero(json::member(reply, "heros"), s._hero_num_limit)) {
    VXTOAST(LANGUAGE_TIPS_HERO_NOT_FOUND);
    return;
  }
  auto p = plan(s, reply, copyId);
  if (!p) {
    VXTOAST(LANGUAGE_TIPS_WORDS233);
    return;
  }
  launch(s, std::move(*p));
}

}  // namespace

// Stage ids 7 and 12 give heroid1 7, heroid2 12 and 0 for heroid3 to heroid5. Ids past the fifth
// are left out.
Value stageTeamRecord(const std::vector<long long>& stageIds) {
  Value record = Value::object();
  for (std::size_t k = 0; k < kTeamPlaces; ++k) {
    record["heroid" + std::to_string(k + 1)] = k < stageIds.size() ? stageIds[k] : 0;
  }
  record["teamid"] = 1;
  return record;
}

std::optional<Value> startParams(BattleType type, const Value& copyId,
                                 const std::vector<long long>& stageIds) {
  if (!SelectHeroCopyLayer::isCopyType(type)) return std::nullopt;
  Value params = Value::object();
  const bool config = type == BattleType::OFFERREWARD_PVE || type == BattleType::GUILD_BOSS_PVE;
  // The key depends on the kind: `configId` for the wanted copy and the guild boss, `ectypeId` for
  // the others.
  if (!copyId.is_null()) params[config ? "configId" : "ectypeId"] = copyId;
  if (type == BattleType::JADITE_COPY_PVE || type == BattleType::WORLDBOSS_PVE) {
    Value ids = Value::array();
    for (long long id : stageIds) ids.push_back(id);
    // The list travels as JSON text inside the parameters, not as a nested array.
    params["myTeam"] = JsonWriter::encode(ids);
  }
  return params;
}

Value copyRow(BattleType type, const Value& copyId, const Value& reply) {
  const char* table = rowTable(type);
  if (!table) return Value::object();
  if (type == BattleType::GUILD_BOSS_PVE) return rowWhere(table, "id", copyId);
  // Without a level in the reply the gold copy falls through to the lookup by copy id, as it does
  // when the function is called without a reply.
  if (type == BattleType::GOLD_COPY_PVE && json::has(reply, "ectypeLevel")) {
    return rowWhere(table, "instancingid", reply["ectypeLevel"]);
  }
  return rowWhere(table, "instancingid", copyId);
}

// Builds everything without touching the screen, so an empty result costs nothing. The order
// counts: the level is read before the settings that use it, and both teams are checked before the
// settings are filled in.
std::optional<Plan> plan(const SelectHeroCopyLayer& s, const Value& reply, const Value& copyId) {
  const BattleType t = s._battle_type;
  Plan p;
  p.params.battleType = t;
  Value row = copyRow(t, copyId, reply);
  if (rowTable(t) && row.empty()) return std::nullopt;
  if (t == BattleType::GOLD_COPY_PVE) {
    p.ectypeLevel = json::toInteger<std::int64_t>(json::member(reply, "ectypeLevel"));
    // The same number is matched against `level` here but against `instancingid` in copyRow, so
    // the kill award may come from another row than the settings. No match gives an award of 0.
    Value byLevel = rowWhere("goldstage", "level", json::member(reply, "ectypeLevel"));
    p.killaward = json::getInt(byLevel, "killaward", 0);
  }
  // Pushed even when empty, which is what lets the check below read the first team without testing
  // the list itself.
  p.params.teamListLeft.push_back(playerTeam(s, reply));
  enemyWaves(s, reply, p);
  if (!p.params.hasEnemyUnit() || p.params.teamListLeft[0].empty()) return std::nullopt;
  stageSettings(t, row, copyId, p);
  return p;
}

// The stage ids are read at the tap, so the request describes the line-up as it stands then. A
// type that is no copy gives no parameters and ends without a request.
void BattleClickCallback(SelectHeroCopyLayer& s, const Value& copyId) {
  const BattleType t = s._battle_type;
  // The gold copy's row is the one of the level the reply names; the others are known now.
  if (rowTable(t) && t != BattleType::GOLD_COPY_PVE && copyRow(t, copyId).empty()) {
    VXTOAST(LANGUAGE_TIPS_STAGE_NOT_FOUND);
    return;
  }
  auto params = startParams(t, copyId, s.stageHeroIds());
  if (!params) return;
  auto target = std::static_pointer_cast<SelectHeroCopyLayer>(s.shared_from_this());
  // The callback holds only a weak pointer and its own copy of the id: if the screen was closed
  // before the reply came, the reply is dropped and no battle starts.
  std::weak_ptr<SelectHeroCopyLayer> weak = target;
  ClientHttp::http_StartChallenge(target, t, std::move(*params),
                                  [weak, copyId](const HttpResponse& reply) {
                                    if (auto screen = weak.lock()) onStartReply(*screen, reply, copyId);
                                  });
}

}  // namespace copyLaunch
