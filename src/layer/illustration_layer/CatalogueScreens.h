// The module registrations of the hero catalogue, its hero page, the evolution showcase and the
// recommended line-ups.
#pragma once

class ModuleLoader;

void registerCatalogueScreens(ModuleLoader& loader);
