/*
 * Builds a hero-picking scene from three stacked nodes and drives it with timers. create() sets
 * the state, builds the nodes back to front and starts the timed entrance. From then on _index,
 * the 1-based position under the claw, selects the hero, its resting place and its tip, while
 * _clickable shuts out taps until the running sequence ends. An arrow tap moves the claw and
 * changes _index; a confirm tap lifts the hero and sends the request. A valid grant passes through
 * the new-hero hook to the stored data and the callback, while a refusal or failure goes through
 * bringHeroBack().
 */
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"

#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "src/battle/BattleConst.h"
#include "src/data/GameData.h"
#include "src/data/ValueBounds.h"
#include "src/db/LoginUtils.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpRequest.h"
#include "src/plugin/Bridge.h"

namespace json = engine::json;

namespace {

// Local z-orders inside _bottomLayer: the shadow lies between resting heroes and the raised one,
// so it dims the two heroes that are not picked. Keep the shadow's value strictly between the
// other two.
constexpr int kHeroZ = 1;
constexpr int kShadowZ = 2;
constexpr int kRaisedHeroZ = 3;
// Marks the tip layer's fade so that showTip() and hideTip() can stop the opposite fade before
// starting their own.
constexpr int kFadeTag = 7;
constexpr std::uint8_t kShadowOpacity = 150;
// The belt lies on the bottom edge; the background hangs from the top edge down to it.
constexpr float kBeltY = 0;
constexpr float kHeroFeetY = 120;
constexpr double kBeltPeriod = 5;  // seconds per image width

struct TipEntry {
  const char* typeIcon;
  // Indexes into LANGUAGE_GUIDE_SELECTHERO, whose entry 1 is the hint label's text.
  int name, intro;
  bool left;  // the tip stands left of the hero, mirrored
};
// Ordered by position from left to right, in step with kHeroIds: entry 0 describes the hero at
// position 1. Reordering the heroes means reordering these too. The rightmost hero has its tip on
// the left, which keeps the panel away from the right edge.
constexpr TipEntry kTips[3] = {
    {"res/plugin/hero/hero_type_1.png", 2, 3, false},
    {"res/plugin/hero/hero_type_3.png", 4, 5, false},
    {"res/plugin/hero/hero_type_2.png", 6, 7, true},
};

// Pads the id to three digits, so 8 gives "res/spine/008"; the caller adds the extensions.
std::string heroSkeletonPath(int id) {
  char path[32];
  std::snprintf(path, sizeof path, "res/spine/%03d", id);
  return path;
}

// The hero's skeleton figure at its catalogue scale times 1.2.
std::shared_ptr<engine::SkeletonAnimation> heroFigure(int id) {
  const auto path = heroSkeletonPath(id);
  auto figure = engine::SkeletonAnimation::create(path + ".json", path + ".atlas", 1);
  auto rows = gameData().getDataFromCSV("HeroFoundationList");
  double scale = 1;
  // Ids count from 1 and rows from 0, so hero 8 reads rows[7]. A table that is no array or is too
  // short leaves the scale at 1, and the figure is then drawn at 1.2.
  if (rows.is_array() && id >= 1 && static_cast<std::size_t>(id) <= rows.size()) {
    scale = json::getNumber(rows[id - 1], "scale", 1);
  }
  figure->setScale(static_cast<float>(scale * 1.2));
  return figure;
}

std::shared_ptr<engine::Action> growIn() {
  return engine::Sequence::create(
      {engine::ScaleTo::create(0.3, 1.2f), engine::ScaleTo::create(0.1, 1.0f)});
}

}  // namespace

// One instance shared by the whole program, built on first use. A hook set here applies to every
// later grant, as applyGrant() looks it up at that moment.
GuideSelectHeroLayer::Links& GuideSelectHeroLayer::links() {
  static Links l;
  return l;
}

// The order matters: init() comes before the builders read the content size, initData() supplies
// the ids for the figures, and initAction() comes last because its timers use nodes from all three
// builders.
std::shared_ptr<GuideSelectHeroLayer> GuideSelectHeroLayer::create(std::function<void()> callback) {
  auto layer = std::make_shared<GuideSelectHeroLayer>();
  layer->VXDialog::init(0);
  layer->setName("GuideSelectHeroLayer");
  layer->initData(std::move(callback));
  layer->initBottomLayer();
  layer->initMiddleLayer();
  layer->initTopLayer();
  layer->initAction();
  return layer;
}

