// BattleBackground: the picture behind the units of one battle. It steps through one picture per
// enemy wave, plays the start, wave-change and end sequences of its kind (normal, bridge, ship),
// carries the current step's effects (the sea floor and its bubbles under the world boss) and
// starts the step's world buff. Every sequence calls its callback exactly once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "src/battle/BattleConst.h"

class BattleRandom;
class WorldBuff;

struct BattleBgParams {
  std::optional<int> _type;          // a BATTLE_GUIDEBG_TYPE; absent: TYPE_NORMAL
  engine::Node* effPar = nullptr;    // the scene's unit layer
  std::vector<std::string> bgList;   // one picture per wave
  int isGuide = -1;                  // tutorial number, -1 for none
  std::vector<std::string> worldBuff;        // world-buff id per wave, as texts
  std::vector<std::string> worldBuffDamage;  // {min, max} as texts
  engine::Node* worldEffLayer = nullptr;     // the scene's world-effect layer
  BattleRandom* random = nullptr;            // cosmetic and world-buff draws (not recorded)
  engine::Size size{1136, 640};              // the window
};

class BattleBackground : public engine::Node {
 public:
  using Callback = std::function<void()>;

  // The background of the kind `_type` names; null for a kind that is none of the three.
  static std::shared_ptr<BattleBackground> createWithParams(const BattleBgParams& params);

  int getBgType() const { return _type; }
  int isGuide() const { return _isGuide; }
  int getCurStep() const { return _curStep; }
  void setMoveNodeState(bool isShow);

  // One step on, then the kind shows that step.
  void changeToNext();
  // Shows the picture of the current step (the last picture for steps beyond the list).
  virtual void doCurStep();

  // The sequences of the kind; each calls `cb` once when it is done.
  virtual void startGuide(engine::Node* scene, Callback cb) = 0;
  virtual void startFightEnd(engine::Node* scene, Callback cb) = 0;
  // Normal kind: between two waves. Bridge kind: the variant with the cleared wave and the dead
  // heroes. A kind without the sequence calls back at once.
  virtual void startFightNext(engine::Node* scene, Callback cb);
  virtual void startFightNext(engine::Node* scene, const std::vector<engine::Node*>& oldEnemyTeam,
                              const std::vector<engine::Node*>& deadPlayerUnits, Callback cb);

  // Removes every node of the world-effect layer, stops the bubble spawner and drops the step's
  // effect node with its world buff.
  void cleanWorldEffect();
  void pauseAll();
  void resumeAll();
  // Every node below the background takes the colour; the world-effect layer keeps its own.
  void setAllColor(engine::Color3B colour);

  // The world-buff id of a step (0: none, also for a missing entry or one that is no number).
  int worldBuffIdOfStep(int step) const;
  // The damage bounds as whole numbers of at least 0, the smaller first.
  std::pair<int, int> worldBuffBounds() const;
  WorldBuff* getWorldBuff() const { return _worldBuffEff; }
  bool isBubbleSpawning() const { return _bubbleSpawner != nullptr; }
  engine::Node* getMoveNode() const { return _moveNode.get(); }
  const std::vector<std::string>& getBgList() const { return _bgList; }

  bool haveDoneStart = false;

 protected:
  BattleBackground() = default;
  void init(const BattleBgParams& params);
  // Starts the effects and world buff of the current step for its picture `fileName`.
  void _checkBgEffect(const std::string& fileName);
  // Shows picture `index` (0-based, clamped into the list) under the move node and starts its
  // step effects.
  void showPicture(std::size_t index);
  // Calls `cb` `delay` seconds from now as an action of the background.
  void callLater(Callback cb, double delay);

  int _type = BATTLE_GUIDEBG_TYPE::TYPE_NORMAL;
  engine::Node* _effPar = nullptr;
  int _curStep = 0;
  int _isGuide = -1;
  std::vector<std::string> _bgList;
  std::vector<std::string> _worldBuff;
  std::vector<std::string> _worldBuffDamage;
  engine::Node* _worldEffLayer = nullptr;
  // engine::Node::pausesAndAdoptions() when the last resume walk ended; none before the first.
  std::optional<std::uint64_t> _resumedAtPauses;
  BattleRandom* _random = nullptr;
  float _bgWidth = 1136, _bgHeight = 640;
  std::shared_ptr<engine::Node> _moveNode;
  std::shared_ptr<engine::Node> _picture;
  std::shared_ptr<engine::Node> _bgEffNode;
  WorldBuff* _worldBuffEff = nullptr;
  std::shared_ptr<engine::Node> _bubbleSpawner;

 private:
  void spawnBubble();
  void pauseOrResumeAll(bool pause);
};
