#include "src/layer/activity_layer/SlotsIngotLayer.h"

// The diamond slot's builder (initGoldUI) is the shared one with the picture on the left.
std::shared_ptr<SlotsIngotLayer> SlotsIngotLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<SlotsIngotLayer> page(new SlotsIngotLayer());
  page->build(params, true);
  return page;
}
