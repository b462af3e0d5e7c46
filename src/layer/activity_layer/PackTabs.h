// The tab pages of continuous recharge, the VIP salary and the privilege packs (recharge hub)
// and of the rank race's standings and help gift packs, in the module registry.
#pragma once

class ModuleLoader;

void registerPackTabs(ModuleLoader& loader);
