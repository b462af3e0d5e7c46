/*
 * Puts short messages on the running scene, and nothing when there is none. Each is a sprite whose
 * own action sequence ends in RemoveSelf, so the scene owns it and nobody has to dismiss it.
 * Attribute toasts also share two static lists of weak pointers: a queue that decides which one
 * starts next, and the toasts still on the scene. createAttrToast starts the queue when it was
 * empty; from then on a timed action on each started toast starts the one behind it.
 */
#include "src/macro/Toast.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "src/gui/vx/VXLabel.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"

namespace vx {

namespace {

engine::Scene* runningScene() {
  auto* d = engine::Director::instanceIfAny();
  return d ? d->getRunningScene() : nullptr;
}

// The attribute toasts waiting for their turn (the first one animating) and those on the scene.
std::deque<std::weak_ptr<engine::Node>>& attrQueue() {
  static std::deque<std::weak_ptr<engine::Node>> queue;
  return queue;
}
std::deque<std::weak_ptr<engine::Node>>& attrSprites() {
  static std::deque<std::weak_ptr<engine::Node>> sprites;
  return sprites;
}

// Entries whose toast is gone (a scene change took it) are dropped.
void dropGone(std::deque<std::weak_ptr<engine::Node>>& list) {
  std::erase_if(list, [](const std::weak_ptr<engine::Node>& w) { return w.expired(); });
}

void startFirstAttrToast();

// Runs kAttrToastGap after the front toast started: pops that toast, which goes on animating by
// its own action, and starts the next. The queue can be empty here, since resetToasts clears it
// without stopping actions.
void advanceAttrQueue() {
  if (!attrQueue().empty()) attrQueue().pop_front();
  startFirstAttrToast();
}

void startFirstAttrToast() {
  dropGone(attrQueue());
  if (attrQueue().empty()) return;
  auto sprite = attrQueue().front().lock();
  engine::Node* self = sprite.get();
  // The sprite is at scale 0 until now. It swells to 1.7, settles at 1, then rises and fades: 0.15
  // + 0.2 + 2.5 = 2.85 s in all.
  sprite->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0.15, 1.7f), engine::ScaleTo::create(0.2, 1.0f),
       engine::Spawn::create({engine::MoveBy::create(2.5, {0, 200}), engine::FadeOut::create(2.5)}),
       engine::CallFunc::create([self] {
         std::erase_if(attrSprites(), [self](const std::weak_ptr<engine::Node>& w) {
           auto n = w.lock();
           return !n || n.get() == self;
         });
       }),
       engine::RemoveSelf::create(true)}));
  // Runs beside the first sequence, so the next toast does not wait for the 2.85 s of this one:
  // four toasts start at 0, 0.3, 0.6 and 0.9 s. The gap has to stay shorter than the animation,
  // because removing the sprite ends its actions and the queue would stop moving.
  sprite->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kAttrToastGap), engine::CallFunc::create(advanceAttrQueue)}));
}

// The sign goes in front of the absolute value, so it appears once. Zero would get a minus, but
// createAttrToast returns before that.
std::string signedNumber(double num, std::optional<int> propertyKey) {
  const double shown = std::fabs(num);
  const std::string text =
      propertyKey ? resource.addPercent(*propertyKey, shown) : engine::json::numberText(shown);
  return (num > 0 ? "+" : "-") + text;
}

}  // namespace

std::string_view toastBackground(float labelWidth) {
  return labelWidth > kToastLongWidth ? kToastBgLong : kToastBg;
}

engine::Node* _createToast(std::string_view text) {
  engine::Scene* scene = runningScene();
  if (!scene) return nullptr;
  if (text.empty()) {
    std::printf("VXTOAST: no text\n");
    return nullptr;
  }
  auto bg = createSprite(kToastBg);
  auto label = VXLabel::create(text, 22);
  // The label is measured first because its width picks the background. The background's size is
  // read after the texture is settled, so the label is centred on the picture in use.
  const std::string_view bgFile = toastBackground(label->getContentSize().width);
  if (bgFile != kToastBg) bg->setTexture(bgFile);
  bg->setCascadeOpacityEnabled(true);
  label->enableShadow({0, 0, 0, 255}, {1, -1}, 1);
  const engine::Size bs = bg->getContentSize();
  label->setPosition(bs.width / 2, bs.height / 2);
  bg->addChild(label);
  bg->setName(std::string(kToastName));
  bg->setAnchorPoint({0.5f, 0.5f});
  const engine::Size screen = resource.visibleSize();
  bg->setPosition(screen.width / 2, screen.height / 2 + 150);
  scene->addChild(bg, kToastZOrder);
  bg->runAction(engine::Sequence::create(
      {engine::ActionEase::create(engine::EaseKind::In,
                                  engine::MoveBy::create(kToastRiseTime, {0, 45}), kToastRiseTime),
       engine::DelayTime::create(kToastHoldTime),
       engine::Spawn::create({engine::FadeOut::create(kToastFadeTime),
                              engine::MoveBy::create(kToastFadeTime, {0, 35})}),
       engine::RemoveSelf::create(true)}));
  return bg.get();
}

