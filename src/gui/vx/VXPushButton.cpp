/*
 * Builds a button from up to three state nodes and a caption, all centred children, and shows the
 * state node that fits its flags. init creates the parts, then hooks into the touch behaviour,
 * whose press and release drive the scale and the look and whose click plays the sound. A change
 * of the enabled, selected or pressed flag or of a state node ends in refreshLook, the one place
 * here that sets visibility.
 */
#include "src/gui/vx/VXPushButton.h"

#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXLabel.h"
#include "src/macro/Shaders.h"
#include "src/manager/MusicManager.h"

namespace {

// A state's node: the given one, else a sprite of the file; nothing when neither can be had.
std::shared_ptr<engine::Node> stateNode(const std::shared_ptr<engine::Node>& node,
                                        std::string_view file) {
  if (node) return node;
  // No file means the state has no node; place and refreshLook skip a null one.
  if (file.empty()) return nullptr;
  return engine::Sprite::create(file);  // the texture cache reports a missing image once
}

}  // namespace

std::shared_ptr<VXPushButton> VXPushButton::createWithParams(const vx::ButtonParams& params) {
  std::shared_ptr<VXPushButton> button(new VXPushButton());
  button->init(params);
  return button;
}

std::shared_ptr<VXPushButton> VXPushButton::create(std::shared_ptr<engine::Node> normalNode) {
  return createWithParams({.normalNode = std::move(normalNode)});
}

std::shared_ptr<VXPushButton> VXPushButton::createWithFile(std::string_view normalFile,
                                                           std::string_view selectedFile,
                                                           std::string_view musicFile,
                                                           VXTouch::Callback endCallback) {
  vx::ButtonParams p{.normalFile = std::string(normalFile),
                     .selectedFile = std::string(selectedFile),
                     .endCallback = std::move(endCallback)};
  // An empty path stays unset so that init falls back on the default click; a set but empty one
  // would be kept as it is.
  if (!musicFile.empty()) p.musicFile = std::string(musicFile);
  return createWithParams(p);
}

void VXPushButton::init(const vx::ButtonParams& p) {
  _normal = stateNode(p.normalNode, p.normalFile);
  _selectedNode = stateNode(p.selectedNode, p.selectedFile);
  _disabled = stateNode(p.disableNode, p.disableFile);
  // The size must be set before place, which centres on it: a normal node of 100 by 40 puts the
  // parts at (50, 20).
  if (_normal) setContentSize(_normal->getContentSize());
  place(_normal, 0);
  place(_selectedNode, 0);
  place(_disabled, 0);

  // A ready caption wins, and the text, font and colour fields are then ignored.
  if (p.label) {
    _label = p.label;
  } else if (!p.text.empty()) {
    _label =
        VXLabel::createWithParams({.text = p.text,
                                   .fontSize = p.fontSize.value_or(kDefaultFontSize),
                                   .ttf = p.ttf,
                                   .fnt = p.fnt,
                                   .color = p.fontColor.value_or(engine::Color3B{255, 255, 255})});
  }
  place(_label, 1);

  _musicFile = p.musicFile.value_or(std::string(kDefaultClickSound));
  _touchScale = p.touchScale;
  setAnchorPoint(p.anchor);
  // pos wins over x and y when both are given.
  setPosition(p.pos.value_or(engine::Vec2{p.x, p.y}));

  _touch = VXTouch::attach(*this, p.needSwallow);
  _touch->setClickable(p.clickable);
  _touch->setTouchSize(p.touchSize);
  _touch->setCancelOnMove(p.needEnableWhenMoving);
  _touch->setCompleteOutside(p.needEnableWhenOut);
  _touch->setTouchBeganCallback(p.beganCallback);
  _touch->setTouchEndedCallback(p.endCallback);
  _touch->setTouchMovedCallback(p.moveCallback);
  // The scale is read at each press, so a button scaled by its screen returns to that scale: at
  // 1.5 with a touchScale of 0.9 it shows at 1.35 and goes back to 1.5. VXTouch does not call
  // released a second time when a drag has already cancelled the press.
  _touch->setHooks({.pressed =
                        [this] {
                          _pressed = true;
                          _baseScaleX = getScaleX();
                          _baseScaleY = getScaleY();
                          setScale(_baseScaleX * _touchScale, _baseScaleY * _touchScale);
                          refreshLook();
                        },
                    .released =
                        [this] {
                          _pressed = false;
                          setScale(_baseScaleX, _baseScaleY);
                          refreshLook();
                        },
                    .clicked = [this] { musicManager().playEffect(_musicFile); },
                    .accepts = [this] { return _enabled; }});
  _enabled = p.enable;
  refreshLook();
}

