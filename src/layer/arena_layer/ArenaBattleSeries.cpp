/*
 * Runs the battles that follow a hero draft as a chain of callbacks: start request, reply, battle,
 * validation, tip, then the next start request or the request for the series result. An invisible
 * holder node keeps the state between the steps, and the callbacks that return to it hold only a
 * weak pointer, so a late reply does nothing once the holder is gone. The battles share one scene,
 * pushed by the first start reply, in which the battle and its HUD are replaced each time. A
 * failed request or a battle that refuses its units ends the chain and removes the holder.
 */
#include "src/layer/arena_layer/ArenaBattleSeries.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Json.h"
#include "engine/ui/Layer.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/hud/BattleUINXNLayer.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/gameresult_layer/GameResultNVN.h"
#include "src/layer/selHeroLayer/LineupRecords.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/network/http/ClientHttp.h"

namespace json = engine::json;
using Value = engine::json::Value;

std::shared_ptr<ArenaBattleSeries> ArenaBattleSeries::start(
    engine::Node& scene, std::vector<std::int64_t> ownPicks,
    std::vector<arenaDraft::RivalPick> rivalPicks, arenaDraft::RivalData rival,
    std::weak_ptr<engine::Node> draft) {
  auto series = std::shared_ptr<ArenaBattleSeries>(new ArenaBattleSeries());
  series->setName(kName);
  series->setVisible(false);
  series->_own = std::move(ownPicks);
  series->_rivalPicks = std::move(rivalPicks);
  series->_rival = std::move(rival);
  series->_draft = std::move(draft);
  // The scene's child list keeps the holder alive, so the caller may drop the returned pointer.
  scene.addChild(series);
  series->requestBattle();
  return series;
}

std::vector<UnitParams> ArenaBattleSeries::unitsOf(const Value& records, ANIMAL_TYPE type,
                                                   Value& tipInfos) {
  struct Ranked {
    UnitParams unit;
    double range = 0;
  };
  std::vector<Ranked> ranked;
  tipInfos = Value::array();
  if (records.is_array()) {
    for (const auto& record : records) {
      // An entry that is no object is left out of both the units and `tipInfos`; an object whose
      // petId cannot be read stays in both, with id 0.
      if (!record.is_object()) continue;
      auto id = lineupHeroId(json::member(record, "petId")).value_or(0);
      tipInfos.push_back(Value{{"level", json::member(record, "level")}, {"petId", id}});
      UnitParams u;
      u.id = id;
      u._type = type;
      u.data = record;
      ranked.push_back(
          {std::move(u), json::toNumber(json::member(record, "attackrange")).value_or(0)});
    }
  }
  // Ranges 300, 100, 100 for heroes A, B, C give the order B, C, A, while `tipInfos`, filled
  // above, stays A, B, C.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.range < b.range; });
  std::vector<UnitParams> out;
  out.reserve(ranked.size());
  for (auto& r : ranked) out.push_back(std::move(r.unit));
  return out;
}

// For battle 2 `nowCount` is 2 and `winInfo` holds the first battle's result followed by -1, -1.
Value ArenaBattleSeries::hudRecord() const {
  Value own = Value::array();
  for (auto id : _own) own.push_back(id);
  Value picks = Value::array();
  for (const auto& p : _rivalPicks) picks.push_back(p.toJson());
  Value results = Value::array();
  for (int r : _results) results.push_back(r);
  return Value{{"playerList", std::move(own)},
               {"enemyList", Value{{"list", std::move(picks)}, {"rivalData", _rival.toJson()}}},
               {"winInfo", std::move(results)},
               {"nowCount", _battleNumber}};
}

std::shared_ptr<engine::Node> ArenaBattleSeries::requestOwner() {
  if (_scene) return _scene;
  return shared_from_this();
}

void ArenaBattleSeries::requestBattle() {
  std::weak_ptr<ArenaBattleSeries> weak =
      std::static_pointer_cast<ArenaBattleSeries>(shared_from_this());
  auto owner = requestOwner();
  // Battle 1 is owned by the holder, since no scene exists yet, and later battles by the scene.
  // onBattleEnd() reads the owner back from here, because by then requestOwner() would answer the
  // scene for battle 1 too.
  _battleOwner = owner;
  ClientHttp::http_StartChallenge(
      owner, BattleType::PVP_SHURA, Value::object(),
      [weak](const HttpResponse& reply) {
        if (auto series = weak.lock()) series->onStartReply(reply);
      },
      [weak](const HttpResponse*) {
        if (auto series = weak.lock()) series->onStartFailed();
      });
}

