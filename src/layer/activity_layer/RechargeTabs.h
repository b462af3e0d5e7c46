// The recharge reward tabs in the module registry: first recharge, cumulative recharge and
// single recharge of the recharge hub, and the red packets of the New-Year hub.
#pragma once

class ModuleLoader;

void registerRechargeTabs(ModuleLoader& loader);
