/*
 * Carries a line-up from the tap on the start button into the battle, and from the battle's end to
 * what the player is paid. `BattleClickCallback` sends the start request, `onStartReply` checks
 * the answer, `plan` turns it into battle parameters, and `launch` replaces the screen with the
 * battle. When the battle ends, `onBattleEnd` sends the result for validation, and for stages that
 * reply decides what is recorded, paid and shown. The line-up screen is gone by then, so the end
 * works from an `EndContext` copied at launch. Stage, rival and camp battles differ in how their
 * teams are found, and each has its own planning function.
 */
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>

#include "engine/platform/Json.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/hud/BattleUIExploreLayer.h"
#include "src/battle/hud/BattleUIPvpRobberyLayer.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/IdList.h"
#include "src/db/CopiesData.h"
#include "src/framework/NodeTimers.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/selHeroLayer/LineupStage.h"
#include "src/layer/stageChapterLayer/ChapterClaims.h"
#include "src/macro/Openers.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/resource/Resource.h"
#include "src/utils/JsonWriter.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"

namespace lineupLaunch {
namespace {

namespace json = engine::json;

constexpr int kRivalBattleTime = 90;
constexpr int kArenaBackgrounds = 53;
constexpr int kStaminaPop = 2;  // the resource-lack pop-up of stamina
constexpr const char* kPvpBackground = "res/background/bg_pvp.jpg";
constexpr const char* kPvpMusic = "res/sound/bgm_battle_pvp.mp3";

// One shared slot for the draw function, set by `setDraw`, emptied by `reset` and read by
// `drawNumber`.
Draw& drawStore() {
  static Draw draw;
  return draw;
}

// Both bounds are included. The result of a supplied draw is clamped, so with bounds 1 and 53 an
// answer of 60 becomes 53; without one, a generator seeded once per process is used.
int drawNumber(int lo, int hi) {
  if (auto& d = drawStore()) return std::clamp(d(lo, hi), lo, hi);
  static std::mt19937 gen{std::random_device{}()};
  return std::uniform_int_distribution<int>(lo, hi)(gen);
}

// Camp battles are attack battles too, but they have their own plan and their validation record
// carries no team data, so they are left out.
bool isRivalType(BattleType t) {
  return lineup::isAttackType(t) && t != BattleType::CAMP_PVP;
}

std::string background(const std::string& id) { return "res/background/bg_" + id + ".jpg"; }

// Null stands for a type without a stage table, which `stageRow` turns into an empty row.
const char* stageTable(BattleType t) {
  switch (t) {
    case BattleType::PVE:
      return "StageInfoList";
    case BattleType::ELITE_PVE:
      return "EliteStageInfoList";
    case BattleType::DIFFCULTY_COPY:
      return "EXStageInfoList";
    default:
      return nullptr;
  }
}

// Any type other than elite and difficulty counts as normal, so callers check for a stage type
// first.
std::string_view chapterType(BattleType t) {
  if (t == BattleType::ELITE_PVE) return ChapterType::ELite;
  if (t == BattleType::DIFFCULTY_COPY) return ChapterType::Diffculty;
  return ChapterType::Normal;
}

// A unit with the attack range it is sorted by.
struct Ranked {
  UnitParams unit;
  double range = 0;
};

// Puts the shortest attack range first. The sort is stable: ranges 300, 100, 300 come out as the
// second unit, then the first, then the third.
std::vector<UnitParams> sortedUnits(std::vector<Ranked> units) {
  std::stable_sort(units.begin(), units.end(),
                   [](const Ranked& a, const Ranked& b) { return a.range < b.range; });
  std::vector<UnitParams> out;
  out.reserve(units.size());
  for (auto& r : units) out.push_back(std::move(r.unit));
  return out;
}

// A hero record as a battle reply sends it, its range from the hero table.
Ranked heroUnit(Value record) {
  // An id that cannot be read becomes 0; `namesUnknownHero` is the check that reports such a
  // record.
  auto id = lineupHeroId(json::member(record, "petId")).value_or(0);
  auto row = gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(id));
  // The table's range replaces the one sent, in the record too, so the sorting and the battle data
  // agree. A hero without a table range keeps the value from the reply.
  if (json::has(row, "attackrange")) record["attackrange"] = row["attackrange"];
  double range = json::getNumber(record, "attackrange");
  UnitParams u;
  u.id = id;
  u._type = ANIMAL_TYPE::PLAYER;
  // The record is moved away here, so its range has to be read before this.
  u.data = std::move(record);
  return {std::move(u), range};
}

// A monster's range is taken from its own record, with no table lookup as there is for heroes.
Ranked monsterUnit(const Value& record) {
  UnitParams u;
  u.id = lineupHeroId(json::member(record, "monsterid")).value_or(0);
  u._type = ANIMAL_TYPE::MONSTER;
  u.monster = record;
  // The boss is told by the record's `heroid`, which is separate from the `monsterid` used as the
  // unit's id.
  u.isWorldBoss = lineupHeroId(json::member(record, "heroid")) == 801;
  return {std::move(u), json::getNumber(record, "attackrange")};
}

// Only the id and type are set, unlike `heroUnit`, which also hands over the record from the
// reply.
UnitParams ownHero(long long heroId) {
  UnitParams u;
  u.id = heroId;
  u._type = ANIMAL_TYPE::PLAYER;
  return u;
}

bool nonEmptyList(const Value& v) { return v.is_array() && !v.empty(); }

// The first `limit` hero records of a reply.
std::vector<const Value*> teamRecords(const Value& records, int limit) {
  std::vector<const Value*> taken;
  if (!records.is_array()) return taken;
  std::size_t offered = 0;
  for (const auto& r : records) {
    if (!r.is_object()) continue;
    // Counting goes on past the limit for the sake of the log line: with 7 records and a limit of
    // 5, five are taken and the message names 7.
    ++offered;
    if (static_cast<int>(taken.size()) < limit) taken.push_back(&r);
  }
  if (offered > taken.size()) {
    std::printf("lineup: the reply names %zu heroes, a team takes %d; the rest are left out\n",
                offered, limit);
  }
  return taken;
}

// The team is cut to the limit in the reply's order and only then sorted by range, so a record's
// range has no say in whether it is kept.
std::vector<UnitParams> heroUnits(const Value& records, int limit = kTeamLimit) {
  std::vector<Ranked> units;
  // `heroUnit` takes its record by value, so writing the table range into it leaves the reply
  // unchanged.
  for (const Value* r : teamRecords(records, limit)) units.push_back(heroUnit(*r));
  return sortedUnits(std::move(units));
}

bool hasAids(const SelectHeroNewLayer& s) { return nonEmptyList(s._helps); }

// Plans a stage: the left team comes from the reply or the figures, the waves from `_reward_item`,
// and scenery, music and time from the stage's table row.
void stagePlan(SelectHeroNewLayer& s, const Value& reply, const Value& stageId, Plan& p) {
  const auto& heros = json::member(reply, "heros");
  std::vector<UnitParams> team;
  // A team named by the server goes ahead of the figures on the screen.
  if (nonEmptyList(heros)) {
    team = heroUnits(heros);
  } else {
    bool aids = hasAids(s);
    for (const auto& f : s._Spine_List) {
      UnitParams u = ownHero(f.heroid);
      // A figure with a record is an aid and passes that record on. The player's own heroes are
      // marked as guiding only when the stage has aids.
      if (f._data.is_object()) {
        u.helps = f._data;
      } else {
        u.isGuidingHero = aids;
      }
      team.push_back(std::move(u));
    }
  }
  p.params.teamListLeft.push_back(std::move(team));

  Value row = stageRow(s._battle_type, stageId);
  const auto& stories = json::member(row, "storyID");
  // A stage above the highest cleared id is a first clear: with 1010 cleared, 1011 is one and 1010
  // is not. Wave stories are attached only in that case.
  bool firstClear = json::toNumber(stageId).value_or(0) > gameUser().getInstancingId();
  const auto& waves = json::member(s._reward_item, "monsters");
  if (waves.is_array()) {
    for (std::size_t i = 0; i < waves.size(); ++i) {
      std::vector<Ranked> units;
      if (waves[i].is_array()) {
        for (const auto& m : waves[i]) {
          if (m.is_object()) units.push_back(monsterUnit(m));
        }
      }
      // An empty wave is kept: the record lists every wave the server sent.
      WaveEntry wave{sortedUnits(std::move(units)), std::nullopt};
      // Stories are matched to waves by position, which is a further reason why empty waves must
      // keep their place.
      auto story = IdList::numberAt(stories, i);
      if (firstClear && story && *story > 0) wave.storyId = json::numberText(*story);
      p.params.teamListRight.push_back(std::move(wave));
    }
  }
  for (const auto& id : IdList::entries(json::member(row, "background"))) {
    p.params.bgList.push_back(background(id));
  }
  p.params.bgm = "res/sound/" + json::getString(row, "sound") + ".mp3";
  p.params.battleTime = json::getInteger<int>(row, "maxtime");
  auto kind = lineupWholeNumber(json::member(row, "fubentype"));
  // A row without a whole-number type gets the normal background kind.
  p.params.bgType = kind ? static_cast<int>(*kind) : BATTLE_GUIDEBG_TYPE::TYPE_NORMAL;
  p.params.helps = hasAids(s) ? s._helps : Value::array();
  const auto& effects = json::member(s._reward_item, "effects");
  if (!json::isEmpty(effects)) p.params.worldBuff = json::toText(effects);
  if (json::has(row, "buffdamage")) p.params.worldBuffDamage = json::getString(row, "buffdamage");
}

// Sorts each team by range and joins them in team order, so a later team's short-range hero still
// follows the whole team before it. The sorting is done in the screen's own records.
std::vector<UnitParams> ownTeamsSorted(SelectHeroNewLayer& s) {
  std::vector<UnitParams> team;
  for (auto& t : s._PVP_Teams) {
    std::stable_sort(t.heroes.begin(), t.heroes.end(),
                     [](const LineupHero& a, const LineupHero& b) {
                       return a.attackrange < b.attackrange;
                     });
    for (const auto& h : t.heroes) team.push_back(ownHero(h.heroid));
  }
  return team;
}

// Plans a battle against another player's team and keeps the team data that `validationRecord`
// later sends back.
void rivalPlan(SelectHeroNewLayer& s, const Value& reply, Plan& p) {
  BattleType t = s._battle_type;
  const auto& heros = json::member(reply, "heros");
  // `leftData` is set only when the server named the team; otherwise it stays empty and is left
  // out of the validation record.
  if (nonEmptyList(heros)) {
    p.params.teamListLeft.push_back(heroUnits(heros));
    p.leftData = heros;
  } else {
    p.params.teamListLeft.push_back(ownTeamsSorted(s));
  }

  const auto& monsters = json::member(reply, "monsters");
  // A castle held by monsters gives one wave. If none of the entries is a usable record, no wave
  // is added and `plan` refuses the battle.
  if (t == BattleType::CASTELLAN_FIGHT && nonEmptyList(monsters)) {
    std::vector<Ranked> units;
    for (const auto& m : monsters) {
      if (m.is_object()) units.push_back(monsterUnit(m));
    }
    if (!units.empty()) p.params.teamListRight.push_back({sortedUnits(std::move(units)), {}});
  } else {
    // For these types the reply's rival teams replace the screen's `_user_data`. This has to
    // happen before the waves are built from it, or the battle would use the earlier teams.
    bool replaces = t == BattleType::CASTELLAN_FIGHT || t == BattleType::ZHENQI_FIGHT_ROB ||
                    t == BattleType::ZHENQI_FIGHT_OCCUPY;
    const auto& rivals = json::member(reply, "rivals");
    if (replaces && rivals.is_object() && !rivals.empty()) {
      const auto& teams = json::member(rivals, "teams");
      s._user_data = teams.is_array() ? teams : Value::array();
    }
    if (s._user_data.is_array()) {
      for (const auto& team : s._user_data) {
        // An empty team is kept, so that the record's waves match `rightData`.
        p.params.teamListRight.push_back({heroUnits(json::member(team, "heros")), {}});
      }
    }
    p.rightData = s._user_data;
  }

  // The arena draws one of its numbered backgrounds, a robbery keeps the one the screen was
  // showing, and the other types share a fixed picture.
  if (t == BattleType::PVP_CHALLENGE) {
    p.params.bgList = {background(std::to_string(drawNumber(1, kArenaBackgrounds)))};
  } else if (t == BattleType::PVP_CUTGOODS) {
    p.params.bgList = {s._bg_imgpath};
  } else {
    p.params.bgList = {kPvpBackground};
  }
  p.params.bgm = kPvpMusic;
  p.params.battleTime = kRivalBattleTime;
  p.hudRival = s.m_tmpRivalData;
}

// Plans a camp battle from the figures on the screen and the first team of the reply's rival.
void campPlan(SelectHeroNewLayer& s, const Value& reply, Plan& p) {
  // This reorders the screen's own figure list, not a copy.
  std::stable_sort(s._Spine_List.begin(), s._Spine_List.end(),
                   [](const auto& a, const auto& b) { return a.attackrange < b.attackrange; });
  std::vector<UnitParams> team;
  for (const auto& f : s._Spine_List) team.push_back(ownHero(f.heroid));
  p.params.teamListLeft.push_back(std::move(team));

  const auto& teams = json::member(json::member(reply, "rival"), "team");
  Value alive = Value::array();
  if (nonEmptyList(teams)) {
    const auto& heros = json::member(teams[0], "heros");
    if (heros.is_array()) {
      for (const auto& h : heros) {
        // Only heroes with health left take part, and a missing or unreadable `curHp` counts as
        // none: 500, 0 and a missing value leave one opponent.
        if (json::toNumber(json::member(h, "curHp")).value_or(0) > 0) alive.push_back(h);
      }
    }
  }
  auto units = heroUnits(alive);
  // With no hero alive no wave is added, so the check at the end of `plan` turns the battle down.
  if (!units.empty()) p.params.teamListRight.push_back({std::move(units), {}});
  p.params.bgList = {kPvpBackground};
  p.params.bgm = kPvpMusic;
  p.params.battleTime = kRivalBattleTime;
  p.hudRival = s.getCampBattleEnemyData();
}

// What the end of the battle needs after the line-up screen is gone.
struct EndContext {
  BattleType type = BattleType::PVE;
  Value helps;
  Plan plan;
  std::vector<long long> fought;  // the player's own heroes in the battle
};

// Hides the battle except for its background and puts the result screen that fits the type over
// it.
void showResult(const EndContext& ctx, BattleLayer& battle, const Value& reply, int outcome) {
  battle.hideWithoutBg();
  GameResultReply r{reply, [] { LayerManager::popModule(); }, outcome};
  std::shared_ptr<engine::Node> screen;
  if (lineup::isStageType(ctx.type)) {
    screen = GameResultPVELayer::create(r);
    // The stage result is attached to the battle's parent, while the other result screens become
    // children of the battle itself.
    if (auto* scene = battle.getParent()) scene->addChild(screen, 10);
    return;
  }
  if (ctx.type == BattleType::PVP_CHALLENGE) {
    screen = GameResultRobberyLayer::create(r, ctx.plan.hudRival);
  } else if (ctx.type == BattleType::PVP_CUTGOODS) {
    screen = GameResultWorldBossLayer::create(r);
  } else {
    screen = GameResultPVPLayer::create(r);
  }
  battle.addChild(screen, 100);
}

// Sends the finished battle for validation. Payment, stage record and result screen all wait for
// the reply.
void onBattleEnd(const EndContext& ctx, const std::weak_ptr<BattleLayer>& weak,
                 const BattleResult& result) {
  auto battle = weak.lock();
  // If the battle layer is already gone, nothing is sent.
  if (!battle) return;
  Value record = validationRecord(ctx.helps, ctx.type, result, ctx.plan);
  // Both values are copied because the reply arrives after this call has returned, when the
  // reference to `result` may no longer hold.
  auto instancingid = result.instancingid;
  int outcome = result.result;
  ClientHttp::http_SendFightValidation(
      battle,
      [ctx, weak, instancingid, outcome](const HttpResponse& reply) {
        // A stage's verdict is 1 (won) or 0; a reply without one, or whose payment cannot be
        // applied as sent, records and pays nothing.
        bool won = false;
        // Starts as the outcome the client saw; for a stage whose payment is refused,
        // `showsNoVictory` changes it along with the copied reply.
        int shown = outcome;
        Value screenReply = reply;  // what the result screen reads
        if (lineup::isStageType(ctx.type)) {
          const auto payment = stagePayment(reply, ctx.fought);  // toasted there when refused
          // `stagePayment` has checked the whole reply before this point, so a payment is applied
          // completely or not at all.
          if (payment) {
            applyStagePayment(*payment);
            won = payment->won;
          } else {
            showsNoVictory(screenReply, shown);
          }
        }
        // The chapter map tells a won stage's story on return while this reads 1.
        if (lineup::isStageType(ctx.type)) gameUser().setFightingBlockStatu(won ? 1 : 0);
        // The map shows the stage bonus after the win that paid it and after no other battle:
        // the first win of the bonus stage (the normal kind's cleared id was below it).
        if (lineup::isStageType(ctx.type)) {
          const bool paid =
              won && instancingid &&
              chapterClaims::paysStageBonus(chapterType(ctx.type) == ChapterType::Normal,
                                            *instancingid,
                                            gameUser().getInstancingId() < *instancingid);
          vx::resource.PVE11GiveIngot = paid ? 1 : 0;
        }
        // A stage is recorded only for a confirmed win with a known stage id. A lost battle leaves
        // the stored stars and attempts as they were.
        if (lineup::isStageType(ctx.type) && won && instancingid) {
          CopiesData::refreshDataBase(Value{{"type", chapterType(ctx.type)},
                                            {"instancingid", *instancingid},
                                            {"star", json::member(reply, "star")},
                                            {"surplusCount", json::getInt(reply, "surplusCount")}});
          // The chapter map below the battle redraws its points, stars and figures.
          vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
        }
        // The result screen is deferred and given copies, since the reply and this handler are
        // finished by the time it appears.
        lineupStage::showResultLater(weak, [ctx, screenReply, shown](BattleLayer& b) {
          showResult(ctx, b, screenReply, shown);
        });
      },
      [type = ctx.type](const HttpResponse* refusal) {
        // A failed validation shows its message and pays nothing. A robbery also has the escort
        // screen refreshed.
        createFailHttpTipToPop(refusal);
        if (type == BattleType::PVP_CUTGOODS) vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ESCORT_LAYER);
      },
      record);
}

}  // namespace

