// The limited-time hero screens' entries in the module registry, under their module paths.
#pragma once

class ModuleLoader;

void registerTimeHeroScreens(ModuleLoader& loader);
