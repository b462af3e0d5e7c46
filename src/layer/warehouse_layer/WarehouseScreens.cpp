/*
 * Registers a factory that ignores its screen arguments and builds a new warehouse page per call.
 */
#include "src/layer/warehouse_layer/WarehouseScreens.h"

#include "src/layer/warehouse_layer/WarehouseLayer.h"
#include "src/macro/ScreenModule.h"

void registerWarehouseScreens(ModuleLoader& loader) {
  ScreenModule::add(loader, WarehouseLayer::kModulePath,
                    [](const ScreenArgs&) { return WarehouseLayer::create(); });
}
