// LoadingLayer: the loading screen shown when the client starts: the loading tip chosen at
// start-up, for a fixed time, after which it hands over to the next screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"

class LoadingLayer : public engine::Node {
 public:
  // Shows `tip` for `seconds`, then calls `done` once (the layer stays until `done` replaces it).
  static std::shared_ptr<LoadingLayer> create(const std::string& tip, double seconds,
                                              std::function<void()> done);
  // The tip at EsotericaIndex in logintips ("" when none was chosen).
  static std::string chosenTip();
  // The tip's label as the loading screen shows it (named "loadingTip", on a screen of the
  // design size).
  static std::shared_ptr<engine::Node> createTipLabel(const std::string& tip);

  LoadingLayer() = default;
};
