/*
 * Builds a hero portrait by stacking sprites on one square node and keeps its hit points in step
 * with an optional bar. The node has to come from createWithParams, since init attaches the touch
 * object that the click methods forward to. Later HP changes go through setHp, which feeds both
 * the bar and the test for a tap on a dead hero.
 */
#include "src/item/HeroNode.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXTouch.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"

namespace {

constexpr const char* kStarImage = "res/common/item_star.png";
constexpr float kStarStep = 16;

}  // namespace

std::shared_ptr<HeroNode> HeroNode::createWithParams(const HeroNodeParams& params) {
  auto node = std::make_shared<HeroNode>();
  node->init(params);
  return node;
}

void HeroNode::init(const HeroNodeParams& params) {
  setName("HeroNode");
  setContentSize({kSize, kSize});
  setAnchorPoint({0.5f, 0.5f});
  _heroId = params.heroid;
  const engine::Vec2 mid{kSize / 2, kSize / 2};

  auto avatar = vx::createSprite(
      vx::resource.getHeroAvatarImgPath({{"_type", 1}, {"heroid", params.heroid}}));
  avatar->setName("heroAvatar");
  avatar->setAnchorPoint({0.5f, 0.5f});
  avatar->setPosition(mid);
  addChild(avatar, 0);
  auto frame = vx::createSprite(vx::resource.getHeroFrameImgPath(params.advance));
  frame->setName("heroFrame");
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(mid);
  addChild(frame, 1);

  // The row is centred: three stars sit at -16, 0 and 16 from the middle, four at -24, -8, 8 and
  // 24. Zero or a negative count adds none.
  for (int i = 0; i < params.star; ++i) {
    auto star = vx::createSprite(kStarImage);
    star->setAnchorPoint({0.5f, 0.5f});
    star->setPosition(mid.x + (i - (params.star - 1) / 2.0f) * kStarStep, 10);
    addChild(star, 2);
  }
  if (params.level >= 0) {
    auto level = VXLabel::create("Lv." + std::to_string(params.level), 16);
    level->setName("heroLevel");
    level->setAnchorPoint({0, 1});
    level->setPosition(6, kSize - 4);
    addChild(level, 2);
  }

  // The full HP must be set before setHp runs below, because setHp clamps to it.
  _maxHp = fullHpOf(params.heroid, params.curNum);
  _hp = params.curNum;
  _needHp = params.needHp;
  if (_needHp) {
    _hpBar = engine::LayerColor::create({220, 40, 40, 255}, kSize, kHpBarHeight);
    _hpBar->setName("heroHpBar");
    _hpBar->setPosition(0, -kHpBarHeight - 2);
    addChild(_hpBar, 3);
    setHp(_hp);
  }

  _deadNeedCall = params.deadNeedCall;
  _deadCallback = params.deadCallback;
  _touch = VXTouch::attach(*this, params.needSwallow);
  _touch->setClickable(params.clickable);
  // The fields are read at the tap, so a callback set later still counts. Without needHp the
  // portrait is not treated as dead, even though curNum is then 0 by default.
  _touch->setTouchEndedCallback([this](engine::Touch& touch) {
    if (_deadNeedCall && _needHp && _hp <= 0) {
      if (_deadCallback) _deadCallback();
    } else if (_release) {
      _release(touch);
    }
  });
}

// A hero without a numeric table value counts as 0, so a positive given HP becomes the full HP.
double HeroNode::fullHpOf(long long heroId, double given) {
  auto hp = gameData().getCellByPrimaryKey("HeroFoundationList", std::to_string(heroId), "hp");
  return std::max(engine::json::toNumber(hp).value_or(0), given);
}

const std::function<void(engine::Touch&)>& HeroNode::getTouchEndedCallback() const {
  return _touch->getTouchEndedCallback();
}

void HeroNode::setClickable(bool on) {
  _touch->setClickable(on);
}

bool HeroNode::isClickable() const {
  return _touch->isClickable();
}

void HeroNode::setEnableWhenMoving(bool on) {
  _touch->setCancelOnMove(on);
}

void HeroNode::setHp(double hp) {
  // The upper bound stays at 0 or more, as std::clamp needs. With 1000 full HP, 250 scales the bar
  // to 0.25.
  _hp = std::clamp(hp, 0.0, _maxHp > 0 ? _maxHp : 0.0);
  if (_hpBar) _hpBar->setScaleX(_maxHp > 0 ? static_cast<float>(_hp / _maxHp) : 0);
}