// Checks everything in a validation reply and returns it ready to apply, or nothing. It changes no
// player data itself, so a reply refused at its last entry has no partial effect.
std::optional<StagePayment> stagePayment(const Value& reply, const std::vector<long long>& fought,
                                         std::optional<bool> wonWithoutVerdict) {
  constexpr std::string_view kWho = "lineup";
  const Value& sent = json::member(reply, "fightResult");
  // `wonWithoutVerdict` stands in only for a missing verdict: missing with true gives 1. A verdict
  // that was sent but is neither 0 nor 1, such as 2, is still refused.
  const auto verdict = sent.is_null() && wonWithoutVerdict
                           ? std::optional<int>(*wonWithoutVerdict ? 1 : 0)
                           : json::toInteger<int>(sent, 0, 1);
  if (!verdict) {
    // Nothing is recorded without the server's verdict: the player is told, and the result
    // screen shows no victory.
    std::printf("lineup: the validation reply has no fightResult; nothing is recorded\n");
    VXTOAST(LANGUAGE_TIPS_WEBERROR);
    return std::nullopt;
  }
  // The stars and attempts the stage record keeps: stars a win can have, never a boolean.
  const Value& stars = json::member(reply, "star");
  // Missing stars are accepted. A value that was sent must be a whole number from 0 to
  // `kMaxStars`.
  if (!stars.is_null() &&
      !json::toInteger<int>(stars, 0, static_cast<int>(CopiesData::kMaxStars))) {
    vx::refuseReply(kWho, "star " + stars.dump().substr(0, 40) + " is none a win can have");
    return std::nullopt;
  }
  if (json::member(reply, "surplusCount").is_boolean()) {
    vx::refuseReply(kWho, "surplusCount is a boolean");
    return std::nullopt;
  }
  StagePayment payment{*verdict == 1, json::member(reply, "property"), {}};
  if (!vx::playerPropertyFits(payment.property, kWho)) return std::nullopt;
  payment.stacks = json::member(reply, "bagItems");
  if (!vx::listFits(payment.stacks, vx::kMaxItemEntries, "bagItems")) return std::nullopt;
  const Value& heroes = json::member(reply, "petProperties");
  if (!vx::listFits(heroes, kTeamLimit, "petProperties")) return std::nullopt;
  // A reply without hero values is complete at this point; the loop below needs a list.
  if (heroes.is_null()) return payment;
  for (const auto& hero : heroes) {
    if (!hero.is_object()) {
      vx::refuseReply(
          kWho, "petProperties holds " + hero.dump().substr(0, 40) + ", which is no hero's values");
      return std::nullopt;
    }
    const Value& petId = json::member(hero, "petId");
    // The id is held in a wide type but must lie between 1 and the largest `int`.
    const auto id = json::toInteger<long long>(petId, 1, std::numeric_limits<int>::max());
    // Only heroes who fought may receive values: if 3 and 8 fought, an entry for 5 refuses the
    // whole payment, including the entries already collected.
    if (!id || std::find(fought.begin(), fought.end(), *id) == fought.end()) {
      vx::refuseReply(kWho, "petProperties names hero " + json::toText(petId).substr(0, 40) +
                                ", who did not fight");
      return std::nullopt;
    }
    // Two entries for one hero would leave the later values in place of the earlier, so the reply
    // is refused instead of choosing between them.
    if (std::any_of(payment.heroes.begin(), payment.heroes.end(),
                    [&](const auto& earlier) { return earlier.first == *id; })) {
      vx::refuseReply(kWho, "petProperties names hero " + std::to_string(*id) + " twice");
      return std::nullopt;
    }
    const Value& values = json::member(hero, "petProperty");
    if (!vx::heroPropertyFits(values, kWho)) return std::nullopt;
    payment.heroes.emplace_back(*id, values);
  }
  return payment;
}

