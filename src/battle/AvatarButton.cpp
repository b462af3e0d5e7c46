/*
 * Shows one hero's portrait with HP and MP bars during a battle and turns taps into requests for
 * its super. The button reads its figures from the Animal it was built for and follows battle
 * events named after the hero id, with the stand id choosing between units that share a hero. MP
 * changes run through setPercentageMp, whose animation ends in mpMoveEnded, and that switches the
 * ready effect and the hand on or off. playSuper relies on that effect being visible as well as on
 * full MP. After creation, start must be called for the timed MP gain to run.
 */
#include "src/battle/AvatarButton.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/ui/ProgressTo.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleEvent.h"
#include "src/data/GameUser.h"
#include "src/framework/NodeTimers.h"
#include "src/helper/NodeHelper.h"
#include "src/item/HeroNode.h"
#include "src/macro/Macro.h"
#include "src/manager/MusicManager.h"
#include "src/vx/EventBus.h"

using namespace BattleEvent;

namespace {

constexpr const char* kSuperHandJson = "res/guide/yd.json";
constexpr const char* kSuperHandAtlas = "res/guide/yd.atlas";
constexpr int kSuperHandLevel = 20;  // players up to this level are shown the hand


constexpr engine::Color3B kGrey{80, 80, 80};
constexpr int kMpMoveTag = 5201;

// The midpoint at x 0 and the change rate of 1 by 0 make the bar grow sideways from its left edge.
std::shared_ptr<engine::ProgressTimer> bar(const char* image, float percent) {
  auto timer = engine::ProgressTimer::create(vx::createSprite(image));
  timer->setType(engine::ProgressTimer::Type::BAR);
  timer->setMidpoint({0, 0.5f});
  timer->setBarChangeRate({1, 0});
  timer->setPercentage(percent);
  timer->setAnchorPoint({0.5f, 0.5f});
  return timer;
}

// A maximum of zero or less gives 0 instead of dividing by it. 50 of 1000 gives 5; values above
// the maximum are not capped here.
float percentOf(double value, double max) {
  return max > 0 ? static_cast<float>(value * 100 / max) : 0;
}

}  // namespace

std::shared_ptr<AvatarButton> AvatarButton::createWithParams(const AvatarButtonParams& params) {
  auto button = std::shared_ptr<AvatarButton>(new AvatarButton());
  VXSprite::init(*button, "");
  button->build(params.animal);
  return button;
}

// The callbacks capture this button, so they must be off the event bus before its memory goes.
AvatarButton::~AvatarButton() { vx::removeEventListenersOfOwner(this); }

