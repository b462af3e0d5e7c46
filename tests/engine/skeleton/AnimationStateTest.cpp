/*
 * Checks how time passed to update turns into reported events, slot poses and attachments on
 * numbered tracks, without a scene. Each test sets or queues animations, moves time with update or
 * frames, and compares the lines the recorder gathered; take() hands those lines over and starts
 * afresh, so a bare take() drops what the next check is not about. The numbers follow the shared
 * descriptor: idle lasts 1 s with "tick" at 0 and "half" at 0.5, and atk lasts 0.8 s with its
 * first hit at 0.4 and its second after 0.5 but by 0.6. Lines from track 1 end in "@1".
 */
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

using engine::AnimationState;
using engine::SkeletonEventType;
using Lines = std::vector<std::string>;

// gtest builds a new fixture object for each test, so tracks, time scale and listeners do not
// carry over from one test to the next.
class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest() : state(data()) { recorder.listen(state); }

  // Static because the constructor calls it to initialise state, before the members exist. The
  // path has to be set before the data moves into the shared pointer to const, which allows no
  // more changes.
  static std::shared_ptr<const engine::SkeletonData> data() {
    std::string error;
    auto d = engine::SkeletonData::parse(skeleton_test::kDescriptor, 1, error);
    EXPECT_TRUE(d) << error;
    d->setPath("test");
    return std::make_shared<const engine::SkeletonData>(std::move(*d));
  }

  // Advances in frames of 1/60 s.
  void frames(int n) {
    // 1/60 has no exact binary form, so many small steps can land a hair beside a time such as 0.4
    // or 0.8. Tests that use this helper still expect the event in that very frame.
    for (int i = 0; i < n; ++i) state.update(1.0 / 60);
  }

  AnimationState state;
  skeleton_test::Recorder recorder;
};

// A refused call returns false and reports nothing. Valid tracks run from 0 to kMaxTracks - 1, so
// -1 and kMaxTracks itself are the nearest values outside on either side.
TEST_F(AnimationStateTest, UnknownAnimationOrTrackIsANoOp) {
  EXPECT_TRUE(state.hasAnimation("atk"));
  EXPECT_FALSE(state.hasAnimation("walk"));
  EXPECT_FALSE(state.setAnimation(0, "walk", true));
  EXPECT_FALSE(state.addAnimation(0, "walk", true));
  EXPECT_FALSE(state.setAnimation(-1, "atk", true));
  EXPECT_FALSE(state.setAnimation(AnimationState::kMaxTracks, "atk", true));
  state.update(1);
  EXPECT_EQ(state.currentAnimation(), "");
  EXPECT_TRUE(recorder.take().empty());

  // With something playing, a refused name must leave it alone: idle stays current, and there is
  // neither an "end idle" nor a second start.
  ASSERT_TRUE(state.setAnimation(0, "idle", true));
  EXPECT_FALSE(state.setAnimation(0, "walk", false));
  EXPECT_EQ(state.currentAnimation(), "idle");
  EXPECT_EQ(recorder.take(), (Lines{"start idle"}));
}

TEST_F(AnimationStateTest, OneShotFiresItsEventsThenCompletesAndEnds) {
  state.setAnimation(0, "atk", false);
  EXPECT_EQ(recorder.take(), (Lines{"start atk"}));
  frames(24);  // 0.4 s: the first hit frame
  EXPECT_EQ(recorder.take(), (Lines{"event atk onAtkDone"}));
  // take() empties the lines but keeps the full events in recorder.events, which is where the
  // payload of the hit just reported can be read.
  const auto& hit = recorder.events.back();
  EXPECT_EQ(hit.intValue, 3);
  EXPECT_FLOAT_EQ(hit.floatValue, 0.5f);
  EXPECT_EQ(hit.stringValue, "first");
  // This brings the total to 0.8 s, the whole of atk. Events still due in the pass come first,
  // then the completion, then the end, after which the track is empty.
  frames(24);
  EXPECT_EQ(recorder.take(),
            (Lines{"event atk onAtkDone", "event atk last", "complete atk 1", "end atk"}));
  EXPECT_EQ(state.currentAnimation(), "");
  frames(60);
  EXPECT_TRUE(recorder.take().empty());
}

