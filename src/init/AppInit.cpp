#include "src/init/AppInit.h"

#include <chrono>
#include <cstdio>

#include "src/config/Config.h"
#include "src/data/GameData.h"
#include "src/framework/Functions.h"
#include "src/init/GameConstants.h"
#include "src/init/GlobalValues.h"
#include "src/init/ModuleList.h"

AppInit::Summary AppInit::run(const Options& options) {
  // The JSON writer (src/utils/JsonWriter) writes excessively sparse lists as objects by
  // itself; nothing to configure.

  // Shared modules, in their fixed order.
  vx::config().applySettings();
  ModuleList::registerAll(ModuleLoader::getInstance());

  // Screens are laid out in the design area whatever the frame.
  winSize = kDesignSize;
  winWidth = winSize.width;
  winHeight = winSize.height;
  frameSize = options.frameSize;
  frameWidth = frameSize.width;
  frameHeight = frameSize.height;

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
  std::printf("gameData: %zu tables loaded\n", summary.tablesLoaded);

  auto tips = gameData().getDataFromCSV("logintips");
  if (tips.is_array() && !tips.empty()) {
    EsotericaIndex = static_cast<int>(framework::randomInt(1, static_cast<int>(tips.size())));
    summary.tip = engine::json::getString(tips[EsotericaIndex - 1], "tips");
    std::printf("loading tip %d: %s\n", EsotericaIndex, summary.tip.c_str());
  } else {
    EsotericaIndex = 0;
    std::printf("loading tip: logintips is empty\n");
  }
  summary.tipIndex = EsotericaIndex;

  PAYURL_RELEASE = vx::config().payRelease.url();
  PAYURL_DEBUG = vx::config().payDebug.url();
  GAME_PAY_URL = payUrlForModel(GAME_MODEL_TYPE);
  return summary;
}