void GuideSelectHeroLayer::initData(std::function<void()> callback) {
  _callback = std::move(callback);
  _heroId = kHeroIds;
  _index = 2;
  _clickable = false;
}

// Takes a position from 1 to 3, not a hero id; any other value gives null.
engine::SkeletonAnimation* GuideSelectHeroLayer::getHero(int position) const {
  return position >= 1 && position <= 3 ? _hero[position - 1].get() : nullptr;
}

engine::Node* GuideSelectHeroLayer::getShadow() const {
  return _shadow.get();
}

void GuideSelectHeroLayer::initBottomLayer() {
  const auto size = getContentSize();
  _bottomLayer = engine::Node::create();
  _bottomLayer->setContentSize(size);
  addChild(_bottomLayer);

  // Two copies of the belt image lie side by side, one image width apart, and scrollBelt() keeps
  // that distance.
  for (int i = 0; i < 2; ++i) {
    auto belt = vx::createSprite("res/selecthero/conveyer.png");
    belt->setAnchorPoint({0, 0});
    belt->setPosition(i * belt->getContentSize().width, kBeltY);
    belt->setName("belt" + std::to_string(i + 1));
    _bottomLayer->addChild(belt);
    _belt[i] = belt;
  }
  auto bg = vx::createSprite("res/selecthero/bg.png");
  bg->setAnchorPoint({0.5f, 1});
  bg->setPosition(size.width / 2, size.height);
  _bottomLayer->addChild(bg);

  auto light = engine::SkeletonAnimation::create("res/selecthero/huang.json",
                                                 "res/selecthero/huang.atlas", 1.0f);
  light->setAnimation(0, "animation", true);
  light->setTimeScale(0.5f);
  light->setPosition(size.width / 2, size.height * 0.6f);
  _bottomLayer->addChild(light);

  for (int i = 0; i < 3; ++i) {
    auto hero = heroFigure(_heroId[i]);
    // The heroes stand at one, two and three quarters of the width, for example 160, 320 and 480
    // on a width of 640. The claw travels a quarter per move, so both must change together. The
    // place is kept because the tip is laid out from it and bringHeroBack() returns to it.
    _heroPos[i] = {size.width * (i + 1) / 4, kHeroFeetY};
    hero->setPosition(_heroPos[i]);
    hero->setAnimation(0, BATTLE_ANIMATION_ACTION::IDLE, true);
    hero->setName("hero" + std::to_string(_heroId[i]));
    _bottomLayer->addChild(hero, kHeroZ);
    _hero[i] = hero;
  }
  _shadow = engine::LayerColor::create({0, 0, 0, 255}, size.width, size.height);
  _shadow->setOpacity(0);
  _shadow->setName("shadow");
  _bottomLayer->addChild(_shadow, kShadowZ);
}

void GuideSelectHeroLayer::initMiddleLayer() {
  _tipLayer = engine::Node::create();
  _tipLayer->setContentSize(getContentSize());
  // Lets the one fade run on _tipLayer carry its children along; the loop below sets the same flag
  // on each part.
  _tipLayer->setCascadeOpacityEnabled(true);
  _tipLayer->setOpacity(0);
  _tipLayer->setName("tipLayer");
  addChild(_tipLayer);

  _tipLine = vx::createSprite("res/selecthero/line.png");
  _tipPanel = vx::createSprite("res/selecthero/tipBg.png");
  // The first icon just gives the sprite a texture to start with; showTip() sets the right one,
  // along with texts and positions, before the layer fades in.
  _tipType = vx::createSprite(kTips[0].typeIcon);
  _tipName = VXLabel::create("", 20);
  _tipIntro = VXLabel::create("", 18);
  _tipIntro->setDimensions(240, 0);
  for (auto* n :
       {static_cast<engine::Node*>(_tipLine.get()), static_cast<engine::Node*>(_tipPanel.get()),
        static_cast<engine::Node*>(_tipType.get()), static_cast<engine::Node*>(_tipName.get()),
        static_cast<engine::Node*>(_tipIntro.get())}) {
    n->setCascadeOpacityEnabled(true);
    _tipLayer->addChild(n->shared_from_this());
  }
}