// Makes the result screen agree with a refused payment. Only a win is turned into a failure; other
// outcomes stay as they are.
void showsNoVictory(Value& screenReply, int& shown) {
  if (shown == BATTLE_RESULT::WIN) shown = BATTLE_RESULT::FAIL;
  if (!screenReply.is_object()) return;
  // Both keys are taken out of the caller's copy, so the screen can read neither a verdict nor a
  // reward from it.
  screenReply.erase("fightResult");
  screenReply.erase("reward");  // nothing of it was paid
}

// Applies a payment that has passed `stagePayment`, without checking it again: first the player's
// values, then each hero's, then the item stacks. Missing or empty lists change nothing.
void applyStagePayment(const StagePayment& payment) {
  // What the stage paid comes as the player's new values.
  if (payment.property.is_array() && !payment.property.empty()) vx::updateProperty(payment.property);
  for (const auto& [id, values] : payment.heroes) vx::updateHeroProperty(values, id, false);
  if (payment.stacks.is_array() && !payment.stacks.empty()) vx::saveChangedStacks(payment.stacks);
}

// Picks the heroes whose values a reply may change. A unit without a type counts as the player's
// own, while aids and NPCs are left out although they stand in the same team.
std::vector<long long> ownHeroesOf(const std::vector<UnitParams>& team) {
  std::vector<long long> ids;
  for (const auto& u : team) {
    const bool player = !u._type || *u._type == ANIMAL_TYPE::PLAYER;
    if (player && !u.helps && !u.isNpc) ids.push_back(u.id);
  }
  return ids;
}

