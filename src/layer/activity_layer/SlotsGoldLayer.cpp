/*
 * Builds the slot page through the shared builder without the picture-left layout.
 */
#include "src/layer/activity_layer/SlotsGoldLayer.h"

std::shared_ptr<SlotsGoldLayer> SlotsGoldLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<SlotsGoldLayer> page(new SlotsGoldLayer());
  page->build(params, false);
  return page;
}
