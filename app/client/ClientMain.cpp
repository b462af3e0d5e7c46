#include "app/client/ClientMain.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/RenderLoop.h"
#include "src/init/AppInit.h"
#include "src/init/GlobalValues.h"
#include "src/layer/login_layer/LoginArgs.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/SceneChange.h"
#include "src/manager/LayerManager.h"
#include "src/plugin/Bridge.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
  g_stop = 1;
}

// The login screen on the running scene, or null.
engine::Node* findLoginScreen() {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  auto* container = scene->getChildByName(vx::kLoginContainerName);
  return container ? container->getChildByName(LoginLayer::kName) : nullptr;
}

}  // namespace

void vxapp::requestStop() { g_stop = 1; }

int vxapp::runClient(int argc, char** argv, const ClientHooks& hooks) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  // The way in: --server URL and --token TOKEN belong to the login screen.
  auto login = LoginArgs::take(args, error);
  auto options = login ? vxapp::parseOptions(args, error) : std::nullopt;
  if (!options) {
    std::fprintf(stderr,
                 "vxclient: %s\nusage: vxclient [--headless] [--frames N] [--res DIR] "
                 "[--screenshot FILE] [--server URL --token TOKEN | --token-stdin] "
                 "[--logout-after-login]\n",
                 error.c_str());
    return 2;
  }

  auto& files = engine::FileUtils::getInstance();
  if (!options->resRoot.empty() && !files.setResourceRoot(options->resRoot)) {
    std::fprintf(stderr, "vxclient: %s is no resource directory\n", options->resRoot.c_str());
    return 2;
  }
  std::printf("vxclient: resources from %s\n", files.getResourceRoot().c_str());
  // The desktop stands in for the phone's native side; its game exit ends the frames, and its
  // payment is reported to the game server.
  engine::NativeBridge::setBackend(std::make_unique<engine::DesktopNativeBackend>(
      [] { g_stop = 1; }, vxtech::reportDesktopPayment));
  AppInit::run();
  // The overlay drawn above every scene: the war-tip banners and the scrolling announcement
  // live on it, whatever screen runs.
  auto overlay = engine::Node::create();
  overlay->setContentSize(winSize);
  engine::Director::getInstance()->setNotificationNode(overlay);

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  // The first screens: the loading tip, then the login screen.
  LoginLayer::startClient(*login);
  if (hooks.afterStart) hooks.afterStart();
  engine::ScheduleHandle logoutWatch;
  if (options->logoutAfterLogin) {
    logoutWatch = engine::Director::getInstance()->getScheduler().scheduleGlobal(
        [&logoutWatch](float) {
          if (!dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer())) return;
          logoutWatch.stop();
          std::printf("vxclient: logging the account out\n");
          vx::LogoutSDK();
          if (findLoginScreen()) std::printf("vxclient: back on the login screen\n");
        },
        {.interval = 0});
  }
  if (!options->headless) engine::MixerAudioBackend::installIfDeviceExists();
  // A headless screenshot shows the first screen after a scripted login: the login screen gone
  // and the first screen of the game on the stack.
  auto afterLogin = [] { return !findLoginScreen() && LayerManager::getBaseLayer(); };
  int rc = engine::RenderLoop::run(
      {.headless = options->headless,
       .frames = static_cast<int>(options->frames.value_or(0)),
       .screenshot = options->screenshot,
       .paceToDisplay = hooks.paceToDisplay,
       .shouldStop = [] { return g_stop != 0; },
       .firstScreenReady = login->autoLogin() ? std::function<bool()>(afterLogin) : nullptr});

  if (hooks.beforeExit) hooks.beforeExit();
  engine::Director::reset();
  return rc;
}