namespace {

// Copies what the end of the battle needs, then hands the screen over to the battle.
void launch(SelectHeroNewLayer& s, Plan p) {
  EndContext ctx{s._battle_type, hasAids(s) ? s._helps : Value::array(), {}};
  // Only the validation data and the rival are taken from the plan; the battle parameters are not
  // kept for the end.
  ctx.plan.leftData = p.leftData;
  ctx.plan.rightData = p.rightData;
  ctx.plan.hudRival = p.hudRival;
  // The left side has a single team in these plans, so the first one names all who fought.
  if (!p.params.teamListLeft.empty()) ctx.fought = ownHeroesOf(p.params.teamListLeft.front());
  const BattleType t = s._battle_type;
  // The function that builds the battle's controls refers to the local `p` and must run before
  // `launch` returns. The end handler runs much later and therefore owns a copy of the context.
  lineupStage::replaceWithBattle(
      s, p.params,
      [&p, t](BattleLayer&) -> std::shared_ptr<engine::Node> {
        if (lineup::isStageType(t)) return BattleUIExploreLayer::create(t);
        return BattleUIPvpRobberyLayer::create(p.hudRival, t);
      },
      [ctx](const std::weak_ptr<BattleLayer>& weak, const BattleResult& r) {
        onBattleEnd(ctx, weak, r);
      },
      [&s] { s.selfDestroy(true); }, [&s] { s._challengeActionPause = false; });
}

// Handles an accepted start request: takes over the counters, checks the team, plans the battle
// and launches it.
void onStartReply(SelectHeroNewLayer& s, const Value& reply, const Value& stageId) {
  BattleType t = s._battle_type;
  if (lineup::isStageType(t)) {
    if (s.m_heroItem.empty() && !hasAids(s)) return;
  } else if (isRivalType(t)) {
    // The counters in the reply are taken over even if the team is then turned down below.
    if (json::has(reply, "raceCount")) {
      FriendPublic::getInstance().setRaceTime(json::member(reply, "raceCount"));
    }
    if (t == BattleType::PVP_CUTGOODS && json::has(reply, "lootTimes")) {
      vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ESCORT_TIME, json::member(reply, "lootTimes"));
    }
  }
  // A reply without a hero list passes, because the plan then uses the player's own line-up.
  if (namesUnknownHero(json::member(reply, "heros"))) {
    std::printf("lineup: the start reply names a hero the tables do not know\n");
    VXTOAST(LANGUAGE_TIPS_HERO_NOT_FOUND);
    s._challengeActionPause = false;
    return;
  }
  // Planning can reorder the screen's lists and replace its rival data, so it has to be done while
  // the screen still exists.
  auto p = plan(s, reply, stageId);
  if (!p) {
    VXTOAST(LANGUAGE_TIPS_WORDS233);
    s._challengeActionPause = false;
    return;
  }
  if (lineup::isStageType(t)) {
    // The new stamina is stored before the event goes out, so that listeners read the reduced
    // value.
    gameUser().setTiliNow(json::toNumber(json::member(s._reward_item, "tili")).value_or(0));
    // The screens below the battle (the chapter map's bar, the city) show the stamina spent,
    // whatever the battle's outcome.
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  }
  launch(s, std::move(*p));
}

}  // namespace

