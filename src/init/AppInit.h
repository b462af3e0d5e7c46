// Start-up: runs once per process before the first screen. Sets up the shared modules in
// their fixed order, then the process-wide values, the random seed, the table store and the
// loading tip, and selects the payment server by the build type.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Geometry.h"
#include "src/init/GlobalValues.h"

class AppInit {
 public:
  struct Summary {
    std::size_t tablesLoaded = 0;  // table files that parsed
    int tipIndex = 0;              // EsotericaIndex
    std::string tip;               // the tip's text
  };

  struct Options {
    std::string staticDataDir;             // empty: <resource root>/staticdata
    engine::Size frameSize = kDesignSize;  // the device frame in pixels
  };

  // The start-up of the client. Prints how many tables loaded and the chosen tip.
  static Summary run(const Options& options);
  static Summary run() { return run(Options{}); }
};
