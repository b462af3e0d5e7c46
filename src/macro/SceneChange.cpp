/*
 * Clears the old screens, connection and player data before the login screen is built, so that the
 * new layer is created only after those resets have run.
 */
#include "src/macro/SceneChange.h"

#include "src/manager/LayerManager.h"
#include "src/manager/PlayerStores.h"
#include "src/network/socket/MsgCenter.h"

namespace vx {

engine::Scene* replaceToLoginScene(const LoginParams& relogin) {
  LayerManager::reset();
  MsgCenter::record().reset();
  PlayerStores::resetAll();

  auto scene = engine::Scene::create();
  auto container = engine::Node::create();
  container->setName(kLoginContainerName);
  container->addChild(LoginLayer::create(relogin));
  scene->addChild(container);
  LoginLayer::presentScene(scene);
  return scene.get();
}

}  // namespace vx
