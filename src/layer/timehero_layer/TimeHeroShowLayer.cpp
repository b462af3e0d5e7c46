/*
 * Builds a pop-up around one hero's skeleton figure and two buttons. create checks the id, then
 * runs init, build and show in that order. The buttons reach the layer through a weak pointer and
 * act on _figure, which is null when no skeleton was found or once the quit button has dropped it,
 * so it is tested before use.
 */
#include "src/layer/timehero_layer/TimeHeroShowLayer.h"

#include <optional>
#include <string>

#include "engine/render/View.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"

namespace {

constexpr engine::Size kButtonSize{135, 46};

}  // namespace

std::shared_ptr<TimeHeroShowLayer> TimeHeroShowLayer::create(long long heroId) {
  if (heroId <= 0) return nullptr;
  auto pop = std::make_shared<TimeHeroShowLayer>();
  pop->init({.opacityValue = 200});
  pop->build(heroId);
  pop->show();
  return pop;
}

void TimeHeroShowLayer::build(long long heroId) {
  setName(kName);
  const auto size = engine::View::getInstance().getDesignSize();
  const engine::Vec2 at{size.width / 2, size.height / 2 - 50};
  auto panel = engine::Node::create();
  panel->setContentSize(size);
  // Without a skeleton the panel still gets both buttons, so the player can close the pop-up.
  _figure = vx::getHeroSpineById(heroId);
  if (_figure) {
    _figure->setPosition(at);
    _figure->setAnimation(0, "idle", true);
    panel->addChild(_figure, 1, "figure");
  }
  // The buttons end up inside this layer, so a shared pointer in their callbacks would keep the
  // layer alive in a cycle; self() gives null once the layer is gone.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto self = [weak]() { return static_cast<TimeHeroShowLayer*>(weak.lock().get()); };
  auto play = vx::createCommonButton({.text = "展示技能",
                                      .endCallback =
                                          [self](engine::Touch&) {
                                            if (auto* s = self()) s->showSkills();
                                          },
                                      .pos = engine::Vec2{at.x + 150, at.y - 100},
                                      .btnSize = kButtonSize});
  panel->addChild(play, 2, "showSkillsBtn");
  auto quit = vx::createCommonButton({.text = "退出",
                                      .endCallback =
                                          [self](engine::Touch&) {
                                            auto* s = self();
                                            if (!s) return;
                                            if (s->_figure) s->_figure->removeFromParent();
                                            s->_figure = nullptr;
                                            s->hide();
                                          },
                                      .pos = engine::Vec2{at.x - 150, at.y - 100},
                                      .btnColor = std::string("red"),
                                      .btnSize = kButtonSize});
  panel->addChild(quit, 2, "quitBtn");
  popNode = panel;
  addContent(panel);
}

void TimeHeroShowLayer::showSkills() {
  if (!_figure) return;
  // Setting replaces whatever track 0 is playing, so a second tap midway starts over from atk0;
  // the added animations then queue behind it.
  _figure->setAnimation(0, "atk0", false);
  _figure->addAnimation(0, "atk1", false);
  _figure->addAnimation(0, "atk2", false);
  _figure->addAnimation(0, "idle", true);
}