TEST_F(AnimationStateTest, ReplacedAnimationEndsWithoutCompletionAndFiresNoMoreEvents) {
  state.setAnimation(0, "atk", false);
  frames(30);  // 0.5 s: the first hit has fired
  recorder.take();
  // The old animation ends before the new one starts, and no "complete" is sent because atk was
  // cut at 0.5 of 0.8 s. The 0.4 s that follow would have covered atk's second hit, so its absence
  // shows that the old entry is really gone.
  state.setAnimation(0, "idle", true);
  EXPECT_EQ(recorder.take(), (Lines{"end atk", "start idle"}));
  EXPECT_EQ(state.currentAnimation(), "idle");
  state.update(0.4);
  EXPECT_EQ(recorder.take(), (Lines{"event idle tick"}));
}

TEST_F(AnimationStateTest, QueuedAnimationFollowsWithTheLeftOverTime) {
  state.setAnimation(0, "atk", false);
  state.addAnimation(0, "idle", true);
  EXPECT_EQ(state.currentAnimation(), "atk");
  recorder.take();
  state.update(1.4);  // 0.8 s of atk, then 0.6 s of idle
  EXPECT_EQ(recorder.take(),
            (Lines{"event atk onAtkDone", "event atk onAtkDone", "event atk last", "complete atk 1",
                   "end atk", "start idle", "event idle tick", "event idle half"}));
  EXPECT_EQ(state.currentAnimation(), "idle");

  // Queued after a loop, an animation waits for the end of the running pass.
  state.addAnimation(0, "atk", false);
  // idle stands at 0.6, so this step takes it to 0.9, still inside its pass. The next 0.2 s cross
  // 1.0, and the 0.1 s left over for atk is too short to reach its first hit at 0.4.
  state.update(0.3);
  EXPECT_EQ(recorder.take(), (Lines{}));
  state.update(0.2);
  EXPECT_EQ(recorder.take(), (Lines{"complete idle 1", "end idle", "start atk"}));

  // On an idle track a queued animation starts at once; a new one drops the queue.
  state.clearTracks();
  recorder.take();
  state.addAnimation(1, "atk", false);
  state.addAnimation(1, "idle", true);
  // atk was playing on track 1 with idle waiting behind it. Setting hit ends atk and drops idle,
  // so idle never reports a start even though the 1 s step runs past the end of hit.
  state.setAnimation(1, "hit", false);
  state.update(1);
  EXPECT_EQ(recorder.take(), (Lines{"start atk @1", "end atk @1", "start hit @1",
                                    "complete hit 1 @1", "end hit @1"}));
}

