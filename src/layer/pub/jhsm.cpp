/*
 * Assembles the showcase on a single panel: build hangs the close button, the title plate and one
 * looping skeleton per id of kHeroes on it, then hands it to the layer. The figures are laid out
 * in screen coordinates and converted to the panel's own. build calls shared_from_this, so a
 * shared_ptr must already own the object, as create arranges.
 */
#include "src/layer/pub/jhsm.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/guild_layer/GuildData.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"
#include "src/resource/AssetPaths.h"

namespace {

constexpr const char* kPanel = "res/illustration/msg.png";
constexpr engine::Size kTitlePlate{220, 44};
constexpr float kPointY = 130;  // the V's point
constexpr float kRise = 36;     // how much higher each step from the point stands
constexpr int kPoint = 5;       // the point's position in kHeroes

}  // namespace

std::shared_ptr<jhsm> jhsm::create() {
  std::shared_ptr<jhsm> pop(new jhsm());
  pop->init({});
  pop->setName("jhsm");
  pop->build();
  pop->show();
  return pop;
}

void jhsm::build() {
  const engine::Size screen = getContentSize();
  auto panel = vx::createSprite(kPanel, {0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  const engine::Size size = panel->getContentSize();

  // The button hangs under the pop-up, so a strong pointer in its callback would make the pop-up
  // keep itself alive.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto close = vx::createBtnClose([weak] {
    if (auto self = weak.lock()) self->removeFromParent();
  });
  close->setName("jhsmClose");
  close->setPosition(size.width - 10, size.height - 10);
  panel->addChild(close, 2);

  auto plate = GuildData::createTitleNameBg(kTitlePlate);
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(size.width / 2, size.height);
  panel->addChild(plate, 2);
  auto title = VXLabel::create(kTitle, 20);
  title->setName("jhsmTitle");
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(kTitlePlate.width / 2, kTitlePlate.height / 2);
  plate->addChild(title);

  // Eleven heroes across the screen in a V, the point in front.
  const int count = static_cast<int>(std::size(kHeroes));
  const float step = screen.width / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const int fromPoint = std::abs(i - kPoint);
    const auto files = vx::AssetPaths::spine(kHeroes[i]);
    auto figure = engine::SkeletonAnimation::create(files.json, files.atlas, kSkeletonScale);
    vx::wearEvolvedOutline(*figure);
    figure->setName("jhsmHero" + std::to_string(kHeroes[i]));
    figure->setAnimation(0, "idle", true);
    if (auto* inner = dynamic_cast<engine::SkeletonAnimation*>(
            figure->getChildByName(vx::kHeroInnerSpineName))) {
      inner->setAnimation(0, "idle", true);
    }
    // Each hero stands in the middle of its own slot: on a screen 1100 wide a slot is 100, so the
    // point (i = 5) is at x 550, y 130 and the first hero (i = 0) at x 50, y 130 + 36 * 5 = 310.
    const engine::Vec2 onScreen{step * (static_cast<float>(i) + 0.5f),
                                kPointY + kRise * static_cast<float>(fromPoint)};
    figure->setPosition(panel->convertToNodeSpace(onScreen));
    // The point gets order 12 and the two ends 7, so the figures nearer the point overlap their
    // neighbours, and the whole row is above the plate and the button at 2.
    panel->addChild(figure, 1 + count - fromPoint);
    _figures.push_back(figure);
  }
  addContent(panel);
}