void GuideSelectHeroLayer::initTopLayer() {
  const auto size = getContentSize();
  _topLayer = engine::Node::create();
  _topLayer->setContentSize(size);
  addChild(_topLayer);

  _claw = engine::SkeletonAnimation::create("res/selecthero/zhua.json", "res/selecthero/zhua.atlas",
                                            1.0f);
  // Starts 120 above the top edge, and initAction() lowers it to the centre, over the middle hero
  // that _index = 2 stands for.
  _claw->setPosition(size.width / 2, size.height + 120);
  _claw->setName("claw");
  _topLayer->addChild(_claw);

  // Both arrows share the same two images; the right one flips them horizontally.
  auto arrow = [](bool mirrored) {
    auto normal = vx::createSprite("res/selecthero/arrow_up.png");
    auto pressed = vx::createSprite("res/selecthero/arrow_down.png");
    if (mirrored) {
      normal->setScaleX(-1);
      pressed->setScaleX(-1);
    }
    return std::pair{normal, pressed};
  };
  auto [leftUp, leftDown] = arrow(false);
  _left = vx::createButton({.normalNode = leftUp,
                            .selectedNode = leftDown,
                            .endCallback = [this](engine::Touch&) { clickLRBtnCallback(true); },
                            .pos = engine::Vec2{70, size.height / 2}});
  auto [rightUp, rightDown] = arrow(true);
  _right = vx::createButton({.normalNode = rightUp,
                             .selectedNode = rightDown,
                             .endCallback = [this](engine::Touch&) { clickLRBtnCallback(false); },
                             .pos = engine::Vec2{size.width - 70, size.height / 2}});
  _ensure = vx::createButton({.normalFile = "res/selecthero/ensure_up.png",
                              .selectedFile = "res/selecthero/ensure_down.png",
                              .endCallback = [this](engine::Touch&) { clickEnsureCallback(); },
                              .pos = engine::Vec2{size.width / 2, 60}});
  _left->setName("leftArrow");
  _right->setName("rightArrow");
  _ensure->setName("ensureButton");
  for (auto* b : {_left.get(), _right.get(), _ensure.get()}) {
    // The buttons stay at scale 0 until growIn() runs on them from initAction().
    b->setScale(0);
    _topLayer->addChild(b->shared_from_this());
  }
  _hint = VXLabel::create(LANGUAGE_GUIDE_SELECTHERO[1], 22);
  _hint->setPosition(size.width / 2, 125);
  _hint->setOpacity(0);
  _topLayer->addChild(_hint);
}

// Times count from the creation of the layer. The claw drops from 1.0 to 1.3 s, then hint, left
// arrow and tip appear, with the right arrow at 1.4 s and the confirm button at 1.5 s. That last
// button takes 0.4 s to grow, so it is full size at 1.9 s, just when kClickableAt opens input.
void GuideSelectHeroLayer::initAction() {
  schedule([this](float dt) { scrollBelt(dt); }, {.interval = 0, .delay = 0, .tag = "belt"});
  const auto size = getContentSize();
  framework::performWithDelay(
      this,
      [this, size] {
        _claw->runAction(engine::ActionEase::create(
            engine::EaseKind::Out, engine::MoveTo::create(0.3, {size.width / 2, size.height / 2}),
            3));
      },
      1.0);
  framework::performWithDelay(
      this,
      [this] {
        _hint->runAction(engine::FadeIn::create(0.5));
        _left->runAction(growIn());
        showTip();
      },
      1.3);
  framework::performWithDelay(
      this, [this] { _right->runAction(growIn()); }, 1.4);
  framework::performWithDelay(
      this, [this] { _ensure->runAction(growIn()); }, 1.5);
  framework::performWithDelay(
      this, [this] { _clickable = true; }, kClickableAt);
}

void GuideSelectHeroLayer::scrollBelt(float dt) {
  for (auto& belt : _belt) {
    const float w = belt->getContentSize().width;
    if (w <= 0) continue;
    // The step depends on the image width: at 1000 wide and dt 0.1 a copy moves 20 to the left.
    float x = belt->getPositionX() - w * dt / static_cast<float>(kBeltPeriod);
    // Adding two widths instead of setting a fixed place keeps any overshoot: with a width of
    // 1000, -1010 becomes 990, still exactly 1000 from the other copy at -10.
    if (x <= -w) x += 2 * w;  // off the left edge: back behind the other copy
    belt->setPositionX(x);
  }
}

