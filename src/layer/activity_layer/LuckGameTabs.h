// The tab pages of the slot machines, the lucky draw and the online card flip in the module
// registry, under the paths the hubs' rows name.
#pragma once

class ModuleLoader;

void registerLuckGameTabs(ModuleLoader& loader);
