#include "src/layer/mainCityLayer/MainCitylayer.h"

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/data/GameUser.h"
#include "src/init/CustomEvent.h"
#include "src/vx/EventBus.h"

namespace {

// The global names the city listens to; its cleanup removes its own listeners of them.
constexpr std::string_view kGlobalEvents[] = {
    CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, CUSTOM_EVENT::REFRESH_MAINCITY_INFO,
    CUSTOM_EVENT::REFRESH_CITY_BUILDINGS,  CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING,
    CUSTOM_EVENT::UPDATE_ACTIVITYMENUS,    CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER,
};

}  // namespace

std::shared_ptr<MainCitylayer> MainCitylayer::create(const engine::json::Value& mark) {
  auto layer = std::make_shared<MainCitylayer>();
  layer->init(mark);
  return layer;
}

MainCitylayer::~MainCitylayer() {
  vx::removeEventListenersOfOwner(this);
}

void MainCitylayer::init(const engine::json::Value& mark) {
  setName("MainCitylayer");
  setContentSize(engine::View::getInstance().getDesignSize());
  _guide = engine::json::getBool(mark, "guide");
  gameUser().field("_isInGame") = true;

  _figures = engine::Label::createWithSystemFont("", "", 20);
  _figures->setName("cityFigures");
  _figures->setAnchorPoint({0, 1});
  _figures->setPosition(20, getContentSize().height - 20);
  addChild(_figures);

  for (auto name : kGlobalEvents) {
    vx::addEventListener({.name = name,
                          .callback =
                              [this, name](engine::EventCustom& event) {
                                const auto& data = event.data();
                                if (name == CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT) {
                                  auto point = engine::json::getString(data, "name");
                                  if (!point.empty()) {
                                    _redPoints[point] = engine::json::getBool(data, "visible");
                                  }
                                } else if (name == CUSTOM_EVENT::REFRESH_MAINCITY_INFO) {
                                  refreshFigures();
                                }
                              },
                          .owner = this});
  }
  vx::addEventListenerWithNode({.name = CUSTOM_EVENT::REFRESH_FUNCTION_REDPOINT,
                                .callback = [](engine::EventCustom&) {},
                                .node = this,
                                .owner = this});
  refreshFigures();
}

void MainCitylayer::onEnter() {
  engine::Node::onEnter();
  refreshFigures();
}

void MainCitylayer::cleanup() {
  vx::removeEventListenersOfOwner(this);
  engine::Node::cleanup();
}

void MainCitylayer::addGuide(const engine::json::Value& step) {
  _guides.push_back(step);
}

bool MainCitylayer::isRedPointShown(const std::string& name) const {
  auto it = _redPoints.find(name);
  return it != _redPoints.end() && it->second;
}

const std::string& MainCitylayer::getFiguresText() const {
  return _figures->getString();
}

void MainCitylayer::refreshFigures() {
  auto& user = gameUser();
  auto text = [](double v) { return engine::json::numberText(v); };
  _figures->setString("Lv." + text(user.getLevel()) + "  " + text(user.getExpNow()) + "/" +
                      text(user.getExpMax()) + "  " + text(user.getGold()) + "  " +
                      text(user.getIngot()) + "  " + text(user.getFeicui()));
}
