/*
 * Assembles a full-screen pop-up from a backdrop, a fully transparent blocker under it and the
 * content given to it, then opens and closes it. Content is added and placed before show, which
 * animates popNode towards the position it finds it in. Hiding goes through one handler shared by
 * every pop-up when the options ask for it and one is set; otherwise the layer leaves its parent.
 */
#include "src/gui/VXPopLayer.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"
#include "src/resource/Resource.h"

namespace {
// A static inside a function is built on first use, so the handler can be set during start-up
// whatever the order of initialisation. The reference lets the setter assign to it.
std::function<void(engine::Node&)>& removeLayoutHandler() {
  static std::function<void(engine::Node&)> handler;
  return handler;
}
}  // namespace

void VXPopLayer::setRemoveLayoutHandler(std::function<void(engine::Node&)> handler) {
  removeLayoutHandler() = std::move(handler);
}

std::shared_ptr<VXPopLayer> VXPopLayer::create(PopLayerOptions options) {
  std::shared_ptr<VXPopLayer> layer(new VXPopLayer());
  layer->init(options);
  return layer;
}

void VXPopLayer::init(PopLayerOptions options) {
  _options = options;
  setContentSize(vx::resource.visibleSize());
  _layer = VXDialog::create(options.opacityValue);
  _layer->setClickable(false);
  _layer->setTouchEndedCallback([this](engine::Touch&) { hide(); });
  addChild(_layer, 0);
  // While the backdrop is not clickable the pop-up still blocks what lies under it.
  auto blocker = VXDialog::create(0);
  addChild(blocker, -1);
}

void VXPopLayer::addContent(std::shared_ptr<engine::Node> node) {
  if (!node) return;
  // The first node added becomes the animated one unless popNode was set before; later nodes
  // appear without animation.
  if (!popNode) popNode = node;
  // Taps on the panel itself stay on it and never reach the backdrop.
  VXTouch::attach(*node, true);
  _layer->addChild(node, 1);
}

void VXPopLayer::show(bool animated) {
  setVisible(true);
  if (!popNode || !animated) return;
  // The resting place has to be read before the node is moved to its start. With a 960 by 640
  // layer and no beginPos, the panel starts at (480, 320) with scale 0, then grows to 1 while it
  // moves to `place`, both within 0.15 seconds.
  const engine::Vec2 place = popNode->getPosition();
  const engine::Size s = getContentSize();
  popNode->setPosition(beginPos.value_or(engine::Vec2{s.width / 2, s.height / 2}));
  popNode->setScale(0);
  popNode->runAction(engine::Spawn::create(
      {engine::ActionEase::create(engine::EaseKind::Out, engine::ScaleTo::create(kPopTime, 1),
                                  kPopRate),
       engine::ActionEase::create(engine::EaseKind::Out, engine::MoveTo::create(kPopTime, place),
                                  kPopRate)}));
}

void VXPopLayer::hide() {
  // Removal may release the last owner, so the layer is held until this method returns.
  auto keep = shared_from_this();
  if (_options.isRemoveLayout && removeLayoutHandler())
    removeLayoutHandler()(*this);
  else
    removeFromParent();
}

engine::Node& VXPopLayer::addClosablePanel(engine::Size size) {
  const engine::Size screen = getContentSize();
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", size);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  panel->setName("popPanel");
  // The button lives inside this layer, so a strong pointer in its callback would form a cycle and
  // the layer would never be freed.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto close = vx::createBtnClose([weak] {
    if (auto self = weak.lock()) static_cast<VXPopLayer&>(*self).hide();
  });
  close->setPosition(size.width - 20, size.height - 20);
  panel->addChild(close, 2, "popClose");
  // The node tree owns the panel once it is added, so the returned reference is valid only while
  // the panel stays there.
  auto* raw = panel.get();
  addContent(panel);
  return *raw;
}
