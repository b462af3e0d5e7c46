#include "src/init/AppInit.h"

#include <chrono>
#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "src/config/Config.h"
#include "src/data/GameData.h"
#include "src/framework/Functions.h"
#include "src/init/GameConstants.h"
#include "src/init/GlobalValues.h"
#include "src/init/ModuleList.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/network/socket/MsgCenter.h"
#include "src/plugin/Bridge.h"

namespace {

// The shared modules, set up once and in this order: a module may rely only on those before
// it. They run before the tables are loaded, so none reads a table here. Constants (event
// names, enumerations, UI texts) need no set-up; features that bring a shared module with state
// add its set-up here, in its place.
void setUpSharedModules() {
  vx::config().applySettings();   // server settings
  MsgCenter::record();            // socket messaging; its session opens after the login
  CampDatas::linkPlayerRecord();  // the camp figures the player record hands over
  ChatRoomLayer::install();       // the chat panel the chat buttons open
  GuideMarg::linkPlayerRecord();  // the tutorial's stage trigger and login resume
  MainCitylayer::linkTutorialHome();                     // the tutorial's way back to the city
  ModuleList::registerAll(ModuleLoader::getInstance());  // what requires may find by path
}

void readSizes(const engine::Size& frame) {
  // Screens are laid out in the design area whatever the frame; the View holds it for the
  // renderer and the window, and the screen globals read it back from there.
  auto& view = engine::View::getInstance();
  view.setDesignSize(kDesignSize);
  view.setFrameSize(frame);
  winSize = view.getDesignSize();
  winWidth = winSize.width;
  winHeight = winSize.height;
  frameSize = frame;
  frameWidth = frameSize.width;
  frameHeight = frameSize.height;
}

// Draws the loading tip among the rows of logintips; 0 (and a printed note) when none loaded.
std::string chooseLoadingTip() {
  auto tips = gameData().getDataFromCSV("logintips");
  if (!tips.is_array() || tips.empty()) {
    EsotericaIndex = 0;
    std::printf("loading tip: logintips is empty\n");
    return "";
  }
  EsotericaIndex = static_cast<int>(framework::randomInt(1, static_cast<int>(tips.size())));
  std::string tip = engine::json::getString(tips[EsotericaIndex - 1], "tips");
  std::printf("loading tip %d: %s\n", EsotericaIndex, tip.c_str());
  return tip;
}

}  // namespace

AppInit::Summary AppInit::run(const Options& options) {
  // The JSON writer (src/utils/JsonWriter) writes excessively sparse lists as objects by
  // itself; there is nothing to configure before the modules. Nothing may read a table until
  // they are loaded below: a read before then is reported.
  gameData().awaitLoad();
  setUpSharedModules();

  readSizes(options.frameSize);
  ArenaGuideOSTime = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  framework::newrandomseed();

  if (options.staticDataDir.empty()) {
    gameData().firstInit();
  } else {
    gameData().firstInit(options.staticDataDir);
  }
  Summary summary;
  summary.tablesLoaded = gameData().loadedFileCount();
  GuideMarg::readSteps();  // the tutorial's rows and the groups that stages and levels start
  std::printf("gameData: %zu tables loaded\n", summary.tablesLoaded);

  summary.tip = chooseLoadingTip();
  summary.tipIndex = EsotericaIndex;

  PAYURL_RELEASE = vx::config().payRelease.url();
  PAYURL_DEBUG = vx::config().payDebug.url();
  GAME_PAY_URL = payUrlForModel(GAME_MODEL_TYPE);

  // The payment and native plug-ins: channel codes, the bridge class, the device data.
  plugin::loadPlugins();
  return summary;
}
