// The screens the main city's head-up display opens that live beside it: the settings pop-up
// and the currency tip. One registration function for the module list.
#pragma once

class ModuleLoader;

void registerHudScreens(ModuleLoader& loader);
