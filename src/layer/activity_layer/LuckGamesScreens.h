// The chance games in the module registry: the lucky wheel's and the wish page's tab pages, the
// stone-cutting page (vx::createStoneGambling) and the Nian beast page (the main city's menu).
#pragma once

class ModuleLoader;

void registerLuckGames(ModuleLoader& loader);
