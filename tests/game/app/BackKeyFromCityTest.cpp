// The back key on what a player opens over the returning player's city: the topmost pop-up or
// dialog closes first (as its close or cancel does), a modal that must not close keeps the
// key, and what lies under it stays: the city, with no exit dialog asked for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/event/EventListenerKeyboard.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/manager/ChatPanel.h"
#include "src/manager/ChatToggle.h"
#include "src/manager/LayerManager.h"
#include "src/network/socket/MsgCenter.h"
#include "tests/game/app/ReturningPlayerFixture.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/TouchDriver.h"

namespace {

class BackKeyFromCity : public vxtest::ReturningPlayerCity {
 protected:
  engine::Node* chatPanel() { return vxtest::findByName(hud(), vx::kChatRoomName); }
};

TEST_F(BackKeyFromCity, ClosesTheTopmostPopUpFirstAndKeepsWhatLiesUnder) {
  struct BackKeyCase {
    const char* what;
    // Opens it as the player does; the node the back key is to close (or keep).
    std::function<engine::Node*()> open;
    bool closes;
  };
  const BackKeyCase cases[] = {
      {"the exit dialog the back key asks for",
       [this] {
         events().keyReleased(engine::KeyCode::Back);
         return vxtest::findByName(city(), MainCitylayer::kLogoutDialogName);
       },
       true},
      {"the chat panel",
       [this]() -> engine::Node* {
         tap(*hud()->getButton("chat_button"));
         until([&] {
           auto* panel = dynamic_cast<ChatPanel*>(chatPanel());
           return panel && panel->isSlideDone();
         });
         return chatPanel();
       },
       true},
      {"the cover while the session waits for the server",
       [this] {
         MsgCenter::getInstance().showOrHideWaitting(true, true);
         stepFrames(1);
         return vxtest::findByName(&scene(), "socketWait");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Node* opened = c.open();
    ASSERT_NE(opened, nullptr);
    std::weak_ptr<engine::Node> weak = opened->shared_from_this();
    events().keyReleased(engine::KeyCode::Back);
    until([&] { return weak.expired() || !opened->isVisible(); });
    stepSeconds(0.5);
    const bool shown = !weak.expired() && opened->getParent() && opened->isVisible();
    EXPECT_EQ(shown, !c.closes);
    EXPECT_EQ(vxtest::findByName(city(), MainCitylayer::kLogoutDialogName), nullptr)
        << "no exit dialog under it";
    ASSERT_NE(city(), nullptr);
    EXPECT_EQ(LayerManager::topModuleLayouts().size(), 1u) << "still on the city";
    // The next case starts on the bare city.
    if (auto live = weak.lock()) live->removeFromParent();
    if (auto* exit = vxtest::findByName(city(), MainCitylayer::kLogoutDialogName)) {
      exit->removeFromParent();
    }
    MsgCenter::getInstance().showOrHideWaitting(false);
    stepSeconds(0.2);
  }
}

}  // namespace
