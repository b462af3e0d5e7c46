/*
 * Runs each test between two resets of the process state, and turns the fixture's calls into
 * director steps, on-screen queries and touches.
 */
#include "tests/support/EngineTest.h"

#include <cmath>

#include "tests/support/NodeQuery.h"
#include "tests/support/ResetHooks.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {

void EngineTest::SetUp() {
  // The reset comes first, so that the scene is given to the director the test will use; scene()
  // dereferences that running scene.
  resetProcessState();
  director().runWithScene(engine::Scene::create());
}

void EngineTest::TearDown() {
  resetProcessState();
}

std::shared_ptr<engine::Node> EngineTest::addNode(std::string_view name, int z) {
  auto node = engine::Node::create();
  node->setName(std::string(name));
  scene().addChild(node, z);
  return node;
}

void EngineTest::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) director().step(kFrame);
}

void EngineTest::stepSeconds(double seconds) {
  // Rounding keeps a quotient just under a whole number from losing a frame: 0.5 s gives 30. Less
  // than half a frame steps none.
  stepFrames(static_cast<int>(std::llround(seconds / kFrame)));
}

engine::Node* EngineTest::findByName(std::string_view name) {
  return findOnScreenByName(name);
}

engine::Node* EngineTest::findByTag(int tag) {
  return findOnScreenByTag(tag);
}

engine::Node* EngineTest::findByText(std::string_view text) {
  return findOnScreenByText(text);
}

void EngineTest::tap(const engine::Node& node) {
  // Without the qualifier the name would resolve to this member.
  vxtest::tap(node);
}

void EngineTest::drag(const engine::Node& node, engine::Vec2 delta) {
  vxtest::drag(node, delta);
}

}  // namespace vxtest
