/*
 * Lays out two labels and lets a subclass change the lower one. build must run before setFigures,
 * which uses its label unchecked; the two getters give an empty string until then.
 */
#include "src/battle/hud/BattleUILayer.h"

#include "src/gui/vx/VXLabel.h"
#include "src/init/GlobalValues.h"

void BattleUILayer::build(const std::string& name, const std::string& caption,
                          const std::string& figures) {
  setName(name);
  // Label positions count from the right and top edges, so a winSize without a width is replaced
  // by the design size.
  const engine::Size size = winSize.width > 0 ? winSize : kDesignSize;
  setContentSize(size);
  // Anchored at its right end, so a longer text grows to the left.
  _caption = VXLabel::createWithParams(
      {.text = caption, .fontSize = 22, .pos = {size.width - 20, size.height - 30},
       .color = {255, 236, 180}, .anchor = {1, 0.5f}});
  _caption->setName("hudCaption");
  addChild(_caption);
  _figures = VXLabel::createWithParams({.text = figures, .fontSize = 20,
                                        .pos = {size.width - 20, size.height - 60},
                                        .anchor = {1, 0.5f}});
  _figures->setName("hudFigures");
  addChild(_figures);
}

void BattleUILayer::setFigures(const std::string& text) { _figures->setString(text); }

std::string BattleUILayer::caption() const { return _caption ? _caption->getString() : ""; }

std::string BattleUILayer::figures() const { return _figures ? _figures->getString() : ""; }
