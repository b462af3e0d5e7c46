// GuideSelectHeroLayer: the tutorial screen on which a new player picks the first hero, staged as
// a claw machine: three heroes on a moving belt, a claw moved left and right by two arrows, a tip
// on the hero under the claw, and an OK button that grabs the hero and asks the server to grant
// it ("guidePet?"). A refused or failed grant brings the hero back and accepts taps again. Once
// the grant is shown and stored, the opener's callback leads on; the screen then removes itself.
// The openers find it in the module list under vx::screens::GUIDE_SELECT_HERO.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/platform/JsonFwd.h"
#include "src/gui/vx/VXDialog.h"

namespace engine {
class Label;
class LayerColor;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class VXPushButton;

class GuideSelectHeroLayer : public VXDialog {
 public:
  static constexpr std::array<int, 3> kHeroIds{8, 37, 17};
  static constexpr double kClickableAt = 1.9;
  static constexpr double kMoveSeconds = 1.0;
  static constexpr double kMoveTipAt = 1.0 + 1.0 / 6;
  static constexpr double kMoveDoneAt = 1.0 + 5.0 / 6;
  static constexpr double kRiseAt = 1.7;
  static constexpr double kRequestAt = 2.2;
  static constexpr float kRise = 500;

  // What the screen hands to modules that are not its own.
  struct Links {
    // The new-hero show: added to `par`, calls `callBack` when the player closes it. Unset: the
    // screen goes on at once.
    std::function<void(engine::Node* par, int id, int star, std::function<void()> callBack)>
        showNewHero;
  };
  static Links& links();

  static std::shared_ptr<GuideSelectHeroLayer> create(std::function<void()> callback = {});

  void showTip();
  void hideTip(bool ensureFlag = false);
  void clickLRBtnCallback(bool leftFlag);
  void clickEnsureCallback();
  void getPet();

  // What a test may read.
  int getIndex() const { return _index; }
  bool isClickable() const { return _clickable; }
  engine::SkeletonAnimation* getHero(int position) const;
  engine::SkeletonAnimation* getClaw() const { return _claw.get(); }
  engine::Node* getTipLayer() const { return _tipLayer.get(); }
  engine::Node* getShadow() const;
  VXPushButton* getLeftButton() const { return _left.get(); }
  VXPushButton* getRightButton() const { return _right.get(); }
  VXPushButton* getEnsureButton() const { return _ensure.get(); }

  GuideSelectHeroLayer() = default;

 private:
  void initData(std::function<void()> callback);
  void initBottomLayer();
  void initMiddleLayer();
  void initTopLayer();
  void initAction();
  void scrollBelt(float dt);
  void applyGrant(const engine::json::Value& pet);
  void bringHeroBack();

  std::function<void()> _callback;
  std::array<int, 3> _heroId = kHeroIds;
  int _index = 2;
  bool _clickable = false;
  std::array<std::shared_ptr<engine::SkeletonAnimation>, 3> _hero;
  std::array<engine::Vec2, 3> _heroPos;
  std::array<std::shared_ptr<engine::Sprite>, 2> _belt;
  std::shared_ptr<engine::LayerColor> _shadow;
  std::shared_ptr<engine::Node> _bottomLayer, _tipLayer, _topLayer;
  std::shared_ptr<engine::Sprite> _tipLine, _tipPanel, _tipType;
  std::shared_ptr<engine::Label> _tipName, _tipIntro, _hint;
  std::shared_ptr<engine::SkeletonAnimation> _claw;
  std::shared_ptr<VXPushButton> _left, _right, _ensure;
};
