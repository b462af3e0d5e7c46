// The battle series after a hero draft: three battles of BattleType::PVP_SHURA one after another,
// whatever each result, each opened by the server's start reply (which names both sides' units),
// played in one pushed battle module, validated, and followed by a short tip; after the third the
// server's series result is shown on the series result screen. The series lives on an invisible
// holder node in the draft's module, so it outlives the draft screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleParams.h"
#include "src/battle/BattleResult.h"
#include "src/layer/arena_layer/ArenaDraftRules.h"

class BattleLayer;

class ArenaBattleSeries : public engine::Node {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kName = "arenaBattleSeries";
  static constexpr const char* kSceneName = "arenaBattleScene";
  static constexpr int kBattles = 3;
  static constexpr int kBattleTime = 90;
  static constexpr const char* kBackground = "res/background/bg_pvp.jpg";
  static constexpr const char* kMusic = "res/sound/bgm_battle_pvp.mp3";

  // Starts the series: the holder joins `scene` (the draft's module) and battle 1 is asked for.
  // `draft` is closed by the first start reply, or by a failed first start.
  static std::shared_ptr<ArenaBattleSeries> start(engine::Node& scene,
                                                  std::vector<std::int64_t> ownPicks,
                                                  std::vector<arenaDraft::RivalPick> rivalPicks,
                                                  arenaDraft::RivalData rival,
                                                  std::weak_ptr<engine::Node> draft);

  // One side's units from a start reply's records, in the order they stand: by `attackrange`
  // ascending (a value that is no number counts as 0; equal ranges keep the reply's order).
  // `tipInfos` receives {level, petId} of each record in reply order.
  static std::vector<UnitParams> unitsOf(const Value& records, ANIMAL_TYPE type, Value& tipInfos);

  // The results so far: BATTLE_RESULT of each battle played, -1 for the others.
  const std::array<int, kBattles>& results() const { return _results; }
  int battleNumber() const { return _battleNumber; }
  // The record the series HUD of the current battle was made with.
  Value hudRecord() const;
  engine::Node* battleScene() const { return _scene.get(); }
  BattleLayer* battle() const { return _battle.get(); }

 private:
  ArenaBattleSeries() = default;

  std::shared_ptr<engine::Node> requestOwner();
  void requestBattle();
  void onStartReply(const Value& reply);
  void onStartFailed();
  void onBattleEnd(const BattleResult& result);
  void onValidated();
  void afterTip();
  void requestSeriesResult();
  void onSeriesResult(const Value& reply);
  // Fails the series: the network notice that leaves the battle module, and the holder goes.
  void fail();
  void removeHolder();

  std::vector<std::int64_t> _own;
  std::vector<arenaDraft::RivalPick> _rivalPicks;
  arenaDraft::RivalData _rival;
  std::weak_ptr<engine::Node> _draft;
  std::array<int, kBattles> _results{-1, -1, -1};
  int _battleNumber = 0;
  Value _leftInfos = Value::array();
  Value _rightInfos = Value::array();
  std::shared_ptr<engine::Node> _scene;
  std::shared_ptr<BattleLayer> _battle;
  std::shared_ptr<engine::Node> _hud;
  // The owner of the running battle's requests: taken with its start request, kept for its
  // validation.
  std::weak_ptr<engine::Node> _battleOwner;
};