void AvatarButton::build(Animal* animal) {
  // The hand that points young players at a ready super is read now, not in the battle's frames.
  if (gameUser().getLevel() <= kSuperHandLevel) {
    engine::SkeletonCache::getInstance().load(kSuperHandJson, kSuperHandAtlas, 1);
  }
  // A plain pointer that the button does not own; the timer, the tap and the listeners all use it
  // unchecked, so the unit must outlive them.
  _animal = animal;
  _heroId = animal->getHeroId();
  setName("avatarButton");
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  _portrait = HeroNode::createWithParams({.heroid = static_cast<int>(_heroId),
                                          .star = std::max(1, animal->getStar()),
                                          .level = -1,
                                          .advance = animal->getHeroData().rank.value_or(2),
                                          .clickable = false});
  const engine::Size size = _portrait->getContentSize();
  setContentSize(size);
  const engine::Vec2 centre{size.width / 2, size.height / 2 + 9};
  auto back = vx::createSprite("res/tmpbattle/avatar_bg.png");
  back->setAnchorPoint({0.5f, 0.5f});
  back->setPosition(centre);
  addChild(back);
  _portrait->setAnchorPoint({0.5f, 0.5f});
  _portrait->setPosition(centre);
  addChild(_portrait);
  _readyEff = vx::createSpriteFrameSp({.file = "res/tmpbattle/effect/buff/dzsf",
                                       .name = "b",
                                       .startIndex = 1,
                                       .endIndex = 12,
                                       .perUnit = 1.0 / 15});
  _readyEff->setName("superReady");
  _readyEff->setAnchorPoint({0.5f, 0.5f});
  _readyEff->setPosition(centre);
  _readyEff->setVisible(false);
  addChild(_readyEff);

  const float hp = percentOf(animal->getHpNow(), animal->getHpTotal());
  auto hpBack = vx::createSprite("res/tmpbattle/hp_bg.png");
  hpBack->setAnchorPoint({0.5f, 0.5f});
  hpBack->setPosition(size.width / 2, 0);
  addChild(hpBack);
  const engine::Size hb = hpBack->getContentSize();
  // The trail is added before the green bar so that it lies beneath it and shows only where green
  // has already shrunk away.
  _hpTrail = bar("res/tmpbattle/hp_yellow.png", hp);
  _hpTrail->setPosition(hb.width / 2, hb.height / 2);
  hpBack->addChild(_hpTrail);
  _hpBar = bar("res/tmpbattle/hp_green.png", hp);
  _hpBar->setPosition(hb.width / 2, hb.height / 2);
  hpBack->addChild(_hpBar);
  auto mpBack = vx::createSprite("res/tmpbattle/hp_bg.png");
  mpBack->setAnchorPoint({0.5f, 0.5f});
  mpBack->setPosition(size.width / 2, -12);
  addChild(mpBack);
  // Never made visible. Its percentage is the base to which MP gains from events are added, and
  // the end of its animation is what calls mpMoveEnded.
  _mpShadow = bar("res/tmpbattle/hp_green.png", 0);
  _mpShadow->setPosition(hb.width / 2, hb.height / 2);
  _mpShadow->setVisible(false);
  mpBack->addChild(_mpShadow);
  _mpBar = bar("res/tmpbattle/hp_yellow.png", 0);
  _mpBar->setPosition(hb.width / 2, hb.height / 2);
  mpBack->addChild(_mpBar);

  // The tap: claimed inside while visible and clickable; no farther than 15 px either way.
  setTouchBeganCallback([this](engine::Touch&) { _moved = {}; });
  setTouchMovedCallback([this](engine::Touch& t) {
    const auto d = t.getDelta();
    // Adds up the path travelled, not the distance from the start: 10 px right and 10 px back
    // count as 20 and exceed the limit of 15, so it is no tap.
    _moved.x += std::fabs(d.x);
    _moved.y += std::fabs(d.y);
  });
  // The VXSprite qualifier matters: this class hides the method with its own, which only replaces
  // _tapAction, and the movement check would then never be installed.
  VXSprite::setTouchEndedCallback([this](engine::Touch& t) {
    if (_moved.x > kTapSlop || _moved.y > kTapSlop) return;
    if (_tapAction) _tapAction(t);
  });
  _tapAction = [this](engine::Touch&) { playSuper(true); };

  registerListeners();
  setPercentageMp(percentOf(animal->getMp(), animal->getMpMax()));
  setPercentageHp(hp);
}

// Event names carry only the hero id, so the stand id tells units of the same hero apart. An event
// without one is meant for each of them.
bool AvatarButton::forMe(std::optional<int> standId) const {
  return !standId || *standId == _animal->getStandId();
}