// Gives other files the same cutting, range lookup and sorting that the plans here use.
std::vector<UnitParams> replyHeroUnits(const Value& records, int limit) {
  return heroUnits(records, limit);
}

// Looks only at the records a team would take, so an unknown hero beyond `limit` does not count.
// An empty or missing list names no unknown hero.
bool namesUnknownHero(const Value& records, int limit) {
  for (const Value* r : teamRecords(records, limit)) {
    auto id = lineupHeroId(json::member(*r, "petId"));
    // An id that cannot be read counts as unknown too.
    if (!id || gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(*id)).empty())
      return true;
  }
  return false;
}

// Monster waves are not cut to a team size; entries that are no objects are dropped.
std::vector<UnitParams> replyMonsterUnits(const Value& records) {
  std::vector<Ranked> units;
  if (records.is_array()) {
    for (const auto& m : records) {
      if (m.is_object()) units.push_back(monsterUnit(m));
    }
  }
  return sortedUnits(std::move(units));
}

// Replaces the random source of `drawNumber`; an empty function brings back the built-in
// generator.
void setDraw(Draw draw) { drawStore() = std::move(draw); }
void reset() { drawStore() = {}; }

// The answer is an object in every case, so callers can test it with `empty()`. It is empty for a
// type without a table, an id that is no whole number, and a row that does not exist.
Value stageRow(BattleType type, const Value& stageId) {
  const char* table = stageTable(type);
  auto id = lineupWholeNumber(stageId);
  if (!table || !id) return Value::object();
  auto row = gameData().getRowByPrimaryKey(table, std::to_string(*id));
  return row.is_object() ? row : Value::object();
}

