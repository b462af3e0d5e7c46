// WorldBuff: an environmental hazard of one wave (poison fog, lightning, thorns): an effect
// skeleton that, while it lasts, takes amounts of HP drawn between two bounds from units. It is
// created hidden, runs from startUse until its lifetime ends (setOver) or its step is removed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "src/battle/BattleConst.h"

class Animal;
class BattleRandom;

struct WorldBuffParams {
  int _type = 0;                             // 1 poison fog, 2 lightning, 3 thorns
  std::optional<std::pair<int, int>> damage;  // {min, max}; {30, 50}
  std::optional<int> targetType;              // 1
  std::optional<double> duration;             // 1.5 s
  std::optional<double> time;                 // lifetime, 180 s
  engine::Node* backLayer = nullptr;          // the running scene when not given
  BattleRandom* random = nullptr;             // where the amounts are drawn
};

class WorldBuff : public engine::Node {
 public:
  // The world buff of `_type`; null for any other id than 1, 2 and 3.
  static std::shared_ptr<WorldBuff> createWithParams(const WorldBuffParams& params);
  // The skeleton name of a world-buff id ("dw", "sd2", "dici"), empty for others.
  static std::string skeletonName(int id);

  void startUse();
  // Only the first call acts: fades out over 0.3 s, then hides and stops; doOver at once.
  void setOver();
  bool isOver() const { return _over; }
  bool isStart() const { return _isStart; }
  // The amount is drawn for each target in turn; see the source for the steps per target.
  void doHurt(const std::vector<Animal*>* targets);
  void pauseSelf();
  void resumeSelf();
  bool isPausedSelf() const { return _paused; }
  // Sets the flag only, for a hold of the scene that gives back the nodes itself.
  void restorePausedSelf(bool paused) { _paused = paused; }

  engine::Node* getBackLay() const { return _buffBack; }
  int getBuffTargetType() const { return _buffTargetType; }
  std::pair<int, int> getBuffHurt() const { return _buffHurt; }
  double getBuffDuration() const { return _buffDuration; }
  double getBuffTime() const { return _buffTime; }
  engine::SkeletonAnimation* getSkeleton() const { return _skeleton.get(); }
  // A new effect skeleton of prefix + ".json" / ".atlas" at scale 1.
  static std::shared_ptr<engine::SkeletonAnimation> getEffectSpineFromCache(
      const std::string& prefix);

 protected:
  WorldBuff() = default;
  void init(const WorldBuffParams& params);
  virtual void doStart() {}
  virtual void doOver() {}
  virtual void doAnimationEvent(const std::string& /*event*/) {}
  virtual void doAnimationComplete(const std::string& /*animation*/) {}
  // One draw from the bounds.
  int drawAmount();
  // A position from 0 to count - 1 from the world-buff generator.
  int drawIndex(int count);
  // The living units of a side, as the battle answers for it.
  static std::vector<Animal*> livingOf(BATTLE_SIDE side);
  // Calls `strike` every strike interval (the buff's duration) while the buff runs and is not
  // paused; stopStrikes ends it.
  void startStrikes(std::function<void()> strike);
  void stopStrikes();

  engine::Node* _buffBack = nullptr;
  int _buffTargetType = 1;
  std::pair<int, int> _buffHurt{30, 50};
  double _buffDuration = 1.5;
  double _buffTime = 180;
  double _countDt = 0;
  bool _isStart = false;
  bool _paused = false;
  bool _over = false;
  BattleRandom* _random = nullptr;
  std::shared_ptr<engine::SkeletonAnimation> _skeleton;
};
