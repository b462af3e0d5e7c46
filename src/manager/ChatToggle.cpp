/*
 * Opens a chat panel on a parent node or sends the open one out; the child named kChatRoomName is
 * what tells the two cases apart. Opening adds a modal layer, a shade and the panel, and the
 * factory receives the first two to make the third.
 */
#include "src/manager/ChatToggle.h"

#include <cstdio>

#include "engine/ui/LayerColor.h"
#include "src/EventName.h"
#include "src/gui/vx/VXDialog.h"
#include "src/manager/ChatPanel.h"
#include "src/vx/EventBus.h"

namespace vx {

namespace {

ChatPanel* openPanel(engine::Node* parent) {
  return dynamic_cast<ChatPanel*>(parent->getChildByName(kChatRoomName));
}

}  // namespace

void showChatroom(engine::Node* parent, engine::Node* chatButton,
                  const engine::json::Value& origin) {
  if (!parent) return;
  if (auto* panel = openPanel(parent)) return panel->showPanel("exit");
  const auto& factory = ChatPanel::factory();
  if (!factory) {
    std::printf("showChatroom: no chat panel available\n");
    return;
  }
  int buttonZ = chatButton ? chatButton->getLocalZOrder() : 0;

  auto modal = VXDialog::create(0);
  engine::Node* host = parent;
  // A tap beside the panel, and the back key, slide it out once it has slid in.
  modal->setTouchEndedCallback([host](engine::Touch&) {
    // Looked up at the tap and not captured, so a panel that is already gone is simply not found.
    auto* panel = openPanel(host);
    if (panel && panel->isSlideDone()) panel->showPanel("exit");
  });
  modal->setBackKeyAsTap();
  parent->addChild(modal, 1);
  auto size = parent->getContentSize();
  auto shade = engine::LayerColor::create({0, 0, 0, kChatShadeOpacity}, size.width, size.height);
  auto panel = factory(chatButton, shade, modal);
  if (!panel) {
    // Only the modal layer is on the parent so far; the shade is added after the factory has
    // succeeded.
    modal->removeFromParent();
    return;
  }
  parent->addChild(shade);
  parent->addChild(panel, buttonZ + 2, std::string(kChatRoomName));
  panel->setTheFrom(origin);
  dispatchEvent(EVENT_NAME_CHANGE_CHAT_REDDOT, engine::json::Value{{"visible", false}});
  // The button rises above its old place but stays under the panel: from z 5 it goes to 6, with
  // the panel at 7.
  if (chatButton) chatButton->setLocalZOrder(buttonZ + 1);
}

}  // namespace vx