void VXPushButton::place(const std::shared_ptr<engine::Node>& node, int z) {
  if (!node) return;
  const engine::Size s = getContentSize();
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(s.width / 2, s.height / 2);
  addChild(node, z);
}

void VXPushButton::replaceState(std::shared_ptr<engine::Node>& slot,
                                std::shared_ptr<engine::Node> node) {
  // The old node must leave the tree before the slot lets go of it, or it would stay a child
  // beside the new one.
  if (slot) slot->removeFromParent();
  slot = std::move(node);
  // A new normal node resizes the button, so the caption is centred again; a null one keeps the
  // old size.
  if (slot == _normal && _normal) {
    setContentSize(_normal->getContentSize());
    if (_label) _label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  }
  place(slot, 0);
  // The new node takes its visibility from the current flags, so a selected node given to an idle
  // button stays hidden until it is needed.
  refreshLook();
}

void VXPushButton::setStateNormal(std::shared_ptr<engine::Node> node) {
  replaceState(_normal, std::move(node));
}
void VXPushButton::setStateNormal(std::string_view file) {
  setStateNormal(stateNode(nullptr, file));
}
void VXPushButton::setStateSelected(std::shared_ptr<engine::Node> node) {
  replaceState(_selectedNode, std::move(node));
}
void VXPushButton::setStateSelected(std::string_view file) {
  setStateSelected(stateNode(nullptr, file));
}

void VXPushButton::setEnable(bool on) {
  _enabled = on;
  refreshLook();
}

void VXPushButton::setSelected(bool on) {
  _selected = on;
  refreshLook();
}

// Disabled wins over the other flags, and a pressed or selected button without a selected node
// stays on the normal look.
VXPushButton::Look VXPushButton::currentLook() const {
  if (!_enabled) return Look::Disabled;
  if ((_pressed || _selected) && _selectedNode) return Look::Selected;
  return Look::Normal;
}

void VXPushButton::refreshLook() {
  const Look look = currentLook();
  if (_normal) {
    // Without a disabled node the normal look greys.
    const bool greyNormal = look == Look::Disabled && !_disabled;
    _normal->setVisible(look == Look::Normal || greyNormal);
    // Called with false as well, so that the grey goes when the button is enabled again.
    vx::setGray(*_normal, greyNormal);
  }
  if (_selectedNode) _selectedNode->setVisible(look == Look::Selected);
  if (_disabled) _disabled->setVisible(look == Look::Disabled);
}

// Null when there is no caption, or when the given caption is another kind of node.
engine::Label* VXPushButton::captionLabel() const {
  return dynamic_cast<engine::Label*>(_label.get());
}

void VXPushButton::setText(std::string_view text) {
  if (auto* l = captionLabel()) {
    l->setString(text);
    return;
  }
  if (_label) return;  // a caption node that is no label keeps its look
  // A button made without a caption gets one here at size 18, whatever fontSize its record held.
  _label = VXLabel::create(text, kDefaultFontSize);
  place(_label, 1);
}

void VXPushButton::setLabelColor(engine::Color3B c) {
  if (_label) _label->setColor(c);
}

void VXPushButton::setLabelSize(float size) {
  // Unlike the colour, the size reaches only a caption that is an engine::Label.
  if (auto* l = captionLabel()) l->setFontSize(size);
}

// Declines the key unless the button is enabled, clickable and has a release callback. It runs
// that callback alone and not the touch hooks, so there is no press scale and no click sound.
bool VXPushButton::onBackKey() {
  if (!_closesOnBackKey || !_enabled || !isClickable()) return false;
  const auto& callback = getTouchEndedCallback();
  if (!callback) return false;
  auto keep = shared_from_this();  // the close may remove the button
  // A copy, as the callback may replace the stored one while it runs.
  auto run = callback;
  engine::Touch touch;
  run(touch);
  return true;
}
