/*
 * Presents one hero over its parent and reports back once when dismissed. create() makes the
 * layer, fills it through init() and only then attaches it to the parent. The OK button leads to
 * close(), where the _closed flag and the emptied _callBack hold the show to one removal and one
 * call.
 */
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXLabel.h"
#include "src/language/LanguageZh.h"
#include "src/layer/exchange_layer/ExchangeRecords.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"

namespace {

constexpr const char* kStarImage = "res/common/item_star.png";
constexpr float kStarStep = 30;
constexpr int kMaxStars = 10;

}  // namespace

std::shared_ptr<ExGetNewHeroLayer> ExGetNewHeroLayer::create(const NewHeroParams& params) {
  if (!params.par) return nullptr;
  auto layer = std::make_shared<ExGetNewHeroLayer>();
  layer->init(params);
  params.par->addChild(layer, kZOrder, kName);
  return layer;
}

void ExGetNewHeroLayer::init(const NewHeroParams& params) {
  VXDialog::init(190);
  _id = params.id;
  _callBack = params.callBack;
  const auto size = engine::View::getInstance().getDesignSize();
  const engine::Vec2 mid{size.width / 2, size.height / 2 + 40};

  auto light = RecruitDraw::makeTurningLight(1.6f);
  light->setPosition(mid);
  addChild(light, 0, "light");
  // An id of 0 or less asks for the figure with no id. When no figure comes back, the light, name
  // and stars still show.
  if (auto figure = vx::getHeroSpineById(
          params.id > 0 ? std::optional<long long>(params.id) : std::nullopt, params.star)) {
    figure->setAnimation(0, "idle", true);
    figure->setPosition(mid.x, mid.y - 90);
    addChild(figure, 1, "figure");
  }
  auto name = VXLabel::createWithParams({.text = drawnHeroName(params.id),
                                         .fontSize = 30,
                                         .pos = {mid.x, mid.y - 140},
                                         .color = {255, 220, 80}});
  addChild(name, 2, "heroName");
  const int stars = std::clamp(params.star, 0, kMaxStars);
  for (int i = 0; i < stars; ++i) {
    auto star = vx::createSprite(kStarImage, {0.5f, 0.5f});
    // The row is centred for odd and even counts: 3 stars stand at -30, 0 and 30 from the middle,
    // 2 stars at -15 and 15.
    star->setPosition(mid.x + (i - (stars - 1) / 2.0f) * kStarStep, mid.y - 180);
    addChild(star, 2, "star");
  }
  // The layer owns the button, so a strong handle in the handler would form a cycle and keep both
  // alive.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto ok = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.sure),
                                    .endCallback =
                                        [weak](engine::Touch&) {
                                          if (auto self = weak.lock()) {
                                            static_cast<ExGetNewHeroLayer&>(*self).close();
                                          }
                                        },
                                    .pos = engine::Vec2{size.width / 2, 60},
                                    .btnSize = engine::Size{130, 46}});
  addChild(ok, 3, "okBtn");
}

void ExGetNewHeroLayer::close() {
  if (_closed) return;
  _closed = true;
  framework::removeAfterHandling(*this);
  // The member is emptied before the call, so the function cannot run again from here even if it
  // leads back into this layer.
  if (auto callBack = std::exchange(_callBack, nullptr)) callBack();
}
