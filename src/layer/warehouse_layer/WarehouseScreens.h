// The warehouse's entries in the module registry: the page under its module path.
#pragma once

class ModuleLoader;

void registerWarehouseScreens(ModuleLoader& loader);
