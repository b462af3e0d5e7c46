// Start-up: runs once per process before the first screen. Sets up the shared modules in
// their fixed order, then the process-wide values, the random seed, the table store and the
// loading tip, and selects the payment server by the build type.
#pragma once

#include <cstddef>
#include <string>

class AppInit {
 public:
  struct Summary {
    std::size_t tablesLoaded = 0;  // table files that parsed
    int tipIndex = 0;              // EsotericaIndex
    std::string tip;               // the tip's text
  };

  // The start-up of the client, with the tables of the resource root (or `staticDataDir`).
  // Prints how many tables loaded and the chosen tip.
  static Summary run(const std::string& staticDataDir = "");
};
