// The activity screens in the module registry: the four hubs under their module paths (the
// main city's menu and head bar open them with index 1 as the tab). Tab pages register in the
// registration functions of their own features (ActivityTab.h).
#pragma once

class ModuleLoader;

void registerActivityScreens(ModuleLoader& loader);
