/*
 * Builds the start-up loading screen from a tip and a fixed caption, and starts a one-shot timer
 * that calls the caller's function. The layer does not remove itself; what follows is up to that
 * function.
 */
#include "src/layer/login_layer/LoadingLayer.h"

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/init/GlobalValues.h"

namespace {
constexpr const char* kLoadingText = "加载中...";
}

std::shared_ptr<LoadingLayer> LoadingLayer::create(const std::string& tip, double seconds,
                                                   std::function<void()> done) {
  auto layer = std::make_shared<LoadingLayer>();
  layer->setName("LoadingLayer");
  auto size = engine::View::getInstance().getDesignSize();
  layer->setContentSize(size);

  layer->addChild(createTipLabel(tip));

  auto loading = engine::Label::createWithSystemFont(kLoadingText, "", 20);
  loading->setAnchorPoint({0.5f, 0.5f});
  loading->setPosition(size.width / 2, size.height * 0.2f);
  layer->addChild(loading);

  // The callback is moved into the timer, which then owns it; an empty one is skipped when the
  // time is up.
  layer->scheduleOnce(
      [done = std::move(done)](float) {
        if (done) done();
      },
      seconds, "loadingDone");
  return layer;
}

std::shared_ptr<engine::Node> LoadingLayer::createTipLabel(const std::string& tip) {
  auto size = engine::View::getInstance().getDesignSize();
  // Centred with 160 less than the screen's width, the text keeps 80 units free on either side.
  auto label = engine::Label::createWithSystemFont(tip, "", 24, {size.width - 160, 0},
                                                   engine::TextHAlignment::CENTER);
  label->setName("loadingTip");
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(size.width / 2, size.height * 0.3f);
  return label;
}

std::string LoadingLayer::chosenTip() {
  // EsotericaIndex counts from 1: 1 reads element 0, and the table's size reads the last row.
  // Without this test 0 would pass the upper bound below and read element -1.
  if (EsotericaIndex < 1) return "";
  auto tips = gameData().getDataFromCSV("logintips");
  if (!tips.is_array() || static_cast<std::size_t>(EsotericaIndex) > tips.size()) return "";
  return engine::json::getString(tips[EsotericaIndex - 1], "tips");
}
