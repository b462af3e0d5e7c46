/*
 * Plays a story's lines one after another in a box and reports its end through a callback. Taps
 * and the line timer both lead to `next`, which shows the following line or closes; a single
 * tagged timer serves both the automatic advance and the delayed close. `_closed` makes the ending
 * happen once, whichever path arrives first.
 */
#include "src/battle/StoryLayer.h"

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "src/data/GameData.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXLabel.h"
#include "src/init/GlobalValues.h"
#include "src/layer/guide/GuideHold.h"
#include "src/macro/Macro.h"

namespace {
constexpr int kLineTimerTag = 7301;
}

std::vector<StoryLine> StoryLayer::linesOf(const std::string& storyId) {
  if (storyId.empty()) return {};
  auto row = GameData::getInstance().getRowByPrimaryKey("StageStroyList", storyId);
  if (!row.is_object() || row.empty()) return {};
  return StoryLine::linesOf(row);
}

std::shared_ptr<StoryLayer> StoryLayer::create(StoryLayerParams params) {
  auto layer = std::shared_ptr<StoryLayer>(new StoryLayer());
  // `build` reads the content size, so `init` has to come first.
  layer->init(120);
  layer->build(std::move(params));
  return layer;
}

void StoryLayer::build(StoryLayerParams params) {
  setName("storyLayer");
  GuideHold::holdWhileShown(*this, GuideHold::Kind::Story);
  _callback = std::move(params.callback);
  _closeInFrame = params.closeInFrame;
  _autoAdvance = params.autoAdvance;
  _lines = linesOf(params.storyId);
  const engine::Size size = getContentSize();
  _box = vx::getScaleNode("res/common/scale9_bg_34.png", {size.width - 80, 160});
  _box->setName("storyBox");
  _box->setAnchorPoint({0.5f, 0});
  _box->setPosition(size.width / 2, 20);
  addChild(_box);
  setTouchEndedCallback([this](engine::Touch&) { tapped(); });
  if (_lines.empty()) {
    // Closing waits for a zero-delay action, so the callback does not run inside `create`, before
    // the caller has the layer.
    framework::performWithDelay(this, [this] { close(); }, 0);
    return;
  }
  showLine(0);
}

void StoryLayer::showLine(std::size_t index) {
  _index = index;
  _box->removeAllChildren();
  const auto& line = _lines[index];
  const engine::Size box = _box->getContentSize();
  auto speaker = VXLabel::createWithParams({.text = line.speaker, .fontSize = 24,
                                            .pos = {30, box.height - 30},
                                            .color = {255, 220, 120}, .anchor = {0, 0.5f}});
  speaker->setName("storySpeaker");
  _box->addChild(speaker);
  auto text = VXLabel::createWithParams({.text = line.text, .fontSize = 22,
                                         .pos = {30, box.height - 80}, .anchor = {0, 0.5f}});
  text->setName("storyText");
  _box->addChild(text);
  if (_autoAdvance) goOnAfter(kLineTime);
}

void StoryLayer::goOnAfter(double seconds) {
  // Replacing the pending timer gives each line its full time after a tap; otherwise the previous
  // line's timer would cut the new one short.
  stopAllActionsByTag(kLineTimerTag);
  if (auto* timer = framework::performWithDelay(this, [this] { next(); }, seconds))
    timer->setTag(kLineTimerTag);
}

void StoryLayer::tapped() {
  // `_index + 1` is compared instead of `size() - 1`, which would wrap around for an empty story.
  // Further taps only restart the zero-delay timer.
  if (_closeInFrame && !_closed && _index + 1 >= _lines.size()) {
    goOnAfter(0);
    return;
  }
  next();
}

void StoryLayer::next() {
  if (_closed) return;
  if (_index + 1 < _lines.size()) {
    showLine(_index + 1);
    return;
  }
  close();
}

void StoryLayer::close() {
  if (_closed) return;
  // Set before the callback runs, so that a tap or timer reaching `close` again does nothing.
  _closed = true;
  stopAllActions();
  auto callback = std::move(_callback);
  auto self = shared_from_this();  // the callback may remove the layer's parent
  removeFromParent();
  if (callback) callback();
}
