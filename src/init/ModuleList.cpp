#include "src/init/ModuleList.h"

#include "src/layer/guide_layer/GuideSelectHeroLayer.h"

void ModuleList::registerAll(ModuleLoader& loader) {
  // The screens found by path add their lines here.
  loader.registerModule(GuideSelectHeroLayer::kModulePath,
                        [] { return std::make_shared<GuideSelectHeroLayer::Module>(); });
}
