// The recruitment screens' entries in the module registry, under their module paths.
#pragma once

class ModuleLoader;

void registerExchangeScreens(ModuleLoader& loader);
