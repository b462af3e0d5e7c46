/*
 * Gives the shared result layer a back callback that pops a module, so back() runs that instead of
 * removing only the layer.
 */
#include "src/layer/gameresult_layer/GameResultMultiCopyLayer.h"

#include "engine/platform/JsonValue.h"
#include "src/manager/LayerManager.h"

std::shared_ptr<GameResultLayer> GameResultMultiCopyLayer::create(const engine::json::Value& reply,
                                                                  int outcome) {
  return GameResultLayer::create(GameResultLayer::Kind::MultiCopy,
                                 {reply, [] { LayerManager::popModule(); }, outcome});
}
