// LoadingCircleLayer: the spinning waiting indicator, shown over a page while its request is in
// flight and by the socket session while it waits for the server.
#pragma once

#include <memory>

#include "engine/core/Node.h"

class LoadingCircleLayer : public engine::Node {
 public:
  static constexpr const char* kImage = "res/common/loading_circle.png";
  static constexpr double kTurnSeconds = 1.0;  // one full turn

  static std::shared_ptr<LoadingCircleLayer> create();

  LoadingCircleLayer() = default;
};
