/*
 * Checks how the chat panel opens and closes: by a tap on its entry button, by a tap on the modal
 * layer behind it, or by a direct call. A fake panel comes in through the panel factory, so
 * requests to it are recorded and an exit takes it out of the scene at once, with no animation to
 * wait for. The fixture also collects the events that change the chat red dot. The factory has to
 * be set before anything opens a panel, and TearDown clears it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayerColor.h"
#include "src/EventName.h"
#include "src/gui/vx/VXDialog.h"
#include "src/manager/ChatPanel.h"
#include "src/manager/ChatToggle.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "tests/support/EngineTest.h"

namespace {

// A panel that records what it was asked and slides out at once.
class FakePanel : public ChatPanel {
 public:
  std::vector<std::string> asked;
  engine::json::Value from;
  bool slideDone = false;
  std::shared_ptr<engine::LayerColor> shade;
  std::shared_ptr<VXDialog> modal;

  void showPanel(std::string_view how) override {
    asked.emplace_back(how);
    if (how != "exit") return;
    // The fixture holds just a weak_ptr, so leaving the parent may drop the last owner while this
    // method still runs. The local copy keeps the panel alive until the return.
    auto keep = shared_from_this();
    if (shade) shade->removeFromParent();
    if (modal) modal->removeFromParent();
    removeFromParent();
  }
  bool isSlideDone() const override { return slideDone; }
  void setTheFrom(const engine::json::Value& origin) override { from = origin; }
};

class ChatToggleTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ChatPanel::setFactory([this](engine::Node*, std::shared_ptr<engine::LayerColor> shade,
                                 std::shared_ptr<VXDialog> modal) {
      auto p = std::make_shared<FakePanel>();
      p->shade = shade;
      p->modal = modal;
      panel = p;
      return p;
    });
    vx::addEventListener(
        {.name = EVENT_NAME_CHANGE_CHAT_REDDOT,
         .callback = [this](engine::EventCustom& e) { reddots.push_back(e.data()); }});
  }
  void TearDown() override {
    // The factory's lambda captures this fixture, so it must not outlive the test.
    ChatPanel::setFactory(nullptr);
    EngineTest::TearDown();
  }

  // Held weakly so that the fixture doesn't keep a closed panel alive, and so that expired() can
  // tell that no panel was made.
  std::weak_ptr<FakePanel> panel;
  std::vector<engine::json::Value> reddots;
};

TEST_F(ChatToggleTest, ChatEntryOpensThePanelAndASecondTapSlidesItOut) {
  LayerManager::addChatRoom({.sType = "multiplyCopy"});
  auto* entry = findByName(LayerManager::chatRoomEntryName("multiplyCopy"));
  ASSERT_NE(entry, nullptr);
  // Read before the tap, because opening the panel raises the entry by one. From z-order 0, the
  // entry would go to 1 and the panel to 2.
  int entryZ = entry->getLocalZOrder();

  tap(*entry);
  auto open = panel.lock();
  ASSERT_TRUE(open);
  EXPECT_EQ(open->getParent(), &scene());
  EXPECT_EQ(open->getName(), vx::kChatRoomName);
  EXPECT_EQ(open->getLocalZOrder(), entryZ + 2);
  EXPECT_EQ(entry->getLocalZOrder(), entryZ + 1);
  EXPECT_EQ(open->from, "multiplyCopy");
  ASSERT_EQ(reddots.size(), 1u);
  EXPECT_EQ(reddots[0], (engine::json::Value{{"visible", false}}));

  tap(*entry);
  // The local shared_ptr still owns the panel here, so its record can be read after it has left
  // the scene.
  EXPECT_EQ(open->asked, std::vector<std::string>{"exit"});
  EXPECT_EQ(findByName(vx::kChatRoomName), nullptr);

  LayerManager::removeChatRoom("multiplyCopy");
  EXPECT_EQ(findByName(LayerManager::chatRoomEntryName("multiplyCopy")), nullptr);
}

TEST_F(ChatToggleTest, DimmedAreaClosesThePanelOnlyAfterItsSlideIn) {
  auto parent = addNode("menu");
  parent->setContentSize({1136, 640});
  vx::showChatroom(parent.get(), nullptr);
  auto open = panel.lock();
  ASSERT_TRUE(open);
  ASSERT_TRUE(open->modal);
  // slideDone is still false, so this tap must not reach the panel as a request to exit.
  tap(*open->modal);
  EXPECT_TRUE(open->asked.empty());
  open->slideDone = true;
  tap(*open->modal);
  EXPECT_EQ(open->asked, std::vector<std::string>{"exit"});
}

TEST_F(ChatToggleTest, NothingOpensWithoutAParentOrForAnUnknownFunction) {
  vx::showChatroom(nullptr, nullptr);
  EXPECT_TRUE(panel.expired());
  LayerManager::addChatRoom({.sType = "../world"});
  EXPECT_EQ(findByName(LayerManager::chatRoomEntryName("../world")), nullptr);
}

}  // namespace
