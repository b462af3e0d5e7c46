// The activity screens in the module registry: the four hubs under their module paths (the
// main city's menu and head bar open them with index 1 as the tab) and the daily-welfare tabs
// of this folder. Tab pages of other features register in their own registration functions
// (ActivityTab.h).
#pragma once

class ModuleLoader;

void registerActivityScreens(ModuleLoader& loader);