void AvatarButton::registerListeners() {
  auto withNode = [this](const std::string& name, vx::EventCallback cb) {
    vx::addEventListenerWithNode(
        {.name = name, .callback = std::move(cb), .node = this, .owner = this});
  };
  withNode(EVENT_NAME_REFRESH_HERO_PERCENTAGE(_heroId), [this](engine::EventCustom& e) {
    auto* d = payloadOf<HeroPercentage>(e);
    if (!d || !forMe(d->standId)) return;
    if (d->hp) setPercentageHp(static_cast<float>(*d->hp));
    if (d->mpadd) {
      // A dead hero gains no MP, but a loss still goes through, and any HP in the same event has
      // already been shown above.
      if (*d->mpadd > 0 && !_animal->isAlive()) return;
      // mpadd is in points and is turned into percent before it is added: 50 with a maximum of
      // 1000 moves the bar by 5. Only the display changes; the unit's own MP is not written here.
      const float percent = _mpShadow->getPercentage() + percentOf(*d->mpadd, _animal->getMpMax());
      _mpShadow->setPercentage(percent);
      setPercentageMp(percent);
    }
  });
  withNode(EVENT_NAME_BATTLE_CLEAR_MP(_heroId), [this](engine::EventCustom& e) {
    auto* d = payloadOf<ClearMp>(e);
    if (d && forMe(d->standId)) _clearMp();
  });
  withNode(std::string(EVENT_NAME_BATTLE_AUTO_SUPER),
           [this](engine::EventCustom&) { playSuper(false); });
  withNode(EVENT_NAME_BATTLE_AVATAR_GRAY(_heroId), [this](engine::EventCustom& e) {
    auto* d = payloadOf<AvatarGray>(e);
    if (!d || !forMe(d->standId)) return;
    greyOut();
    _clearMp();
  });
  withNode(EVENT_NAME_BATTLE_AVATAR_BUTTON(_heroId), [this](engine::EventCustom& e) {
    // The sender gets its answer by this pointer being written into its own payload.
    if (auto* q = payloadOf<AvatarButtonQuery>(e)) q->button = this;
  });
  // Pause and resume reach the button also while it is paused.
  vx::addEventListener({.name = EVENT_NAME_BATTLE_PAUSE,
                        .callback = [this](engine::EventCustom&) { pause(); },
                        .owner = this});
  vx::addEventListener({.name = EVENT_NAME_BATTLE_RESUME,
                        .callback = [this](engine::EventCustom&) { resume(); },
                        .owner = this});
}

void AvatarButton::start() {
  // A second start replaces the timer; otherwise both would run and MP would come twice as fast.
  if (_mpTimer) stopAction(_mpTimer);
  _mpTimer = framework::schedule(
      this,
      [this](engine::Node*) {
        // A dead unit gains nothing, but the bar is still brought into line with its MP on each
        // tick.
        if (_animal->isAlive()) _animal->setMp(_animal->getMp() + BATTLE_MP::AUTO);
        setPercentageMp(percentOf(_animal->getMp(), _animal->getMpMax()));
      },
      kMpInterval);
}

void AvatarButton::playSuper(bool manual) {
  // Both tests are needed. The effect follows the bar's animation and can lag behind the unit's
  // real MP, which may already have been spent while it still shows.
  if (!isReadyShown() || _animal->getMp() < _animal->getMpMax()) return;
  PlaySuperQuery q{.heroid = _heroId, .side = BATTLE_SIDE::LEFT, .standId = _animal->getStandId()};
  dispatch(EVENT_NAME_PLAY_SUPER_ACT, q);
  // The listener reports through the query whether the super started, and no answer counts as no.
  // The burst plays only for an accepted tap, not for an automatic super.
  if (manual && q.isPlaySuper.value_or(false)) showMpFullEff(_readyEff.get());
}

void AvatarButton::setPercentageHp(float percent) {
  // Both bars start from where green stands now, read before its animation is stopped. On a drop
  // from 80 to 50, green arrives after 0.1 s and yellow after 0.5 s, so the loss shows as a
  // shrinking yellow strip.
  const float from = _hpBar->getPercentage();
  _hpBar->stopAllActions();
  _hpTrail->stopAllActions();
  _hpBar->runAction(engine::ProgressFromTo::create(0.1, from, percent));
  _hpTrail->runAction(engine::ProgressFromTo::create(0.5, from, percent));
  if (percent > 0) return;
  stopMpMoves();
  _mpBar->setPercentage(0);
  _mpShadow->setPercentage(0);
  greyOut();
  _clearMp();
  _readyEff->setVisible(false);
}

