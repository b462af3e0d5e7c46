// The module registrations of the hero screens: the owned-hero list and the hero details
// screen, one line in the registration list.
#pragma once

class ModuleLoader;

void registerHeroScreens(ModuleLoader& loader);