// Builds the request body for the screen's battle type. No value means that there is nothing to
// ask for, and `BattleClickCallback` then tells the player and sends nothing.
std::optional<Value> startParams(const SelectHeroNewLayer& s, const Value& stageId) {
  BattleType t = s._battle_type;
  const Value& rival = s.m_tmpRivalData;
  auto rivalId = json::member(rival, "charId");
  if (lineup::isStageType(t)) {
    // The ids go out in the order of the figures, encoded as JSON text such as [12,7] and not as a
    // nested array.
    Value ids = Value::array();
    for (const auto& f : s._Spine_List) ids.push_back(f.heroid);
    // The stage named too, so that the server can refuse a start the stamina does not cover.
    return Value{{"myTeam", JsonWriter::encode(ids)},
                 {"instancingid", stageId},
                 {"battleType", static_cast<int>(t)}};
  }
  switch (t) {
    case BattleType::PVP_CHALLENGE:
    case BattleType::PVP_LADDER:
    case BattleType::PVP_FRIEND: {
      Value ids = Value::array();
      // These types send the first team alone; without any team the list goes out empty.
      if (!s._PVP_Teams.empty()) {
        for (const auto& h : s._PVP_Teams[0].heroes) ids.push_back(h.heroid);
      }
      return Value{{"rivalId", rivalId}, {"myTeam", JsonWriter::encode(ids)}};
    }
    // A robbery request names the rival and the escort but not the player's team.
    case BattleType::PVP_CUTGOODS:
      return Value{{"rivalId", rivalId}, {"dartType", json::member(rival, "dartType")}};
    case BattleType::CAMP_TEAMCOMPARE:
      return Value{{"rivalId", rivalId},
                   {"cityId", json::member(rival, "cityId")},
                   {"teamId", json::member(rival, "teamId")}};
    case BattleType::CASTELLAN_FIGHT:
      return Value{{"cityId", json::member(rival, "cityId")}};
    case BattleType::ZHENQI_FIGHT_ROB:
    // For these two types the id handed in as the stage is sent as `ectypeId`.
    case BattleType::ZHENQI_FIGHT_OCCUPY:
      return Value{{"ectypeId", stageId}};
    case BattleType::CAMP_PVP: {
      Value enemy = s.getCampBattleEnemyData();
      const auto& teams = json::member(enemy, "team");
      // A camp battle needs the enemy's team id, so without an enemy team no request can be made.
      if (!nonEmptyList(teams)) return std::nullopt;
      return Value{{"rivalId", json::member(enemy, "charId")},
                   {"teamId", json::member(teams[0], "teamId")}};
    }
    default:
      return std::nullopt;
  }
}