void AvatarButton::greyOut() {
  _grey = true;
  stopAllActions();
  // The MP timer is an action of this button and has just been stopped, so the pointer is cleared;
  // start would otherwise hand a dead action to stopAction.
  _mpTimer = nullptr;
  doFuncForAllChild(this, [](engine::Node* n) { n->setColor(kGrey); });
}

void AvatarButton::stopMpMoves() {
  // The new number makes a callback left over from an earlier move fail its comparison in
  // setPercentageMp, so it cannot report an outdated percentage.
  ++_mpMoveGen;
  _mpBar->stopAllActionsByTag(kMpMoveTag);
  _mpShadow->stopAllActionsByTag(kMpMoveTag);
}

void AvatarButton::setPercentageMp(float percent) {
  const float from = _mpBar->getPercentage();
  stopMpMoves();
  // Must be read after stopMpMoves, which raises the number; a value read earlier would never
  // match and mpMoveEnded would not be called.
  const int gen = _mpMoveGen;
  auto move = engine::ProgressFromTo::create(0.1, from, percent);
  move->setTag(kMpMoveTag);
  _mpBar->runAction(move);
  auto shadow = engine::Sequence::create(
      {engine::ProgressFromTo::create(0.1, from, percent), engine::CallFunc::create([this, gen, percent] {
         if (gen == _mpMoveGen) mpMoveEnded(percent);
       })});
  shadow->setTag(kMpMoveTag);
  _mpShadow->runAction(shadow);
}

void AvatarButton::mpMoveEnded(float percent) {
  if (percent >= 100) {
    // The bar may be moved to full again and again, for example by each timer tick; this keeps the
    // burst and the sound to the first arrival.
    if (isReadyShown()) return;
    _readyEff->setVisible(true);
    showMpFullEff(_readyEff.get());
    musicManager().playEffect("res/sound/sound_effect_anger_full.mp3");
    GuideStateQuery q;
    dispatch(EVENT_NAME_BATTLE_GETGUIDESTATE, q);
    if (q.guideState == -1 && gameUser().getLevel() <= kSuperHandLevel) {
      // The hand is built on first use and afterwards only shown or hidden.
      if (!_hand) {
        auto hand = engine::SkeletonAnimation::create(kSuperHandJson, kSuperHandAtlas, 1);
        hand->setName("superHand");
        hand->setAnimation(0, "animation", true);
        hand->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(hand, 10);
        _hand = hand;
      }
      _hand->setVisible(true);
    }
    return;
  }
  if (percent <= 0) {
    stopMpMoves();
    _mpBar->setPercentage(0);
    _mpShadow->setPercentage(0);
  }
  _readyEff->setVisible(false);
  if (_hand) _hand->setVisible(false);
}

void AvatarButton::_clearMp() {
  stopMpMoves();
  // Shows whatever MP the unit has now and does not spend it, so the unit's MP must be lowered
  // before the event that leads here.
  setPercentageMp(percentOf(_animal->getMp(), _animal->getMpMax()));
  // Hidden at once rather than when the bar's animation ends, so playSuper refuses in the
  // meantime.
  _readyEff->setVisible(false);
}

void AvatarButton::showMpFullEff(engine::Node* at) {
  auto burst = vx::createSpriteFrameSp({.file = "res/tmpbattle/effect/buff/dzsf",
                                        .name = "a",
                                        .startIndex = 1,
                                        .endIndex = 12,
                                        .perUnit = 1.0 / 15,
                                        .isCircle = false});
  burst->setName("superBurst");
  burst->setAnchorPoint({0.5f, 0.5f});
  burst->setBlendMode(engine::BlendMode::ADDITIVE);
  // The burst becomes a child of this button, so the given node must be placed in the button's own
  // coordinates, as _readyEff is. Without a node it sits at the origin.
  burst->setPosition(at ? at->getPosition() : engine::Vec2{});
  addChild(burst, 5);
}