TEST_F(AnimationStateTest, LoopCompletesAtTheEndOfEveryPass) {
  state.setAnimation(0, "idle", true);
  recorder.take();
  // The total is 3 s. Completions fall at 1, 2 and 3 and "half" at 0.5, 1.5 and 2.5, while "tick"
  // sits at time 0 of a pass and so also fires at 3.0.
  frames(180);  // three passes of 1 s in frames of 1/60 s
  int ticks = 0, halves = 0;
  std::vector<int> completions;
  for (const auto& e : recorder.events) {
    if (e.type == SkeletonEventType::Complete) completions.push_back(e.loopCount);
    if (e.name == "tick") ++ticks;
    if (e.name == "half") ++halves;
  }
  EXPECT_EQ(completions, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(halves, 3);
  EXPECT_EQ(ticks, 4);  // the fourth pass has just begun
  EXPECT_EQ(state.currentAnimation(), "idle");
}

TEST_F(AnimationStateTest, EventsFireOncePerPassAcrossLargeSteps) {
  state.setAnimation(0, "idle", true);
  recorder.take();
  // One step crosses two loop ends, and each pass still reports in order: tick at 0, half at 0.5,
  // complete at 1, and so on up to half at 2.5. Nothing is merged or skipped because the step is
  // long.
  state.update(2.75);
  EXPECT_EQ(recorder.take(),
            (Lines{"event idle tick", "event idle half", "complete idle 1", "event idle tick",
                   "event idle half", "complete idle 2", "event idle tick", "event idle half"}));
  state.update(0.2);  // to 2.95: nothing new in the pass
  EXPECT_TRUE(recorder.take().empty());
  state.update(0.05);  // exactly on the loop boundary
  EXPECT_EQ(recorder.take(), (Lines{"complete idle 3", "event idle tick"}));
  state.update(0.5);
  EXPECT_EQ(recorder.take(), (Lines{"event idle half"}));
}

TEST_F(AnimationStateTest, ZeroLengthAnimationsComplete) {
  state.setAnimation(0, "flash", false);
  state.update(1.0 / 60);
  EXPECT_EQ(recorder.take(), (Lines{"start flash", "complete flash 1", "end flash"}));
  state.setAnimation(0, "flash", true);
  // A looping animation of no length uses up no time, so a loop that ran until the step was spent
  // would never stop. The rule is one completion per update, here two for two updates.
  state.update(1.0 / 60);
  state.update(1.0 / 60);
  EXPECT_EQ(recorder.take(), (Lines{"start flash", "complete flash 1", "complete flash 2"}));
}

TEST_F(AnimationStateTest, UpperTrackPlaysOverALoopingOne) {
  state.setAnimation(0, "idle", true);
  state.setAnimation(1, "atk", false);
  recorder.take();
  // Lines come grouped by track, lower track first, not merged by time. In the 0.6 s step below,
  // idle's completion at 1.0 is listed before atk's end at 0.8.
  state.update(0.5);
  EXPECT_EQ(recorder.take(),
            (Lines{"event idle tick", "event idle half", "event atk onAtkDone @1"}));
  EXPECT_EQ(state.currentAnimation(0), "idle");
  EXPECT_EQ(state.currentAnimation(1), "atk");
  state.update(0.6);
  EXPECT_EQ(recorder.take(), (Lines{"complete idle 1", "event idle tick", "event atk onAtkDone @1",
                                    "event atk last @1", "complete atk 1 @1", "end atk @1"}));
  EXPECT_EQ(state.currentAnimation(1), "");
  EXPECT_EQ(state.currentAnimation(0), "idle");
  state.update(1);
  EXPECT_EQ(recorder.take(), (Lines{"event idle half", "complete idle 2", "event idle tick"}));
}

TEST_F(AnimationStateTest, TimeScaleSpeedsUpSlowsDownAndFreezes) {
  state.setTimeScale(2);
  state.setAnimation(0, "atk", false);
  recorder.take();
  // 0.2 s at scale 2 is 0.4 s of animation, just enough for the first hit. At scale 0 even a 10 s
  // step moves nothing, and a negative scale is stored as 0, so time never runs backwards.
  state.update(0.2);
  EXPECT_EQ(recorder.take(), (Lines{"event atk onAtkDone"}));
  state.setTimeScale(0);
  state.update(10);
  EXPECT_TRUE(recorder.take().empty());
  state.setTimeScale(-1);
  EXPECT_EQ(state.timeScale(), 0);
  state.setTimeScale(0.5f);
  state.update(0.4);  // 0.2 s of animation time: to 0.6
  EXPECT_EQ(recorder.take(), (Lines{"event atk onAtkDone"}));
}

TEST_F(AnimationStateTest, OneListenerPerKindANewOneReplacesTheOld) {
  Lines second;
  state.setListener(SkeletonEventType::Event,
                    [&](const engine::SkeletonEvent& e) { second.push_back(e.name); });
  state.setAnimation(0, "atk", false);
  state.update(0.5);
  EXPECT_EQ(recorder.take(), (Lines{"start atk"}));
  EXPECT_EQ(second, (Lines{"onAtkDone"}));
  state.setListener(SkeletonEventType::Event, nullptr);
  state.setListener(SkeletonEventType::Start, nullptr);
  // Setting atk while atk plays is a restart, so the running one ends first. That "end atk" is all
  // the recorder hears, since the Start and Event listeners are now gone.
  state.setAnimation(0, "atk", false);
  state.update(0.5);
  EXPECT_EQ(recorder.take(), (Lines{"end atk"}));
  EXPECT_EQ(second.size(), 1u);
  state.clearListeners();
  state.update(1);
  EXPECT_TRUE(recorder.take().empty());
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateWhileItReports) {
  // A completion that goes back to idle (the usual end of an attack) ends the attack once.
  state.setListener(SkeletonEventType::Complete, [&](const engine::SkeletonEvent& e) {
    recorder.record(e);
    if (e.animation == "atk") state.setAnimation(0, "idle", true);
  });
  state.setAnimation(0, "atk", false);
  recorder.take();
  // The listener's setAnimation already ends atk, so the update must not end it again once the
  // callback returns. The 1.2 s left of the step are not passed on to idle, hence no "event idle
  // tick" here.
  state.update(2);
  EXPECT_EQ(recorder.take(), (Lines{"event atk onAtkDone", "event atk onAtkDone", "event atk last",
                                    "complete atk 1", "end atk", "start idle"}));
  state.update(0.1);  // idle starts moving at the next update
  EXPECT_EQ(recorder.take(), (Lines{"event idle tick"}));

  // A hit frame that cuts its own animation stops the rest of the pass, however long the step.
  state.setListener(SkeletonEventType::Event, [&](const engine::SkeletonEvent& e) {
    recorder.record(e);
    if (e.name == "onAtkDone") state.setAnimation(0, "hit", false);
  });
  state.setAnimation(0, "atk", false);
  recorder.take();
  state.update(5);
  EXPECT_EQ(recorder.take(), (Lines{"event atk onAtkDone", "end atk", "start hit"}));

  // A listener that replaces itself keeps running to its end.
  int calls = 0;
  state.setListener(SkeletonEventType::Start, [&](const engine::SkeletonEvent&) {
    std::string keep = "captured text";
    state.setListener(SkeletonEventType::Start, nullptr);
    // calls is reached through the closure, which setListener has just replaced. The closure must
    // therefore stay alive until it returns. The second setAnimation finds no Start listener, so
    // the count stays at 1.
    calls += keep.size() > 0;
  });
  state.setAnimation(0, "idle", true);
  state.setAnimation(0, "atk", true);
  EXPECT_EQ(calls, 1);
}

TEST_F(AnimationStateTest, SlotsMoveWithKeysHoldTheLastPoseAndResetToSetup) {
  auto& skeleton = state.skeleton();
  int mid = skeleton.findSlot("midPoint");
  state.setAnimation(0, "hit", false);
  // hit moves midPoint from 0 to 30 in 0.3 s, so half way gives 15. The world pose adds the bone:
  // 40 + 15 = 55 in y.
  state.update(0.15);
  EXPECT_FLOAT_EQ(skeleton.slotPose(mid).x, 15);
  auto world = skeleton.slotWorldPose(mid);
  EXPECT_FLOAT_EQ(world.x, 15);
  EXPECT_FLOAT_EQ(world.y, 55);  // bone at 40
  state.update(1);
  EXPECT_EQ(state.currentAnimation(), "");
  EXPECT_FLOAT_EQ(skeleton.slotPose(mid).x, 30);
  state.setToSetupPose();
  EXPECT_FLOAT_EQ(skeleton.slotPose(mid).x, 0);

  // An upper track overrides the slots it moves.
  state.setAnimation(0, "hit", true);
  state.setAnimation(1, "hit", false);
  state.update(0.1);
  state.setAnimation(0, "hit", true);  // track 0 back at 0, track 1 at 0.1
  // Track 0 is now at 0.05, which alone would put the slot at 5, and track 1 is at 0.15, which
  // gives 15. The result must be the upper track's value, neither the lower one nor a mix.
  state.update(0.05);
  EXPECT_FLOAT_EQ(skeleton.slotPose(mid).x, 15);
}

TEST_F(AnimationStateTest, AttachmentsBySlotName) {
  auto& skeleton = state.skeleton();
  EXPECT_EQ(skeleton.attachment("weapon"), "axe");
  EXPECT_TRUE(skeleton.setAttachment("weapon", "sword"));
  EXPECT_EQ(skeleton.attachment("weapon"), "sword");
  // An empty name hides the attachment and is accepted although it is not a listed one. A name the
  // slot does not list, or an unknown slot, gives false, and reading an unknown slot gives an
  // empty text.
  EXPECT_TRUE(skeleton.setAttachment("weapon", ""));
  EXPECT_EQ(skeleton.attachment("weapon"), "");
  EXPECT_FALSE(skeleton.setAttachment("weapon", "bow"));
  EXPECT_FALSE(skeleton.setAttachment("shield", "sword"));
  EXPECT_EQ(skeleton.attachment("shield"), "");
  EXPECT_TRUE(skeleton.setAttachment("7", "b"));
  EXPECT_EQ(skeleton.attachment("7"), "b");
  state.setToSetupPose();
  EXPECT_EQ(skeleton.attachment("weapon"), "axe");
  EXPECT_EQ(skeleton.attachment("7"), "a");
}

}  // namespace