void createAttrToast(double num, std::string_view attr, std::optional<engine::Vec2> pos,
                     std::optional<int> propertyKey) {
  engine::Scene* scene = runningScene();
  if (num == 0 || !scene) return;
  const engine::Color3B colour = resource.getColor(num > 0 ? "GREEN" : "RED");
  const engine::Size screen = resource.visibleSize();
  auto sprite = createSprite();
  sprite->setContentSize({screen.width, 0});
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->setPosition(pos.value_or(engine::Vec2{screen.width / 2, screen.height / 2 - 50}));
  sprite->setName(std::string(kAttrToastName));
  auto label = VXLabel::create(std::string(attr) + signedNumber(num, propertyKey), 22);
  label->setColor(colour);
  label->enableShadow({0, 0, 0, 0}, {1, -1}, 0);
  label->enableOutline({colour.r, colour.g, colour.b, 255}, 1);
  label->setPosition(screen.width / 2, -7);
  sprite->addChild(label);
  sprite->setCascadeOpacityEnabled(true);
  sprite->setScale(0);
  scene->addChild(sprite, kToastZOrder);
  // Expired entries have to go before the size test below: one left in the queue would make the
  // size 2, and no toast would start.
  dropGone(attrSprites());
  dropGone(attrQueue());
  attrSprites().push_back(sprite);
  attrQueue().push_back(sprite);
  // With more than one entry the chain is already running and reaches this toast by itself.
  if (attrQueue().size() == 1) startFirstAttrToast();
}

void createAttrToastByTable(const std::vector<AttrChange>& changes,
                            std::optional<engine::Vec2> pos) {
  attrQueue().clear();
  for (auto& w : attrSprites())
    if (auto n = w.lock()) {
      // Stopping the actions matters as much as removing the node: a pending advanceAttrQueue of
      // an old toast would pop an entry of the new batch.
      n->stopAllActions();
      n->removeFromParent();
    }
  attrSprites().clear();
  for (const auto& c : changes) createAttrToast(c.num, c.attr, pos, c.propertyKey);
}

void createHeroBasePropertyToast(const engine::json::Value& oldHero,
                                 const engine::json::Value& newHero,
                                 std::optional<engine::Vec2> pos) {
  std::vector<AttrChange> changes;
  for (const auto& d : resource.getBasePropertyToastTable(oldHero, newHero))
    changes.push_back({d.num, d.label, d.propertyKey});
  // Called even when nothing differs, which still clears the earlier attribute toasts.
  createAttrToastByTable(changes, pos);
}

// Rounds the step up to a whole number, so the count needs at most 45 steps. A difference of 100
// gives ceil(2.22) = 3 and takes 34 steps; -10 gives -1 and takes 10.
double fightCountStep(double diff) {
  const double step = std::ceil(std::fabs(diff) / kFightCountFrames);
  return diff < 0 ? -step : step;
}

