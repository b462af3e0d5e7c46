/*
 * Makes text labels and gives touch handling only to those whose record holds a began or ended
 * callback. createWithParams picks the font kind, applies the look and attaches the behaviour,
 * then enters it in a shared table keyed by the label's address, where touchOf finds it again.
 */
#include "src/gui/vx/VXLabel.h"

#include <map>

#include "engine/platform/Json.h"

namespace {
// Touch behaviours of labels, by label; an entry goes when its label does.
std::map<const engine::Label*, std::weak_ptr<VXTouch>>& labelTouches() {
  static std::map<const engine::Label*, std::weak_ptr<VXTouch>> touches;
  return touches;
}
}  // namespace

std::shared_ptr<engine::Label> VXLabel::create(std::string_view text, float fontSize) {
  auto label = engine::Label::createWithSystemFont(text, kSystemFont, fontSize);
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

std::shared_ptr<engine::Label> VXLabel::create(double number, float fontSize) {
  return create(engine::json::numberText(number), fontSize);
}

std::shared_ptr<engine::Label> VXLabel::createWithParams(const vx::LabelParams& p) {
  // fontSize wins over size, and 20 applies when both are absent.
  const float size = p.fontSize.value_or(p.size.value_or(kDefaultFontSize));
  std::shared_ptr<engine::Label> label;
  // A bitmap font wins over ttf when both are given, and takes the kerning but no size.
  if (!p.fnt.empty()) {
    label = engine::Label::createWithBMFont(p.fnt, p.text, engine::TextHAlignment::LEFT, 0,
                                            p.kerning.value_or(0));
  } else if (!p.ttf.empty()) {
    label = engine::Label::createWithTTF(p.text, p.ttf, size);
  } else {
    label = engine::Label::createWithSystemFont(p.text, kSystemFont, size);
  }
  label->setPosition(p.pos);
  label->setColor(p.color);
  label->setAnchorPoint(p.anchor);
  // Without a callback, needSwallow, clickable and touchSize have no effect.
  if (p.beganCallback || p.endCallback) {
    auto touch = VXTouch::attach(*label, p.needSwallow);
    touch->setClickable(p.clickable);
    touch->setTouchBeganCallback(p.beganCallback);
    touch->setTouchEndedCallback(p.endCallback);
    touch->setTouchSize(p.touchSize);
    const engine::Label* key = label.get();
    labelTouches()[key] = touch;
    label->setOnCleanupCallback([key] { labelTouches().erase(key); });
  }
  return label;
}

std::shared_ptr<VXTouch> VXLabel::touchOf(const engine::Label& label) {
  // lock gives null once the behaviour is gone, the same answer as for a label that was not
  // entered.
  auto it = labelTouches().find(&label);
  return it == labelTouches().end() ? nullptr : it->second.lock();
}
