// The registration list of every module the game may find by path (requires): screens named
// by data, such as the activity hub's tabs. Each feature adds its modules here.
#pragma once

#include "src/framework/ModuleLoader.h"

class ModuleList {
 public:
  static void registerAll(ModuleLoader& loader);
};