// Builds the battle for the screen's type. No value means the type has no plan or the enemy side
// is empty, and `onStartReply` then lets the player try again.
std::optional<Plan> plan(SelectHeroNewLayer& s, const Value& reply, const Value& stageId) {
  Plan p;
  BattleType t = s._battle_type;
  p.params.battleType = t;
  // An id that is no whole number leaves the parameter at its default.
  if (auto id = lineupWholeNumber(stageId)) p.params.instancingid = *id;
  if (lineup::isStageType(t)) {
    stagePlan(s, reply, stageId, p);
  } else if (t == BattleType::CAMP_PVP) {
    campPlan(s, reply, p);
  } else if (isRivalType(t)) {
    rivalPlan(s, reply, p);
  } else {
    return std::nullopt;
  }
  // This check is needed because the stage and rival plans keep empty waves, so having waves does
  // not yet mean having an opponent.
  if (!p.params.hasEnemyUnit()) return std::nullopt;
  return p;
}

// Turns a battle result into the record sent for validation. `result` is taken by value because
// its lines are rewritten here.
Value validationRecord(const Value& helps, BattleType type, BattleResult result, const Plan& p) {
  if (lineup::isStageType(type) && nonEmptyList(helps) && !result.left.empty()) {
    for (auto& line : result.left[0]) {
      for (const auto& aid : helps) {
        if (lineupHeroId(json::member(aid, "heroid")) == line.id) {
          line.type = "monster";
          line.id = lineupHeroId(json::member(aid, "monsterid")).value_or(0);
          // The search must stop here, as the line now has a new id that another aid's `heroid`
          // could match.
          break;
        }
      }
    }
  }
  Value record = result.toJson();
  // Only rival battles send teams back, and only the sides the plan kept.
  if (isRivalType(type)) {
    if (p.leftData) record["leftData"] = *p.leftData;
    if (p.rightData) record["rightData"] = *p.rightData;
  }
  return record;
}

