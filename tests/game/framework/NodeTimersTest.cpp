/*
 * Runs timers tied to a node under stepped time, so that no test waits on a real clock. The checks
 * follow a callback through its delay, its node's pause and removal, and a stop by tag.
 */
#include "src/framework/NodeTimers.h"
#include "tests/support/EngineTest.h"

namespace {

class NodeTimersTest : public vxtest::EngineTest {};

TEST_F(NodeTimersTest, DelayedCallRunsOnceAfterItsDelay) {
  auto node = addNode();
  int calls = 0;
  EXPECT_TRUE(framework::performWithDelay(
      node.get(), [&] { ++calls; }, 0.5));
  stepSeconds(0.4);
  EXPECT_EQ(calls, 0);
  stepSeconds(0.2);
  EXPECT_EQ(calls, 1);
  stepSeconds(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(NodeTimersTest, DelayedCallWaitsWhilePausedAndDiesWithItsNode) {
  auto paused = addNode();
  auto doomed = addNode();
  int pausedCalls = 0, doomedCalls = 0;
  framework::performWithDelay(
      paused.get(), [&] { ++pausedCalls; }, 0.5);
  framework::performWithDelay(
      doomed.get(), [&] { ++doomedCalls; }, 0.5);
  paused->pause();
  stepSeconds(0.25);
  doomed->removeFromParent();
  // The test's own pointer must go too, or it would keep the node alive.
  doomed.reset();
  stepSeconds(1);
  EXPECT_EQ(pausedCalls, 0);
  paused->resume();
  // Time spent paused does not count towards the delay: 0.3 s after resuming is short of 0.5 s,
  // and 0.6 s is past it.
  stepSeconds(0.3);
  EXPECT_EQ(pausedCalls, 0);
  stepSeconds(0.3);
  EXPECT_EQ(pausedCalls, 1);
  EXPECT_EQ(doomedCalls, 0);
}

TEST_F(NodeTimersTest, RepeatedCallGetsItsNodeUntilStopped) {
  auto node = addNode();
  std::vector<engine::Node*> seen;
  framework::schedule(
      node.get(), [&](engine::Node* n) { seen.push_back(n); }, 0.5, 7);
  stepSeconds(1.6);
  // Calls fall at about 0.5, 1.0 and 1.5 s.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.front(), node.get());
  node->stopActionByTag(7);
  stepSeconds(2);
  EXPECT_EQ(seen.size(), 3u);

  int frames = 0;
  framework::schedule(
      node.get(), [&](engine::Node*) { ++frames; }, 0);
  // An interval of 0 means one call per frame.
  stepFrames(5);
  EXPECT_EQ(frames, 5);
}

}  // namespace
