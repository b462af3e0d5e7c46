// EngineTest: the GoogleTest fixture of every suite that runs the engine. Each test starts from
// a clean process (reset hooks, then a fresh Director) with an empty running scene on the
// virtual clock, and drives it by stepping frames and sending touches.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/event/EventDispatcher.h"

namespace vxtest {

class EngineTest : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60;

 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Director& director() { return *engine::Director::getInstance(); }
  engine::Scene& scene() { return *director().getRunningScene(); }
  engine::EventDispatcher& events() { return director().getEventDispatcher(); }

  // A new plain node added to the running scene.
  std::shared_ptr<engine::Node> addNode(std::string_view name = "", int z = 0);

  // Frames of 1/60 s each; stepSeconds takes the nearest whole number of frames.
  void stepFrames(int frames);
  void stepSeconds(double seconds);

  // Recursive queries over the running scene and the notification node.
  engine::Node* findByName(std::string_view name);
  engine::Node* findByTag(int tag);
  engine::Node* findByText(std::string_view text);

  void tap(const engine::Node& node);
  void drag(const engine::Node& node, engine::Vec2 delta);
};

}  // namespace vxtest
