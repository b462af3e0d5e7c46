/*
 * Lays out the overlay once from the parameters it stores: state image, time line, top ranks and
 * back button. Only the time changes later, when the page calls updateTimeShow; leaving is handed
 * back to the page through backCall.
 */
#include "src/layer/worldboss_layer/WorldBossUnOpen.h"

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/worldboss_layer/WorldBossLayer.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;

std::shared_ptr<WorldBossUnOpen> WorldBossUnOpen::createForLayerManager(Params params) {
  std::shared_ptr<WorldBossUnOpen> o(new WorldBossUnOpen());
  o->init(150);
  o->_params = std::move(params);
  const float cx = winSize.width / 2;

  auto state = vx::createSprite(WorldBossLayer::deadStateImage(o->_params.deadState));
  state->setAnchorPoint({0.5f, 0.5f});
  state->setPosition(cx, winSize.height - 150);
  state->setName("unopen_state");
  o->addChild(state);

  o->_time = vx::createLabel({.text = "", .fontSize = 26});
  o->_time->setPosition(cx, winSize.height - 240);
  o->_time->setName("unopen_time");
  o->addChild(o->_time);

  const auto& list = o->_params.hurtList;
  if (list.is_array()) {
    // Stops at the shorter of the list and kShownRanks, in the order given, without sorting. The
    // place is the index plus one, so entry 0 reads as place 1, and the lines sit 300, 336 and 372
    // below the top.
    for (std::size_t i = 0; i < list.size() && i < kShownRanks; ++i) {
      const auto& e = list[i];
      const std::string line =
          LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWRANK(static_cast<double>(i + 1)) + " " +
          json::getString(e, "name") + "  " + LANGUAGE_KEY_WORLDBOSS_TODAYATK(json::member(e, "hurt"));
      auto label = vx::createLabel({.text = line, .fontSize = 20});
      label->setPosition(cx, winSize.height - 300 - 36.f * static_cast<float>(i));
      label->setName("unopen_rank");
      o->addChild(label);
    }
  }

  // A weak pointer keeps the button's callback from owning the overlay it belongs to. The tap does
  // nothing once the overlay is gone or when backCall is empty.
  std::weak_ptr<WorldBossUnOpen> weak = o;
  auto back = vx::createNewBackBtn([weak] {
    if (auto self = weak.lock(); self && self->_params.backCall) self->_params.backCall();
  });
  back->setName("unopen_back");
  o->addChild(back, 2);
  return o;
}

void WorldBossUnOpen::updateTimeShow(const engine::json::Value& time) {
  // Any value that is not a string clears the label, so a number is never printed.
  _time->setString(time.is_string() ? time.get<std::string>() : std::string());
}
