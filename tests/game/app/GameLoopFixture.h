// The fixture of the game loop runs: the client's tables and screen modules as the start-up
// loads them, the loopback game server, and the lookups the runs walk the screens with.
#pragma once

#include "src/data/GameData.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/GlobalValues.h"
#include "src/init/ModuleList.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

class GameLoopFixture : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    GAME_API.clear();  // the login screen chooses it
    gameData().firstInit(staticDataDir());
    vx::resetUnlockCache();
    ModuleList::registerAll(ModuleLoader::getInstance());
  }
  void TearDown() override {
    NetworkTest::TearDown();
    GameData::reset();
    vx::resetUnlockCache();
  }

 public:
  // The screen on top of the screen stack, when it is a T.
  template <class T>
  static T* topLayout() {
    auto layouts = LayerManager::topModuleLayouts();
    return layouts.empty() ? nullptr : dynamic_cast<T*>(layouts.back());
  }

  // The first child of root that is a T.
  template <class T>
  static T* childOf(engine::Node* root) {
    if (!root) return nullptr;
    for (const auto& c : root->getChildren()) {
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
  }
};

}  // namespace vxtest