// Works on the hero at the current _index, so a caller that moves the claw must change _index
// first.
void GuideSelectHeroLayer::showTip() {
  _shadow->runAction(engine::FadeTo::create(0.5, kShadowOpacity));
  auto& hero = _hero[_index - 1];
  hero->setLocalZOrder(kRaisedHeroZ);
  _tipLayer->stopAllActionsByTag(kFadeTag);
  auto fade = engine::FadeIn::create(0.5);
  fade->setTag(kFadeTag);
  _tipLayer->runAction(fade);

  const auto& tip = kTips[_index - 1];
  const float side = tip.left ? -1.0f : 1.0f;
  const auto feet = _heroPos[_index - 1];
  // Measured from the figure where it stands now, so the hero must be back at rest by this time.
  const float head = hero->getBoundingBox().maxY() + 20;  // the tip starts above the head
  _tipLine->setScaleX(side);
  _tipLine->setAnchorPoint({0, 0});
  // Anchored at the lower left and scaled by -1, a mirrored sprite extends leftwards from its
  // position, so the same offsets serve both sides.
  _tipLine->setPosition(feet.x + side * 30, head);
  _tipPanel->setScaleX(side);
  _tipPanel->setAnchorPoint({0, 0});
  const engine::Vec2 panel{feet.x + side * 110, head + 50};
  _tipPanel->setPosition(panel);
  const float panelW = _tipPanel->getContentSize().width;
  const float panelH = _tipPanel->getContentSize().height;
  // The labels are not mirrored and need the true left edge. With feet at 480, a left tip puts
  // panel.x at 370; a panel 200 wide then begins at 170, and the name goes to 210.
  const float inner = tip.left ? panel.x - panelW : panel.x;  // the panel's left edge

  _tipType->setTexture(tip.typeIcon);
  _tipType->setPosition(tip.left ? panel.x - 10 : panel.x + 10, panel.y + panelH - 10);
  _tipName->setString(LANGUAGE_GUIDE_SELECTHERO[tip.name]);
  _tipName->setAnchorPoint({0, 1});
  _tipName->setPosition(inner + 40, panel.y + panelH - 14);
  _tipIntro->setString(LANGUAGE_GUIDE_SELECTHERO[tip.intro]);
  _tipIntro->setAnchorPoint({0, 1});
  _tipIntro->setPosition(inner + 20, panel.y + panelH - 46);
}

// Must run before _index changes, as it lowers the hero that was picked until now. With ensureFlag
// set just the tip fades: the shadow and the raised hero stay, so the grabbed hero remains in
// front while it is lifted.
void GuideSelectHeroLayer::hideTip(bool ensureFlag) {
  _tipLayer->stopAllActionsByTag(kFadeTag);
  auto fade = engine::FadeOut::create(0.3);
  fade->setTag(kFadeTag);
  _tipLayer->runAction(fade);
  if (ensureFlag) return;
  _shadow->stopAllActions();
  _shadow->runAction(engine::FadeOut::create(0.3));
  _hero[_index - 1]->setLocalZOrder(kHeroZ);
}

void GuideSelectHeroLayer::clickLRBtnCallback(bool leftFlag) {
  // At either end the tap is dropped before any state changes, so _index stays within 1 to 3 and
  // is fit to index the arrays.
  if (!_clickable || (leftFlag && _index <= 1) || (!leftFlag && _index >= 3)) return;
  const int d = leftFlag ? -1 : 1;
  _clickable = false;
  hideTip(false);
  _claw->addAnimation(0, leftFlag ? "left1" : "right1", false);
  _claw->runAction(engine::MoveBy::create(kMoveSeconds, {d * getContentSize().width / 4, 0}));
  framework::performWithDelay(
      this, [this, leftFlag] { _claw->addAnimation(0, leftFlag ? "left2" : "right2", false); },
      kMoveSeconds);
  framework::performWithDelay(
      this,
      [this, d] {
        // Changed once the claw has arrived, after hideTip() has dealt with the old hero. The
        // tip's 0.5 s fade ends near 1.67 s, before input opens again at about 1.83 s.
        _index += d;
        showTip();
      },
      kMoveTipAt);
  framework::performWithDelay(
      this, [this] { _clickable = true; }, kMoveDoneAt);
}

// Input stays locked from here through the request; on a refusal or failure bringHeroBack() opens
// it again.
void GuideSelectHeroLayer::clickEnsureCallback() {
  if (!_clickable) return;
  _clickable = false;
  hideTip(true);
  _claw->addAnimation(0, "zhua", false);
  framework::performWithDelay(
      this,
      [this] {
        auto& hero = _hero[_index - 1];
        hero->setAnimation(0, BATTLE_ANIMATION_ACTION::WIN, true);
        hero->runAction(engine::MoveBy::create(0.8, {0, kRise}));
      },
      kRiseAt);
  // The request leaves at 2.2 s while the lift runs from 1.7 to 2.5 s, so a quick reply can arrive
  // with the hero still rising.
  framework::performWithDelay(
      this, [this] { getPet(); }, kRequestAt);
}

