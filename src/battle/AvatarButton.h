// AvatarButton: the player's handle on one hero during a battle: its portrait on the bottom bar
// with an HP bar and an MP bar, the effect that shows when the super is ready, and the tap that
// asks the battle to start the super. It also gives the player side its MP gain of 50 every 5 s.
// Every listener it registers is its own and goes with it.
#pragma once

#include <memory>
#include <optional>

#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXSprite.h"

class Animal;
namespace engine {
class SkeletonAnimation;
}

struct AvatarButtonParams {
  Animal* animal = nullptr;
};

class AvatarButton : public VXSprite {
 public:
  static constexpr double kMpInterval = 5;
  static constexpr float kTapSlop = 15;

  static std::shared_ptr<AvatarButton> createWithParams(const AvatarButtonParams& params);
  ~AvatarButton() override;

  void isAvatarButton() const {}
  void start();
  void playSuper(bool manual);
  void setPercentageHp(float percent);
  void setPercentageMp(float percent);
  void showMpFullEff(engine::Node* at);
  void _clearMp();

  // The tap action (none: a tap does nothing).
  void setTouchEndedCallback(VXTouch::Callback fn) { _tapAction = std::move(fn); }
  bool hasTapAction() const { return static_cast<bool>(_tapAction); }

  Animal* getAnimal() const { return _animal; }
  float hpPercent() const { return _hpBar ? _hpBar->getPercentage() : 0; }
  float mpPercent() const { return _mpBar ? _mpBar->getPercentage() : 0; }
  bool isReadyShown() const { return _readyEff && _readyEff->isVisible(); }
  bool isHandShown() const { return _hand && _hand->isVisible(); }
  bool isGrey() const { return _grey; }
  bool hasMpTimer() const { return _mpTimer != nullptr; }

 private:
  AvatarButton() = default;
  void build(Animal* animal);
  void registerListeners();
  bool forMe(std::optional<int> standId) const;
  void greyOut();
  void mpMoveEnded(float percent);
  void stopMpMoves();

  Animal* _animal = nullptr;
  long long _heroId = 0;
  std::shared_ptr<engine::Node> _portrait;
  std::shared_ptr<engine::Sprite> _readyEff;
  std::shared_ptr<engine::ProgressTimer> _hpBar, _hpTrail, _mpBar, _mpShadow;
  std::shared_ptr<engine::Node> _hand;
  engine::Action* _mpTimer = nullptr;
  VXTouch::Callback _tapAction;
  engine::Vec2 _moved;
  bool _grey = false;
  int _mpMoveGen = 0;
};