// Entry point of the start button: checks the stage, completes the camp data, builds the request
// and sends it.
void BattleClickCallback(SelectHeroNewLayer& s, const Value& stageId) {
  // The pause is set before the request and stays on while the answer is awaited; refusals
  // reported to the player clear it.
  s._challengeActionPause = true;
  BattleType t = s._battle_type;
  if (!lineup::isStageType(t) && !lineup::isAttackType(t)) return;
  // A stage the tables do not know is refused before any request goes out.
  if (lineup::isStageType(t) && stageRow(t, stageId).empty()) {
    VXTOAST(LANGUAGE_TIPS_STAGE_NOT_FOUND);
    s._challengeActionPause = false;
    return;
  }
  if (t == BattleType::CAMP_PVP) {
    Value enemy = s.getCampBattleEnemyData();
    // The enemy belongs to the other camp: a player of camp 1 gets 2, and any other value gives 1.
    enemy["campId"] = json::toNumber(gameUser().getCampID()) == 1.0 ? 2 : 1;
    enemy["battleType"] = static_cast<int>(BattleType::CAMP_PVP);
    // The changed copy has to be stored back, since `startParams` and `campPlan` fetch the enemy
    // data from the screen again.
    s.setCampBattleEnemyData(enemy);
  }
  auto params = startParams(s, stageId);
  if (!params) {
    VXTOAST(LANGUAGE_TIPS_WORDS233);
    s._challengeActionPause = false;
    return;
  }
  // The screen must be owned by a shared pointer for this. The handlers hold only a weak one, so
  // they do not keep the screen alive and do nothing once it is gone.
  auto target = std::static_pointer_cast<SelectHeroNewLayer>(s.shared_from_this());
  std::weak_ptr<SelectHeroNewLayer> weak = target;
  auto ok = [weak, stageId](const HttpResponse& reply) {
    if (auto screen = weak.lock()) onStartReply(*screen, reply, stageId);
  };
  // The reply may be null, so it is tested before its result code is read. The pause is lifted for
  // every failure, whatever the cause.
  auto failed = [weak](const HttpResponse* reply) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->_challengeActionPause = false;
    // A start refused for want of stamina offers the stamina pop-up over the line-up.
    if (reply && json::getInt(*reply, "result", 0) == lineup::kNoStaminaResult) {
      vx::createExchangePop(kStaminaPop);
    }
  };
  if (lineup::isStageType(t)) {
    ClientHttp::http_EctypeBattleBegin(target, ok, failed, std::move(*params));
  } else {
    ClientHttp::http_StartChallenge(target, t, std::move(*params), ok, failed);
  }
}

// The order must match the members of `Actions`: saving the attack team, saving the defence team,
// starting the battle.
SelectHeroNewLayer::Actions actions() {
  return {SaveAttackTeamInfo, SavaDefenceTeamInfo, BattleClickCallback};
}

}  // namespace lineupLaunch