namespace {

// A grant names a hero of the tables by a whole positive id, with stars a hero can have when it
// gives any; anything else is no grant.
bool isGrantedHero(const json::Value& pet) {
  if (!pet.is_object()) return false;
  // The upper limit also keeps the id within an int, which is how applyGrant() reads it.
  const auto n = json::toInteger<long long>(json::member(pet, "id"), 1, 1'000'000'000);
  if (!n) {
    std::printf("guide: the granted hero has no whole positive id\n");
    return false;
  }
  const json::Value& star = json::member(pet, "starLevel");
  if (!star.is_null() && !ValueBounds::kStar.read(star)) {
    std::printf("guide: the granted hero's stars %.40s are none a hero has\n", star.dump().c_str());
    return false;
  }
  const auto key = std::to_string(*n);
  if (gameData().getRowByPrimaryKey("HeroFoundationList", key).empty()) {
    std::printf("guide: the granted hero %s is unknown\n", key.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Sends the id of the hero at _index. The reply handlers hold the layer weakly and touch it just
// when it still exists.
void GuideSelectHeroLayer::getPet() {
  std::weak_ptr<GuideSelectHeroLayer> weak =
      std::static_pointer_cast<GuideSelectHeroLayer>(shared_from_this());
  ClientHttp::requestAsyncInGameWithParams({.modules = "guidePet?",
                                            .params = {{"petId", _heroId[_index - 1]}},
                                            .successCallback =
                                                [weak](const HttpResponse& reply) {
                                                  auto self = weak.lock();
                                                  if (!self) return;
                                                  const auto& pet = json::member(reply, "addPet");
                                                  const bool ok = isResultOk(reply);
                                                  if (ok && isGrantedHero(pet)) {
                                                    self->applyGrant(pet);
                                                    return;
                                                  }
                                                  // A reply marked as successful but without a usable
                                                  // hero shows the general network error; a refusal
                                                  // shows the text taken from the reply itself.
                                                  VXTOAST(ok ? std::string(LANGUAGE_TIPS_WEBERROR)
                                                             : refusalText(reply));
                                                  self->bringHeroBack();
                                                },
                                            .failedCallback =
                                                [weak] {
                                                  VXTOAST(LANGUAGE_TIPS_WEBERROR);
                                                  if (auto self = weak.lock())
                                                    self->bringHeroBack();
                                                },
                                            .loadingType = HTTP_LOADING_TYPE::CIRCLE,
                                            .loadingParent = weak,
                                            .targetNeedsToRetain = shared_from_this()});
}

void GuideSelectHeroLayer::applyGrant(const json::Value& pet) {
  vxtech::submitPlayerData(2);  // the role report: the starter hero was granted
  std::weak_ptr<GuideSelectHeroLayer> weak =
      std::static_pointer_cast<GuideSelectHeroLayer>(shared_from_this());
  // Keeps its own copy of pet, since it may run long after the reply is gone, when the player
  // closes the show. The hero is stored before the layer is checked, so the data is updated even
  // if the screen no longer exists, and the callback already finds the new hero there.
  auto onClosed = [weak, pet] {
    LoginUtils::UpdateHerosAndEquipmentsData(json::Value::array({pet}));
    auto self = weak.lock();
    if (!self) return;
    auto callback = self->_callback;
    if (callback) callback();
    // The callback led away to another scene: the screen is left behind, so it goes.
    if (!self->isRunning() && self->getParent()) self->removeFromParent();
  };
  const int id = json::getInteger<int>(pet, "id");
  const int star = json::getInteger<int>(pet, "starLevel");
  if (links().showNewHero) {
    links().showNewHero(this, id, star, onClosed);
  } else {
    onClosed();
  }
}

void GuideSelectHeroLayer::bringHeroBack() {
  auto& hero = _hero[_index - 1];
  // Ends a lift that may still be running, which would otherwise pull against the move home.
  hero->stopAllActions();
  hero->runAction(engine::Sequence::create(
      {engine::MoveTo::create(0.3, _heroPos[_index - 1]), engine::CallFunc::create([this] {
         _hero[_index - 1]->setAnimation(0, BATTLE_ANIMATION_ACTION::IDLE, true);
         showTip();
         _clickable = true;
       })}));
}
