// The standalone task pages in the module registry: the seven-day carnival (the main city's
// seven-day button), the daily rebate page (built from its first activity's reply) and the
// login task page (a tab page by its record), and the jumps the carnival's go-to buttons take
// to the recharge screen, the stone-cutting page and the recruitment page.
#pragma once

class ModuleLoader;

void registerTaskPages(ModuleLoader& loader);
