/*
 * Runs skeletons as scene nodes, so time reaches them through the director's frames instead of
 * direct update calls. SetUp writes a descriptor into a temporary resource root, addUnit loads it
 * and hooks up the recorder, and stepSeconds then drives playback, slot nodes and listeners
 * together. The resource root and the skeleton cache are shared by the whole process, so both are
 * put back around each test. The expected positions build on the unit standing at (100, 50).
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonCache.h"
#include "tests/engine/skeleton/SkeletonTestData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SkeletonAnimation;
using engine::Vec2;
using Lines = std::vector<std::string>;

// Offers the running scene from EngineTest plus a private resource folder and a recorder that
// addUnit connects.
class SkeletonAnimationTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::FileUtils::getInstance().setResourceRoot(dir.path());
    // The cache could still hold a skeleton loaded under the same path from another root, so it is
    // emptied before the first load.
    engine::SkeletonCache::reset();
    dir.write("spine/unit.json", skeleton_test::kDescriptor);
    dir.write("spine/unit.atlas", "");
  }
  void TearDown() override {
    // The cached data came from the temporary folder, so it is dropped together with the root that
    // points there, before the engine itself is torn down.
    engine::SkeletonCache::reset();
    engine::FileUtils::reset();
    EngineTest::TearDown();
  }

  // The test skeleton on the running scene at (100, 50), reporting to `recorder`.
  std::shared_ptr<SkeletonAnimation> addUnit() {
    // The "res/" prefix stands for the resource root, so this finds the file SetUp wrote as
    // spine/unit.json.
    auto unit = SkeletonAnimation::create("res/spine/unit.json", "res/spine/unit.atlas", 1);
    unit->setPosition(100, 50);
    scene().addChild(unit);
    // Hooked up before any animation is set; otherwise the "start" line of the first one would be
    // missed.
    recorder.listen(unit->getAnimationState());
    return unit;
  }

  vxtest::TempDir dir;
  skeleton_test::Recorder recorder;
};

TEST_F(SkeletonAnimationTest, PlaysInTheNodesPerFrameUpdate) {
  auto unit = addUnit();
  unit->setAnimation(0, "atk", false);
  unit->addAnimation(0, "idle", true);
  EXPECT_EQ(unit->getCurrentAnimationName(), "atk");
  stepSeconds(0.4);
  EXPECT_EQ(recorder.take(), (Lines{"start atk", "event atk onAtkDone"}));
  // This makes 0.9 s in all. atk ends at 0.8, and the remaining 0.1 s goes to the queued idle,
  // enough for its "tick" at 0 but not for "half" at 0.5.
  stepSeconds(0.5);
  EXPECT_EQ(recorder.take(), (Lines{"event atk onAtkDone", "event atk last", "complete atk 1",
                                    "end atk", "start idle", "event idle tick"}));
  EXPECT_EQ(unit->getCurrentAnimationName(), "idle");
}

TEST_F(SkeletonAnimationTest, PausesWithItsNodeAndOffTheScene) {
  auto unit = addUnit();
  unit->setAnimation(0, "atk", false);
  recorder.take();
  unit->pause();
  stepSeconds(2);
  EXPECT_TRUE(recorder.take().empty());
  unit->resume();
  // The 2 s spent paused are not made up afterwards. atk goes on from 0, so 0.4 s brings just the
  // first hit.
  stepSeconds(0.4);
  EXPECT_EQ(recorder.take(), (Lines{"event atk onAtkDone"}));

  // A paused parent does not hold its children back.
  auto child = SkeletonAnimation::create("res/spine/unit.json", "", 1);
  skeleton_test::Recorder childEvents;
  childEvents.listen(child->getAnimationState());
  unit->addChild(child);
  child->setAnimation(0, "atk", false);
  unit->pause();
  stepSeconds(0.4);
  EXPECT_EQ(childEvents.take(), (Lines{"start atk", "event atk onAtkDone"}));
  EXPECT_TRUE(recorder.take().empty());

  // Off the running scene nothing moves.
  unit->resume();
  unit->removeFromParent(false);
  stepSeconds(2);
  EXPECT_TRUE(recorder.take().empty());
}

// The node's 2 and the director's 0.5 multiply to 1, so the hit at 0.4 must fall between 0.38 and
// 0.43 s. With the 2 alone it would come before 0.38, and with the 0.5 alone not before 0.8.
TEST_F(SkeletonAnimationTest, TimeScalesMultiply) {
  auto unit = addUnit();
  unit->setTimeScale(2);
  director().setTimeScale(0.5f);
  unit->setAnimation(0, "atk", false);
  recorder.take();
  stepSeconds(0.38);
  EXPECT_TRUE(recorder.take().empty());
  stepSeconds(0.05);
  EXPECT_EQ(recorder.take(), (Lines{"event atk onAtkDone"}));
}

TEST_F(SkeletonAnimationTest, SlotNodesFollowTheirSlots) {
  auto unit = addUnit();
  // Asking again for the same slot must give the same node, since callers hang children on it. An
  // unknown slot gives null instead of a new node.
  engine::Node* mid = unit->getNodeForSlot("midPoint");
  ASSERT_TRUE(mid);
  EXPECT_EQ(unit->getNodeForSlot("midPoint"), mid);
  EXPECT_EQ(mid->getParent(), unit.get());
  EXPECT_EQ(unit->getNodeForSlot("nothing"), nullptr);
  EXPECT_FALSE(unit->getSlotPosition("nothing"));

  // The slot's bone is 40 up from the origin; the node stands at (100, 50).
  auto world = [&] { return mid->convertToWorldSpace({0, 0}); };
  EXPECT_EQ(world(), (Vec2{100, 90}));
  auto mark = engine::Node::create();
  mid->addChild(mark);

  // A second slot's node is its own and stays on its slot, which "hit" does not move.
  engine::Node* fire = unit->getNodeForSlot("firePoint");
  ASSERT_TRUE(fire);
  EXPECT_NE(fire, mid);
  EXPECT_EQ(unit->getNodeForSlot("firePoint"), fire);
  EXPECT_EQ(unit->getNodeForSlot("midPoint"), mid);
  auto fireWorld = [&] { return fire->convertToWorldSpace({0, 0}); };
  // The unit's (100, 50), the bone's 40 up and the slot's own offset of (30, 10) add up to (130,
  // 100).
  EXPECT_EQ(fireWorld(), (Vec2{130, 100}));

  unit->setAnimation(0, "hit", false);
  stepSeconds(0.15);
  // Half way through hit the slot has moved by (15, 15), so (100, 90) becomes (115, 105). The mark
  // below is a child of the slot's node and is carried along.
  EXPECT_NEAR(world().x, 115, 1e-3);
  EXPECT_NEAR(world().y, 105, 1e-3);
  EXPECT_NEAR(mark->convertToWorldSpace({0, 0}).x, 115, 1e-3);
  EXPECT_EQ(fireWorld(), (Vec2{130, 100}));
  stepSeconds(0.5);
  EXPECT_NEAR(world().x, 130, 1e-3);  // the last pose holds

  // Facing left is a negative x scale; the slot mirrors with the skeleton.
  unit->setScaleX(-1);
  // The slot's x offset of 30 is mirrored to -30 around the unit's x of 100. No frame is stepped
  // from here on, so the scale and the setup pose must show in the slot's node at once.
  EXPECT_NEAR(world().x, 70, 1e-3);
  unit->setToSetupPose();
  EXPECT_NEAR(world().x, 100, 1e-3);
  EXPECT_NEAR(world().y, 90, 1e-3);
}

TEST_F(SkeletonAnimationTest, BoundingBoxIsTheDescriptorsBoxInParentSpace) {
  auto unit = addUnit();
  EXPECT_EQ(unit->getBoundingBox(), (engine::Rect{{80, 50}, {40, 100}}));
  unit->setScale(-2, 0.5f);
  // The box runs from -20 to 20 in x and 0 to 100 in y. Scaled by -2 and 0.5 it covers -40 to 40
  // and 0 to 50, and the size stays positive although the x scale is negative.
  EXPECT_EQ(unit->getBoundingBox(), (engine::Rect{{60, 50}, {80, 50}}));
}

TEST_F(SkeletonAnimationTest, AttachmentsByNameOrNumber) {
  auto unit = addUnit();
  // A number selects the slot whose name is its decimal text, so 7 and "7" are the same slot.
  EXPECT_TRUE(unit->setAttachment(7, "b"));
  EXPECT_EQ(unit->getAttachment("7"), "b");
  EXPECT_TRUE(unit->setAttachment("7", ""));
  EXPECT_EQ(unit->getAttachment("7"), "");
  EXPECT_FALSE(unit->setAttachment(12, "b"));
}

TEST_F(SkeletonAnimationTest, MissingFilesGiveAnEmptySkeletonThatNeverFails) {
  // The missing file is reported on standard output, which is captured here to check that the
  // message names the path. Every call on the empty skeleton answers with false, null or an empty
  // value.
  testing::internal::CaptureStdout();
  auto ghost = SkeletonAnimation::create("res/spine/999.json", "res/spine/999.atlas", 1);
  scene().addChild(ghost);
  EXPECT_FALSE(ghost->hasAnimation("idle"));
  EXPECT_FALSE(ghost->setAnimation(0, "idle", true));
  EXPECT_EQ(ghost->getNodeForSlot("root"), nullptr);
  EXPECT_FALSE(ghost->setAttachment("root", ""));
  stepSeconds(1);
  EXPECT_EQ(ghost->getCurrentAnimationName(), "");
  EXPECT_EQ(ghost->getBoundingBox().size, (engine::Size{0, 0}));
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("res/spine/999.json"), std::string::npos) << printed;
}

TEST_F(SkeletonAnimationTest, ListenerMayRemoveItsOwnNode) {
  auto unit = addUnit();
  std::weak_ptr<SkeletonAnimation> watch = unit;
  unit->setCompleteListener(
      [raw = unit.get()](const engine::SkeletonEvent&) { raw->removeFromParent(); });
  unit->setAnimation(0, "atk", false);
  unit.reset();
  stepSeconds(1);
  EXPECT_TRUE(watch.expired());
}

TEST_F(SkeletonAnimationTest, EffectSkeletonsReportTheirOwnEvents) {
  // Switches from the temporary folder to the project's own resources for this test; TearDown
  // resets FileUtils, so the change does not last.
  engine::FileUtils::getInstance().setResourceRoot(engine::FileUtils::sourceResourceRoot());
  auto effect = SkeletonAnimation::create("res/effect/sample/burst.json", "", 1);
  scene().addChild(effect);
  std::vector<engine::SkeletonEvent> events;
  effect->setEventListener([&](const engine::SkeletonEvent& e) { events.push_back(e); });
  int completions = 0;
  effect->setCompleteListener([&](const engine::SkeletonEvent&) { ++completions; });
  effect->setAnimation(0, "animation", false);
  engine::Node* box = effect->getNodeForSlot("box");
  ASSERT_TRUE(box);
  stepSeconds(0.25);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].animation, "animation");
  EXPECT_EQ(events[0].name, "duang");
  EXPECT_EQ(events[0].intValue, 10);
  EXPECT_EQ(events[0].stringValue, "shake");
  EXPECT_NEAR(box->convertToWorldSpace({0, 0}).x, 0, 1e-3);  // half way from -60 to 60
  stepSeconds(0.25);
  EXPECT_EQ(completions, 1);
}

}  // namespace
