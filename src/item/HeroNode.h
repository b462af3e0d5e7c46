// HeroNode: the portrait of a hero in line-ups, battle avatars, the catalogue and the draw
// result: avatar, frame colour by advance, stars, level and an optional HP bar, with the shared
// touch behaviour; a tap on a dead hero can go to its own callback.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/event/Touch.h"

class VXTouch;
namespace engine {
class Label;
class LayerColor;
}  // namespace engine

struct HeroNodeParams {
  int heroid = 1;
  int star = -1;    // stars shown; -1 none
  int level = -1;   // level shown; -1 none
  int advance = 1;  // sets the frame colour; 1 is the base
  bool clickable = true;
  bool needSwallow = false;
  bool needHp = false;  // an HP bar, with curNum as the HP shown
  double curNum = 0;
  bool deadNeedCall = false;  // a tap with HP 0 calls deadCallback instead of the release
  std::function<void()> deadCallback;
};

class HeroNode : public engine::Node {
 public:
  static constexpr float kSize = 96;
  static constexpr float kHpBarHeight = 8;

  static std::shared_ptr<HeroNode> createWithParams(const HeroNodeParams& params);

  void setTouchEndedCallback(std::function<void(engine::Touch&)> fn) { _release = std::move(fn); }
  // What a release on the portrait runs (the dead callback for a dead portrait that asks so).
  const std::function<void(engine::Touch&)>& getTouchEndedCallback() const;
  void setClickable(bool on);
  bool isClickable() const;
  // true: a drag through the portrait (a list being scrolled) does not pick it.
  void setEnableWhenMoving(bool on);

  // The hero's full HP: its base HP from the hero table, or the HP given when that is higher.
  double getMaxHp() const { return _maxHp; }
  // The full HP a portrait of the hero showing `given` HP has.
  static double fullHpOf(long long heroId, double given);
  double getHp() const { return _hp; }
  // Sets the HP shown (clamped to 0 .. full HP).
  void setHp(double hp);
  int getHeroId() const { return _heroId; }

  HeroNode() = default;

 private:
  void init(const HeroNodeParams& params);

  int _heroId = 0;
  double _maxHp = 0;
  double _hp = 0;
  bool _needHp = false;
  bool _deadNeedCall = false;
  std::function<void()> _deadCallback;
  std::function<void(engine::Touch&)> _release;
  std::shared_ptr<VXTouch> _touch;
  std::shared_ptr<engine::LayerColor> _hpBar;
};