void ArenaBattleSeries::onStartReply(const Value& reply) {
  // The counter is still 0 only on the first reply: the draft screen has stayed up during the wait
  // and closes now.
  if (_battleNumber == 0) {
    if (auto draft = _draft.lock()) LayerManager::removeLayout(draft.get());
    _draft.reset();
  }
  // onValidated() only hid the last battle and its HUD. They are taken out here, before the new
  // pair joins the same scene.
  if (_battle) {
    LayerManager::removeLayout(_battle.get());
    _battle.reset();
  }
  if (_hud) {
    LayerManager::removeLayout(_hud.get());
    _hud.reset();
  }
  musicManager().stopBackgroundMusic();
  // Raised before hudRecord() reads it: from here on it is the number of the battle being set up,
  // counted from 1.
  ++_battleNumber;

  Value leftInfos, rightInfos;
  auto team = unitsOf(json::member(reply, "myTeams"), ANIMAL_TYPE::PLAYER, leftInfos);
  auto wave = unitsOf(json::member(reply, "hero"), ANIMAL_TYPE::PLAYER, rightInfos);
  _leftInfos = std::move(leftInfos);
  _rightInfos = std::move(rightInfos);

  // One module serves the whole series, so the single popModule() behind the result screen, or the
  // failure notice, is enough to leave it.
  if (!_scene) {
    _scene = engine::Layer::create();
    _scene->setName(kSceneName);
    LayerManager::pushModule(_scene);
  }
  _battle = BattleLayer::create();
  _hud = BattleUINXNLayer::create(hudRecord(), BattleType::PVP_SHURA);

  BattleParams params;
  params.bgList = {kBackground};
  params.bgm = kMusic;
  params.battleTime = kBattleTime;
  params.teamListLeft.push_back(std::move(team));
  params.teamListRight.push_back({std::move(wave), std::nullopt});
  params.battleType = BattleType::PVP_SHURA;
  std::weak_ptr<ArenaBattleSeries> weak =
      std::static_pointer_cast<ArenaBattleSeries>(shared_from_this());
  params.battleEndCallback = [weak](const BattleResult& result) {
    if (auto series = weak.lock()) series->onBattleEnd(result);
  };
  // Set up before the battle or the HUD joins the scene, so after a refusal dropping the two
  // pointers is enough.
  if (!_battle->initWithParams(params)) {
    // A reply without units on either side cannot be played.
    std::printf("arena series: battle %d refused its units\n", _battleNumber);
    _battle.reset();
    _hud.reset();
    fail();
    return;
  }
  _scene->addChild(_battle);
  _battle->setUILay(_hud.get());
  _scene->addChild(_hud);
  _battle->start();
}

void ArenaBattleSeries::onStartFailed() {
  // The request client has told the player; nobody is left waiting under the draft's blocker or
  // in a battle module with a hidden battle.
  if (_battleNumber == 0) {
    if (auto draft = _draft.lock()) LayerManager::removeLayout(draft.get());
    _draft.reset();
    // No battle module has been pushed yet, so the plain notice is used; the one in fail() would
    // leave a module the series never opened.
    createFailHttpTip({});
    removeHolder();
    return;
  }
  fail();
}

void ArenaBattleSeries::onBattleEnd(const BattleResult& result) {
  // Guards the array index: battle 1 writes entry 0 and battle 3 entry 2.
  if (_battleNumber >= 1 && _battleNumber <= kBattles) {
    _results[static_cast<std::size_t>(_battleNumber - 1)] = result.result;
  }
  std::weak_ptr<ArenaBattleSeries> weak =
      std::static_pointer_cast<ArenaBattleSeries>(shared_from_this());
  // If the owner of the start request is gone by now, the current one stands in.
  auto owner = _battleOwner.lock();
  ClientHttp::http_SendFightValidation(
      owner ? owner : requestOwner(),
      [weak](const HttpResponse&) {
        if (auto series = weak.lock()) series->onValidated();
      },
      [weak](const HttpResponse*) {
        if (auto series = weak.lock()) series->fail();
      },
      result.toJson());
}

void ArenaBattleSeries::onValidated() {
  if (!_scene || !_battle) return;
  _battle->hideWithoutBg();
  if (_hud) _hud->setVisible(false);
  Value tip{{"result", _results[static_cast<std::size_t>(_battleNumber - 1)]},
            {"leftInfos", _leftInfos},
            {"rightInfos", _rightInfos}};
  std::weak_ptr<ArenaBattleSeries> weak =
      std::static_pointer_cast<ArenaBattleSeries>(shared_from_this());
  createOneFightTips(*_scene, tip, [weak] {
    if (auto series = weak.lock()) series->afterTip();
  });
  musicManager().stopBackgroundMusic();
}

void ArenaBattleSeries::afterTip() {
  LayerManager::addShieldLayout();
  if (_battleNumber >= kBattles) {
    requestSeriesResult();
  } else {
    requestBattle();
  }
}

void ArenaBattleSeries::requestSeriesResult() {
  std::weak_ptr<ArenaBattleSeries> weak =
      std::static_pointer_cast<ArenaBattleSeries>(shared_from_this());
  ClientHttp::http_AsuraBattleResult(
      requestOwner(),
      [weak](const HttpResponse& reply) {
        if (auto series = weak.lock()) series->onSeriesResult(reply);
      },
      [weak](const HttpResponse*) {
        if (auto series = weak.lock()) series->fail();
      });
}

void ArenaBattleSeries::onSeriesResult(const Value& reply) {
  // A local pointer keeps the last battle at hand for the result screen, whatever happens to the
  // holder that removeHolder() takes away.
  auto battle = _battle;
  removeHolder();
  if (!battle) return;
  // The callback captures nothing, because the holder has been removed by the time it runs.
  battle->addChild(
      GameResultNVN::create({reply, [] { LayerManager::popModule(); }}, BattleType::PVP_SHURA),
      100);
}

void ArenaBattleSeries::fail() {
  createFailHttpTipToPop();
  removeHolder();
}

void ArenaBattleSeries::removeHolder() {
  // The holder may be the target of the request whose reply runs now: it goes at the next frame.
  LayerManager::removeLayout(this);
}
