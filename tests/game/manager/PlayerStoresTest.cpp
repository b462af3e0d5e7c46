// The owner of the logged-in player's state: a logout and a login as another player leave
// nothing of the first in any store.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/data/GameUser.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/SceneChange.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PlayerStores.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/socket/MsgCenter.h"
#include "tests/game/network/NetworkTestBase.h"

namespace {

using engine::json::Value;

constexpr const char* kStoresLoginPath = "/game/newLogin";

// Logs in against the local test server, so that the stores are filled and emptied by the same
// path as in play.
class PlayerStoresTest : public vxtest::NetworkTest {
 protected:
  void loginAs(const std::string& record) {
    // Set again for each login, so the next account gets its own record from the same path.
    server.answer(kStoresLoginPath, {.body = record});
    auto* login = LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "tok"});
    login->login();
    // The reply comes later, so frames are stepped until the main city is the base. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(
        stepUntil([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));
  }
};

TEST_F(PlayerStoresTest, EveryStoreIsListedOnce) {
  std::set<std::string_view> names;
  for (const auto& store : PlayerStores::all()) {
    // The set refuses a name it already holds, so a store listed twice fails here with its name in
    // the message.
    EXPECT_TRUE(names.insert(store.name).second) << store.name;
    EXPECT_NE(store.reset, nullptr) << store.name;
  }
  // These names must be present, but further stores may be listed too.
  for (auto name : {"gameUser", "ChatDatas", "FriendPublic", "CampDatas", "MultiCopyDatas",
                    "UserDataMgr", "RedPointManage", "FUNCTION_INFO_DATA", "LocalStore"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
}

TEST_F(PlayerStoresTest, AnotherAccountAfterLogoutFindsNothingOfTheFirst) {
  loginAs(R"({"result":0,"id":1001,"name":"甲","uuid":"u-1","level":30,"gold":500})");
  // The first account's state in every kind of store.
  gameUser().setGuildPoint(77);
  // Neither this value nor the guild point above comes from the login record, so a new record
  // alone wouldn't overwrite them.
  gameUser().setHonor(900);
  ChatDatas::getInstance().insertMsg(16, false, {{"chatType", 16}, {"content", "甲的话"}});
  FriendPublic::getInstance().setFriendData(Value::array({{{"charId", 5}}}));
  CampDatas::getInstance().setSelfAllForce(1234);
  UserDataMgr::getInstance().updateCityBuild({{"buildId", 3}, {"level", 9}});
  (void)vx::functionInfoData();

  vx::replaceToLoginScene();
  // The second login waits for a main city as base. If the first one were still there, that wait
  // would end at once and the checks would run too early.
  EXPECT_EQ(LayerManager::getBaseLayer(), nullptr);
  EXPECT_NE(findByName(LoginLayer::kName), nullptr);

  loginAs(R"({"result":0,"id":2002,"name":"乙","uuid":"u-2","level":3})");
  EXPECT_EQ(gameUser().getUserId(), 2002);
  // The first account had 500 gold. A field the new record leaves out must fall back to 0 and not
  // keep the old number.
  EXPECT_EQ(gameUser().getGold(), 0) << "the second record names no gold";
  // The test doesn't fix what a fresh store returns here, just that it isn't the first player's
  // 77. Honor is checked in the same way.
  EXPECT_NE(gameUser().getGuildPoint(), Value(77));
  EXPECT_NE(gameUser().getHonor(), Value(900));
  EXPECT_TRUE(ChatDatas::getInstance().getMsgsByType(16).empty());
  EXPECT_FALSE(FriendPublic::getInstance().getFriendData().has_value());
  EXPECT_TRUE(CampDatas::getInstance().getSelfAllForce().is_null());
  EXPECT_FALSE(UserDataMgr::getInstance().getBuildData(3).has_value());
}

TEST_F(PlayerStoresTest, ReturnToLoginLeavesOnlyTheLoginScreen) {
  LayerManager::pushModule(nullptr, true);
  // The stack gets a base, a covering page, a layout that hides nothing and a second module, so
  // the return to login has each of these to clear.
  LayerManager::addLayout(engine::Node::create());
  LayerManager::addLayout(engine::Node::create(), {.noHide = true});
  LayerManager::pushModule(engine::Node::create());
  auto* scene = vx::replaceToLoginScene({.server = "http://127.0.0.1:1"});
  stepFrames(2);
  // The scene returned must be the one that is running after the change, not merely one that was
  // created.
  EXPECT_EQ(&this->scene(), scene);
  EXPECT_EQ(LayerManager::moduleCount(), 0u);
  EXPECT_FALSE(MsgCenter::record().didInit());
  auto* container = scene->getChildByName(vx::kLoginContainerName);
  ASSERT_NE(container, nullptr);
  // One container in the scene and one screen inside it: nothing from the earlier stack was
  // carried over.
  EXPECT_EQ(scene->getChildren().size(), 1u);
  ASSERT_EQ(container->getChildren().size(), 1u);
  EXPECT_EQ(container->getChildren()[0]->getName(), LoginLayer::kName);
}

}  // namespace
