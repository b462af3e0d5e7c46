#include "src/gui/vx/VXDialog.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/resource/Resource.h"

std::shared_ptr<VXDialog> VXDialog::create(std::uint8_t opacity) {
  std::shared_ptr<VXDialog> dialog(new VXDialog());
  dialog->init(opacity);
  dialog->_plain = true;
  return dialog;
}

void VXDialog::init(std::uint8_t opacity) {
  const engine::Size size = vx::resource.visibleSize();
  setContentSize(size);
  _shade = engine::LayerColor::create({0, 0, 0, 255}, size.width, size.height);
  addChild(_shade, -1);
  setOpacity(opacity);
  _touch = VXTouch::attach(*this, true);
}

void VXDialog::setColor(engine::Color3B c) {
  Node::setColor(c);
  _shade->setColor(c);
}

void VXDialog::setOpacity(std::uint8_t o) {
  Node::setOpacity(o);
  _shade->setOpacity(o);
}

void VXDialog::setBackKeyAsTap() {
  setBackKeyHandler([this] {
    if (auto tap = getTouchEndedCallback()) {
      engine::Touch touch;
      tap(touch);
    }
  });
}

bool VXDialog::onBackKey() {
  if (_backKey) {
    auto keep = shared_from_this();  // the handler may close the dialog
    auto handler = _backKey;
    handler();
    return true;
  }
  if (!_touch->isSwallowTouches()) return false;
  if (!_plain) return true;
  // A plain dialog straight on the scene or the overlay (a wait cover, a mask over a running
  // draw) belongs to no screen: it keeps the key from the screens under it.
  engine::Node* parent = getParent();
  auto* director = engine::Director::instanceIfAny();
  return dynamic_cast<engine::Scene*>(parent) ||
         (director && parent && parent == director->getNotificationNode());
}