void _createFightLabelToast(const FightLabelToastParams& p) {
  engine::Scene* scene = runningScene();
  const double oldValue = p.oldFightValue.value_or(0), newValue = p.newFightValue.value_or(0);
  const double diff = newValue - oldValue;
  if (diff == 0 || !scene) return;
  const double step = fightCountStep(diff);
  const bool up = diff > 0;

  if (auto* old = scene->getChildByName(kFightBannerName)) {
    old->unscheduleAllCallbacks();
    old->forSelfAndDescendants([](engine::Node& n) { n.stopAllActions(); });
    old->removeFromParent();
  }

  auto banner = createSprite(kToastBg);
  banner->setName(std::string(kFightBannerName));
  banner->setAnchorPoint({0.5f, 0.5f});
  banner->setCascadeOpacityEnabled(true);
  const engine::Size screen = resource.visibleSize();
  banner->setPosition(screen.width / 2, screen.height / 2 + 230);
  const engine::Size bs = banner->getContentSize();

  auto count = getCommonYellowBMFontLabel(oldValue);
  count->setName(std::string(kFightLabelName));
  count->setAnchorPoint({0.5f, 0.5f});
  count->setPosition(bs.width / 2, bs.height / 2 - 7);
  banner->addChild(count);
  const float countLeft = bs.width / 2 - count->getContentSize().width / 2;
  const float countRight = bs.width / 2 + count->getContentSize().width / 2;

  auto title = createSprite("res/common/fightToastTitle.png");
  title->setAnchorPoint({1, 0.5f});
  title->setPosition(countLeft - 5, bs.height / 2 - 7);
  banner->addChild(title);

  const float slide = up ? 20 : -20;
  auto arrow = createSprite(up ? "res/plugin/hero/hero_propertyadd.png"
                               : "res/plugin/hero/hero_propertysub.png");
  arrow->setAnchorPoint({0, 0.5f});
  arrow->setName("fightArrow");
  const engine::Vec2 arrowPlace{countRight + 10, bs.height / 2 - 7};
  arrow->setPosition(arrowPlace.x, arrowPlace.y - slide);
  arrow->setOpacity(0);
  banner->addChild(arrow);

  auto number = up ? getCommonGreenBMFontLabel(std::fabs(diff))
                   : getCommonRedBMFontLabel(std::fabs(diff));
  number->setName("fightDiff");
  number->setAnchorPoint({0, 0.5f});
  number->setScale(up ? 0.7f : 1.0f);
  const engine::Vec2 numberPlace{arrowPlace.x + arrow->getContentSize().width + 5,
                                 bs.height / 2 + (up ? -3.0f : -7.0f)};
  number->setPosition(numberPlace.x, numberPlace.y - slide);
  number->setOpacity(0);
  banner->addChild(number);

  for (engine::Node* n :
       {static_cast<engine::Node*>(arrow.get()), static_cast<engine::Node*>(number.get())}) {
    const engine::Vec2 place = n == arrow.get() ? arrowPlace : numberPlace;
    // The 0.3 s wait equals the banner's 0.2 + 0.1 s of scaling, so arrow and number slide in once
    // it has settled.
    n->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3), engine::Spawn::create({engine::MoveTo::create(0.3, place),
                                                                engine::FadeIn::create(0.3)})}));
  }

  banner->setScale(2.5f);
  // Lasts 0.2 + 0.1 + 1.5 + 0.5 = 2.3 s and starts to fade at 1.8 s. At 60 frames a second the
  // count is done by about 0.7 + 45 / 60 = 1.45 s, before the fade.
  banner->runAction(
      engine::Sequence::create({engine::ScaleTo::create(0.2, 0.8f),
                                engine::ScaleTo::create(0.1, 1.0f), engine::DelayTime::create(1.5),
                                engine::FadeOut::create(0.5), engine::RemoveSelf::create(true)}));

  // The count: still for 0.7 s, then one step a frame until the difference is covered.
  auto shown = std::make_shared<double>(oldValue);
  engine::Node* self = banner.get();
  engine::Label* countLabel = count.get();
  banner->schedule(
      [=](float) {
        *shown += step;
        // The last step may overshoot, so the exact new value is written: from 1000 to 1100 in
        // steps of 3, the 34th step reaches 1102 and the label shows 1100. A count that falls to 0
        // or less also ends here.
        if (std::fabs(*shown - oldValue) >= std::fabs(diff) || *shown <= 0) {
          countLabel->setString(engine::json::numberText(newValue));
          self->unschedule("fightCount");
          return;
        }
        countLabel->setString(engine::json::numberText(*shown));
      },
      {.interval = 0, .delay = kFightCountDelay, .tag = "fightCount"});
  scene->addChild(banner, kToastZOrder);
}

// Shows the first text at once; three texts at 0.4 start at 0, 0.4 and 0.8 s. An empty text shows
// nothing but still takes up its interval.
void createToastList(std::vector<std::string> texts, double interval) {
  engine::Scene* scene = runningScene();
  if (texts.empty() || !scene) return;
  auto rest = std::make_shared<std::vector<std::string>>(std::move(texts));
  auto next = std::make_shared<std::function<void()>>();
  // The chain runs as actions of the scene, so it ends with the scene.
  *next = [rest, interval, scene, weakNext = std::weak_ptr<std::function<void()>>(next)] {
    if (rest->empty()) return;
    _createToast(rest->front());
    rest->erase(rest->begin());
    if (rest->empty()) return;
    // The function refers to itself weakly, since a strong pointer would form a cycle and never be
    // freed. The waiting CallFunc holds the strong one that keeps it alive until its next turn.
    auto again = weakNext.lock();
    if (!again) return;
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(interval), engine::CallFunc::create([again] { (*again)(); })}));
  };
  (*next)();
}

// The toast at the front counts until its 0.3 s are over, although it is already moving.
std::size_t attrToastQueueSize() {
  dropGone(attrQueue());
  return attrQueue().size();
}

std::size_t attrToastSpriteCount() {
  dropGone(attrSprites());
  return attrSprites().size();
}

void resetToasts() {
  attrQueue().clear();
  attrSprites().clear();
}

}  // namespace vx

void VXTOAST(std::string_view text) {
  vx::_createToast(text);
}

void VXToast(std::string_view text) {
  vx::_createToast(text);
}
