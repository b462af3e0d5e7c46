#include "src/init/ModuleList.h"

void ModuleList::registerAll(ModuleLoader& loader) {
  // No module is found by path yet; the screens that are add their lines here.
  (void)loader;
}
