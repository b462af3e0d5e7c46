/*
 * Checks the parser that turns descriptor text into bones, slots, animations and bounds, and the
 * sampling of slot keys. parse returns an empty optional and fills in the error text when it
 * refuses its input; otherwise the result is plain data that tests look up by name or index. Most
 * tests read the shared descriptor through parseGood, while those on keys and errors bring their
 * own small JSON texts.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

using engine::SkeletonData;

// Falls back to an empty skeleton when parsing fails, so the error is reported and the optional is
// not read without a value. Tests that index into the result first assert its sizes.
SkeletonData parseGood(float scale = 1) {
  std::string error;
  auto d = SkeletonData::parse(skeleton_test::kDescriptor, scale, error);
  EXPECT_TRUE(d) << error;
  return d ? *d : SkeletonData::empty();
}

TEST(SkeletonData, ReadsBonesSlotsAttachmentsAndBounds) {
  SkeletonData d = parseGood();
  ASSERT_EQ(d.bones().size(), 2u);
  // parent is an index into bones(), and worldY already includes the parents' offsets.
  EXPECT_EQ(d.bones()[1].parent, 0);
  EXPECT_FLOAT_EQ(d.bones()[1].worldY, 40);

  int fire = d.findSlot("firePoint");
  // findSlot gives -1 for an unknown name, so this has to stop the test before the value is used
  // as an index.
  ASSERT_GE(fire, 0);
  EXPECT_EQ(d.slots()[fire].bone, d.findBone("body"));
  EXPECT_FLOAT_EQ(d.slots()[fire].setup.x, 30);
  EXPECT_FLOAT_EQ(d.slots()[fire].setup.scaleX, 1);

  // A numeric slot name is its decimal text; without "attachment" the first listed one shows.
  int seven = d.findSlot("7");
  ASSERT_GE(seven, 0);
  EXPECT_EQ(d.slots()[seven].attachment, "a");
  EXPECT_EQ(d.slots()[d.findSlot("weapon")].attachment, "axe");
  EXPECT_EQ(d.slots()[d.findSlot("midPoint")].attachment, "");
  EXPECT_EQ(d.findSlot("nothing"), -1);

  EXPECT_FLOAT_EQ(d.bounds().x, -20);
  EXPECT_FLOAT_EQ(d.bounds().height, 100);
  EXPECT_FALSE(d.bounds().outline);
}

TEST(SkeletonData, ReadsAnimationsWithSortedEventsAndPayloads) {
  SkeletonData d = parseGood();
  EXPECT_EQ(d.animations().size(), 4u);
  const auto* idle = d.findAnimation("idle");
  ASSERT_TRUE(idle);
  ASSERT_EQ(idle->events.size(), 2u);
  // Events are kept in order of time: tick at 0, then half at 0.5.
  EXPECT_EQ(idle->events[0].name, "tick");
  EXPECT_EQ(idle->events[1].name, "half");

  const auto* atk = d.findAnimation("atk");
  ASSERT_TRUE(atk);
  EXPECT_DOUBLE_EQ(atk->duration, 0.8);
  EXPECT_EQ(atk->events[0].intValue, 3);
  EXPECT_FLOAT_EQ(atk->events[0].floatValue, 0.5f);
  EXPECT_EQ(atk->events[0].stringValue, "first");
  EXPECT_EQ(atk->events[1].stringValue, "");
  EXPECT_EQ(d.findAnimation("walk"), nullptr);
  // A duration of 0 is valid and kept as it is; it is a negative one that gets refused.
  EXPECT_DOUBLE_EQ(d.findAnimation("flash")->duration, 0);
}

TEST(SkeletonData, ScaleAppliesToPositionsAndBoxButNotToTimesOrTurns) {
  // At scale 0.5 the bone goes from 40 to 20, the slot's x from 30 to 15 and the box width from 40
  // to 20. The key time of 0.3 and the pose's own scale of 1 must stay, or playback speed and
  // proportions would change with size.
  SkeletonData d = parseGood(0.5f);
  EXPECT_FLOAT_EQ(d.bones()[1].worldY, 20);
  EXPECT_FLOAT_EQ(d.slots()[d.findSlot("firePoint")].setup.x, 15);
  EXPECT_FLOAT_EQ(d.bounds().width, 20);
  const auto& keys = d.findAnimation("hit")->slots[0].keys;
  EXPECT_FLOAT_EQ(keys[1].pose.x, 15);
  EXPECT_DOUBLE_EQ(keys[1].time, 0.3);
  EXPECT_FLOAT_EQ(keys[1].pose.scaleY, 1);
}

TEST(SkeletonData, SlotKeysInterpolateLinearlyAndHoldOutsideTheirRange) {
  std::string error;
  // The keys are out of order on purpose. Sorted and filled in they are 0.5: (5, 20) turned 10, 1:
  // (10, 0) turned 10, and 2: (30, 0) turned 90. The last one takes y from the slot, which gives
  // none and so has 0.
  auto d = SkeletonData::parse(R"({
    "slots": [{"name": "s", "x": 5, "rotation": 10}],
    "animations": {"m": {"duration": 2, "slots": {"s": [
      {"time": 1, "x": 10, "y": 0}, {"time": 0.5, "y": 20}, {"time": 2, "x": 30, "rotation": 90}
    ]}}}})",
                               1, error);
  ASSERT_TRUE(d) << error;
  const auto& line = d->findAnimation("m")->slots[0];
  // Keys are sorted by time; a member a key leaves out is the slot's setup value.
  struct Case {
    double time;
    float x, y, rotation;
  } cases[] = {{0, 5, 20, 10},   {0.5, 5, 20, 10}, {0.75, 7.5, 10, 10}, {1, 10, 0, 10},
               {1.5, 20, 0, 50}, {2, 30, 0, 90},   {3, 30, 0, 90}};
  // Between keys the values are mixed by time: 0.75 lies half way from 0.5 to 1, so x is (5 + 10)
  // / 2 = 7.5 and y is 10. Before the first key and after the last, the nearest pose holds, even
  // at 3, beyond the duration of 2.
  for (const Case& c : cases) {
    auto p = line.sample(c.time);
    EXPECT_FLOAT_EQ(p.x, c.x) << "t=" << c.time;
    EXPECT_FLOAT_EQ(p.y, c.y) << "t=" << c.time;
    EXPECT_FLOAT_EQ(p.rotation, c.rotation) << "t=" << c.time;
  }
}

TEST(SkeletonData, EmptyDescriptorAndMinimalAnimationAreFine) {
  std::string error;
  auto d = SkeletonData::parse("{}", 1, error);
  ASSERT_TRUE(d) << error;
  EXPECT_TRUE(d->animations().empty());
  // A number written as text is accepted when all of it reads as a number, so "1.5" gives 1.5.
  d = SkeletonData::parse(R"({"animations": {"a": {"duration": "1.5"}}})", 1, error);
  ASSERT_TRUE(d) << error;
  EXPECT_DOUBLE_EQ(d->findAnimation("a")->duration, 1.5);
}

TEST(SkeletonData, MalformedDescriptorsAreRefusedWithTheirPlace) {
  // error is a part of the expected message, not all of it. It names the place by member names and
  // list positions from 0, so that an author can find the faulty entry, as in
  // animations.a.events[0].time.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"bones": {}})", "bones: not a list"},
      {R"({"bones": [{"x": 1}]})", "bones[0].name"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0].parent: no bone 'b'"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1]: bone 'a' twice"},
      {R"({"slots": [{"name": "s", "bone": "b"}]})", "slots[0].bone: no bone 'b'"},
      {R"({"slots": [{"name": "s"}, {"name": "s"}]})", "slots[1]: slot 's' twice"},
      {R"({"slots": [{"name": true}]})", "slots[0].name"},
      {R"({"slots": [{"name": "s", "x": "left"}]})", "slots[0].x: not a number"},
      {R"({"slots": [{"name": "s", "attachments": ["a"], "attachment": "b"}]})",
       "slots[0].attachment: 'b' is not listed"},
      {R"({"bounds": {"width": -1}})", "bounds: negative size"},
      {R"({"bounds": {"width": 1, "outline": 1}})", "bounds.outline: not true or false"},
      {R"({"animations": []})", "animations: not an object"},
      {R"({"animations": {"a": {}}})", "animations.a: no duration"},
      {R"({"animations": {"a": {"duration": -1}}})", "animations.a.duration: negative"},
      {R"({"animations": {"a": {"duration": 1, "events": [{"name": "e", "time": 2}]}}})",
       "animations.a.events[0].time: must lie within 0..1"},
      {R"({"animations": {"a": {"duration": 1, "events": [{"time": 0}]}}})",
       "animations.a.events[0].name"},
      {R"({"animations": {"a": {"duration": 1, "events": [{"name": "e", "int": 1.5}]}}})",
       "animations.a.events[0].int: not a whole number"},
      {R"({"animations": {"a": {"duration": 1, "events": [{"name": "e", "string": 4}]}}})",
       "animations.a.events[0].string: not a text"},
      {R"({"animations": {"a": {"duration": 1, "slots": {"s": []}}}})",
       "animations.a.slots.s: no such slot"},
      {R"({"slots": [{"name": "s"}], "animations": {"a": {"duration": 1, "slots": {"s": []}}}})",
       "animations.a.slots.s: not a list of keys"},
      {R"({"slots": [{"name": "s"}],
           "animations": {"a": {"duration": 1, "slots": {"s": [{"time": -1}]}}}})",
       "animations.a.slots.s[0].time: must lie within"},
  };
  // The error text is new for each case, so a message left over from an earlier one cannot satisfy
  // the search.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SkeletonData::parse(c.text, 1, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
  std::string error;
  // The scale is checked as well as the text: 0 is refused even for "{}", which is accepted at
  // scale 1.
  EXPECT_FALSE(SkeletonData::parse("{}", 0, error));
  EXPECT_NE(error.find("scale"), std::string::npos);
}

}  // namespace
