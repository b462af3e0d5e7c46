/*
 * Drives the tutorial manager from outside: a test sets a position made of group and step,
 * registers a parent and target for that step, calls doNextGuide to show it, and then taps, closes
 * or releases what appeared. Completing a step may save a position, chain into the next step or
 * return to the city, and these results are read back through counters and the recorded requests.
 * The first fixture uses a small hand-made step table and three buttons, the second the shipped
 * tables. The manager is one shared instance, so the position has to be set before anything is
 * shown, and cases run in a loop reset it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "src/battle/StoryLayer.h"
#include "src/data/GameData.h"
#include "src/data/StoryLine.h"
#include "src/data/GameUser.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/macro/Macro.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/TableCheck.h"
#include "tests/support/TouchDriver.h"

namespace {

using engine::Vec2;
using engine::json::Value;

// A small step table: group 1 starts at stage 6 (step 1 returns to the city, step 3 saves, step
// 4 is a story), group 2 at level 5 with the announcement, group 15 ends early into group 16.
Value stepRows() {
  // Builds one table row from neutral defaults plus the fields that make the row special. The
  // default final of 1 means that completing the step saves nothing, and trigger 0 that the row
  // starts no group.
  auto row = [](int group, int step, Value extra = Value::object()) {
    Value r{{"group", group}, {"steps", step}, {"trigger", 0},    {"condition", 0}, {"pic", 0},
            {"stroyid", 0},   {"touch", 2},    {"characters", 0}, {"sound", 0},     {"icon", 0},
            {"final", 1},     {"func", 0},     {"parameter", 0}};
    // Runs after the defaults so that a given field wins over them. Fields without a default, such
    // as stageid and jumpgroup, exist only in the rows that name them, and the stage id test
    // relies on that absence.
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
  };
  // Group 16 has trigger 0, so no level or stage starts it here; it is entered through the
  // jumpgroup of row 15:2 or by an explicit skip. Group 1 ends at step 5 and group 2 at step 3,
  // which makes 1:9 and 2:4 positions without a row.
  return Value::array({
      row(1, 1, {{"trigger", 2}, {"condition", 6}, {"func", 1}, {"characters", "回城"}}),
      row(1, 2, {{"stageid", 103}}),
      row(1, 3, {{"final", 0}}),
      row(1, 4, {{"stroyid", 33}}),
      row(1, 5),
      row(2, 1, {{"trigger", 1}, {"condition", 5}, {"pic", 1}}),
      row(2, 2),
      row(2, 3),
      row(15, 1, {{"trigger", 1}, {"condition", 40}}),
      row(15, 2, {{"jumpgroup", 16}}),
      row(16, 1),
  });
}

// Gives each test a scripted server, the small step table and a screen with three buttons centred
// at x 200, 450 and 700, all at y 300. The tests that tap the fixed point (450, 300) therefore hit
// buttons[1].
class GuideMargTest : public vxtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // The steps here run without the tables (a story without lines closes at once), whatever an
    // earlier test of the process loaded.
    GameData::reset();
    // A plain answer for the save route. The test of failed saves replaces it with a refusal and
    // then with a dropped connection.
    server.answer("/game/updateGuide", {});
    guide().useSteps(GuideTriggerMap(stepRows()));
    auto& links = guide().links();
    links.gotoMaincity = [this] { ++cityReturns; };
    links.showNewFunction = [this](int kind) { announcements.push_back(kind); };
    screen = addNode("screen");
    for (int i = 0; i < 3; ++i) {
      auto b = vx::createButton({.normalFile = "res/selecthero/ensure_up.png",
                                 .endCallback =
                                     [this, i](engine::Touch&) {
                                       ++taps[i];
                                       // The button's handler reports the end of the touch itself,
                                       // and this report is what completes a step. With the flag
                                       // off the handler still counts its tap but the step stays
                                       // open.
                                       if (callsGuideTouchEnd) guide().guideTouchEnd();
                                     },
                                 .pos = Vec2{200.0f + 250 * i, 300}});
      screen->addChild(b);
      buttons.push_back(b);
    }
  }

  GuideMarg& guide() { return GuideMarg::getInstance(); }
  // The position names the step to show next. It moves on when a step is shown, not when it is
  // completed: with 1:2 on the screen it already reads 1:3.
  GuidePosition at() { return guide().getGuideSteps(); }
  // The pair holds the tap overlay first and the story layer second, so this is null while a story
  // step shows, although the manager is still guiding.
  Guide* overlay() { return guide().getCurrentGuideLayer().first; }

  // The positions received by the server (sorted: saves are independent requests).
  std::vector<std::string> saves() {
    // Saves travel asynchronously, so they have to settle before the request log is read.
    settle();
    std::vector<std::string> out;
    for (const auto& r : server.requests()) {
      if (r.path != "/game/updateGuide") continue;
      auto it = r.params.find("guides");
      // A save without the guides parameter is kept as an empty entry, so it fails the comparison
      // instead of vanishing from the list.
      out.push_back(it == r.params.end() ? "" : it->second);
    }
    // Emptying the log makes each call report only the saves made since the one before. Tests that
    // call it several times depend on this.
    server.clearRequests();
    std::sort(out.begin(), out.end());
    return out;
  }

  void tapButton(int i) { vxtest::tap(*buttons[i]); }

  std::shared_ptr<engine::Node> screen;
  std::vector<std::shared_ptr<VXPushButton>> buttons;
  int taps[3] = {0, 0, 0};
  bool callsGuideTouchEnd = true;
  int cityReturns = 0;
  std::vector<int> announcements;
};

// Builds the exact text a save carries, compared as a string, so the order of the keys counts.
// saved(1, 4) gives {"group":1,"index":4,"version":1}.
std::string saved(int group, int index) {
  return R"({"group":)" + std::to_string(group) + R"(,"index":)" + std::to_string(index) +
         R"(,"version":1})";
}

// Both steps are registered, but the position 1:2 picks the second record and therefore
// buttons[1]. The second doNextGuide finds that step still open and must neither add another layer
// nor move the position past 1:3.
TEST_F(GuideMargTest, ShownStepLiesOverItsTargetAndShowsOnce) {
  guide().skipGuideOnGI(1, 2, false);
  // A registration without an index belongs to step 1 of its group.
  guide().addGuide({.parent = screen, .target = buttons[0], .needNext = false}, 1);
  guide().addGuide({.parent = screen, .target = buttons[1], .index = 2, .needNext = false}, 1);
  guide().doNextGuide();
  guide().doNextGuide();

  auto shown = vxtest::findAllByName(screen.get(), "_guideLayer");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getLocalZOrder(), 128);
  EXPECT_EQ(overlay(), shown[0]);
  EXPECT_EQ(overlay()->getCurrentElement(), buttons[1].get());
  EXPECT_TRUE(overlay()->isStrong());
  EXPECT_EQ(overlay()->getHand()->getPosition(), (Vec2{450, 300}));
  EXPECT_EQ(at(), (GuidePosition{1, 3})) << "the position is already the next step";
  EXPECT_EQ(guide().getLastShownSteps(), (GuidePosition{1, 2}));
  EXPECT_TRUE(guide().isGuiding());
}

// Each case first shows and completes step 1:2, which leaves its overlay standing, and then asks
// for a step that lacks one thing it needs. The old overlay has to go even though nothing replaces
// it, because a strong overlay swallows every touch.
TEST_F(GuideMargTest, StepsThatCannotShowRemoveTheShownOverlay) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"no registration", [] {}},
      {"no row",
       [&] { guide().addGuide({.parent = screen, .target = buttons[0], .index = 9}, 1); }},
      {"target gone",
       [&] {
         // The local holds the button's only lasting reference, so the target is gone once the
         // lambda returns. The case expects the registration not to keep its target alive; the
         // parent case below works the same way.
         auto gone = vx::createButton({.normalFile = "res/selecthero/ensure_up.png"});
         guide().addGuide({.parent = screen, .target = gone}, 1);
       }},
      {"parent gone",
       [&] {
         auto gone = engine::Node::create();
         guide().addGuide({.parent = gone, .target = buttons[0]}, 1);
       }},
  };
  for (const auto& c : cases) {
    GuideMarg::reset();
    guide().skipGuideOnGI(1, 2, false);
    guide().addGuide({.parent = screen, .target = buttons[0], .index = 2, .needNext = false}, 1);
    guide().doNextGuide();
    ASSERT_NE(overlay(), nullptr) << c.what;
    overlay()->doTouchedTarget();  // completed: the next step may show
    // Position 1:9 has a registration but no table row, while the other cases go back to 1:1,
    // whose row exists. The name is compared as std::string because comparing the char pointers
    // would not compare the text.
    guide().skipGuideOnGI(1, c.what == std::string("no row") ? 9 : 1, false);
    c.arrange();
    guide().doNextGuide();
    EXPECT_EQ(overlay(), nullptr) << c.what;
    EXPECT_EQ(vxtest::findByName(screen.get(), "_guideLayer"), nullptr) << c.what;
    EXPECT_FALSE(guide().isGuiding()) << c.what;
    // After a step is shown the position is one ahead of the last shown step. After a failed show
    // the two are equal, so the position has not moved past the step that could not appear.
    EXPECT_EQ(guide().getLastShownSteps(), at()) << c.what;
  }
}

// The strong overlay takes the tap and runs the handler of the button below it, and guideTouchEnd
// inside that handler completes the step. needNext is false, so nothing follows and the used
// overlay can be tapped again.
TEST_F(GuideMargTest, StrongTapRunsTheHandlerOnceAndCompletesTheStep) {
  guide().skipGuideOnGI(1, 2, false);
  guide().addGuide({.parent = screen, .target = buttons[1], .index = 2, .needNext = false}, 1);
  guide().doNextGuide();
  vxtest::tapAt({450, 300});
  EXPECT_EQ(taps[1], 1);
  EXPECT_FALSE(guide().isGuiding());
  ASSERT_NE(overlay(), nullptr) << "completion leaves the overlay";
  vxtest::tapAt({450, 300});
  EXPECT_EQ(taps[1], 1) << "a second tap inside does nothing";
  // Makes the overlay that is already there accept a tap on its target again, which is why the
  // count goes from 1 to 2.
  guide().tryReguide();
  vxtest::tapAt({450, 300});
  EXPECT_EQ(taps[1], 2);
  EXPECT_EQ(saves(), std::vector<std::string>{}) << "final 1 saves nothing";
}

// The last step of a group: no screen shows another, so its overlay goes with its completion
// and lets the player tap anything again.
TEST_F(GuideMargTest, AGroupsLastStepLeavesNoOverlay) {
  guide().skipGuideOnGI(2, 3, false);
  guide().addGuide({.parent = screen, .target = buttons[1], .index = 3, .needNext = false}, 2);
  guide().doNextGuide();
  ASSERT_NE(overlay(), nullptr);
  vxtest::tapAt({450, 300});
  EXPECT_EQ(taps[1], 1);
  // The position still moves on, to 2:4, although group 2 has only three rows. A position may
  // therefore name a step that does not exist.
  EXPECT_EQ(at(), (GuidePosition{2, 4}));
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(vxtest::findByName(screen.get(), "_guideLayer"), nullptr);
  tapButton(0);
  EXPECT_EQ(taps[0], 1) << "nothing holds the screen";
}

// Running the target's handler is not enough to complete a step. A screen whose handler never
// calls guideTouchEnd keeps the manager guiding, with the same step open.
TEST_F(GuideMargTest, HandlerWithoutGuideTouchEndLeavesTheStepOpen) {
  callsGuideTouchEnd = false;
  guide().skipGuideOnGI(1, 2, false);
  guide().addGuide({.parent = screen, .target = buttons[1], .index = 2}, 1);
  guide().doNextGuide();
  vxtest::tapAt({450, 300});
  EXPECT_EQ(taps[1], 1);
  EXPECT_TRUE(guide().isGuiding());
}

// Follows a chain of three steps. needNext is left at its default for the first two, so completing
// one shows the next at once; the third turns it off, and the chain stops with the position at
// 1:4.
TEST_F(GuideMargTest, CompletionSavesChainsAndReturnsToTheCity) {
  int extras = 0;
  guide().skipGuideOnGI(1, 1, false);
  // Step 1 (func 1) chains into step 2, which chains into step 3 (final 0).
  guide().addGuide({.parent = screen, .target = buttons[0], .extraCallback = [&] { ++extras; }}, 1);
  guide().addGuide({.parent = screen, .target = buttons[1], .index = 2}, 1);
  guide().addGuide({.parent = screen, .target = buttons[2], .index = 3, .needNext = false}, 1);
  guide().doNextGuide();
  tapButton(0);
  EXPECT_EQ(extras, 1);
  EXPECT_EQ(cityReturns, 1) << "row 1:1 has func 1";
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->getCurrentElement(), buttons[1].get()) << "needNext chained";
  // Chaining replaces the overlay instead of stacking a second one over it.
  EXPECT_EQ(vxtest::findAllByName(screen.get(), "_guideLayer").size(), 1u);
  tapButton(1);
  EXPECT_EQ(overlay()->getCurrentElement(), buttons[2].get());
  // Rows 1:1 and 1:2 both have final 1, so two completed steps have sent nothing so far. The list
  // is compared before the third tap to keep its save apart.
  EXPECT_EQ(saves(), std::vector<std::string>{});
  tapButton(2);
  EXPECT_EQ(saves(), std::vector<std::string>{saved(1, 4)}) << "final 0 saves the next step";
  EXPECT_EQ(at(), (GuidePosition{1, 4}));

  // updateServer saves a final-1 row; autoBackMainCity false keeps a func-1 row in place.
  GuideMarg::reset();
  // The reset dropped the position and the registrations, so both have to be given again.
  guide().skipGuideOnGI(1, 1, false);
  guide().addGuide({.parent = screen,
                    .target = buttons[0],
                    .needNext = false,
                    .updateServer = true,
                    .autoBackMainCity = false},
                   1);
  guide().doNextGuide();
  tapButton(0);
  // The counter was not cleared and still holds the 1 from the first half, so an unchanged value
  // shows that this completion did not return to the city.
  EXPECT_EQ(cityReturns, 1);
  EXPECT_EQ(saves(), std::vector<std::string>{saved(1, 2)});
}

// Sets many registration options at once and reads each from the shown layer. displayDelay and
// visible work together here: the layer starts hidden and appears after half a second.
TEST_F(GuideMargTest, RegistrationOptionsShapeTheShownLayer) {
  auto hidden = addNode("arrow");
  guide().skipGuideOnGI(1, 2, false);
  guide().addGuide({.parent = screen,
                    .target = buttons[0],
                    .index = 2,
                    .addToRunning = true,
                    .needHideNode = [&] { return hidden.get(); },
                    .nextSkip2 = GuidePosition{16, 1},
                    .displayDelay = 0.5,
                    .visible = false,
                    .isMode = 0},
                   1);
  guide().doNextGuide();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->getParent(), &scene()) << "addToRunning";
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_FALSE(overlay()->isStrong());
  // Showing 1:2 would otherwise leave the position at 1:3. The jump takes effect as soon as the
  // step is shown, before any tap.
  EXPECT_EQ(at(), (GuidePosition{16, 1})) << "nextSkip2";
  EXPECT_FALSE(overlay()->isVisible());
  stepSeconds(0.55);
  EXPECT_TRUE(overlay()->isVisible()) << "shown after displayDelay even though visible is false";
}

// One record filed under two pairs keeps a single index, that of the last pair: {1, 2} and {2, 3}
// leave it at 3. The index in a record therefore does not tell which pair it was found under.
TEST_F(GuideMargTest, ListRegistrationStoresOneRecordUnderEveryPair) {
  guide().addGuide({.parent = screen, .target = buttons[0]}, {{1, 2}, {2, 3}});
  ASSERT_NE(guide().registration(1, 2), nullptr);
  EXPECT_EQ(guide().registration(1, 2), guide().registration(2, 3));
  EXPECT_EQ(guide().registration(1, 2)->index, 3);

  guide().addGuide({.parent = screen, .target = buttons[1]}, 1);
  guide().addGuide({.parent = screen, .target = buttons[1], .index = 3}, 1);
  guide().addGuide({.parent = screen, .target = buttons[1], .index = 5}, 1);
  // Steps 1, 2, 3 and 5 of group 1 are registered at this point. Releasing from step 2 drops 2 and
  // 3 and stops at the gap at 4, so 1 and 5 stay.
  guide().releaseGroupGuideFrom(1, 2);
  EXPECT_NE(guide().registration(1, 1), nullptr);
  EXPECT_EQ(guide().registration(1, 2), nullptr);
  EXPECT_EQ(guide().registration(1, 3), nullptr);
  EXPECT_NE(guide().registration(1, 5), nullptr) << "past the unbroken run from step 1";
}

// Row 1:4 names a story, so its registration needs no target. The layer shown is a StoryLayer in
// the second place of the pair, with the same name and order as an overlay, and its closing takes
// the part that a tap has for other steps.
TEST_F(GuideMargTest, StoryStepCompletesWhenItsDialogCloses) {
  guide().skipGuideOnGI(1, 4, false);
  guide().addGuide({.parent = screen, .index = 4}, 1);
  guide().addGuide({.parent = screen, .target = buttons[0], .index = 5, .needNext = false}, 1);
  guide().doNextGuide();
  auto [shownOverlay, story] = guide().getCurrentGuideLayer();
  ASSERT_NE(dynamic_cast<StoryLayer*>(story), nullptr);
  EXPECT_EQ(shownOverlay, nullptr);
  EXPECT_EQ(story->getName(), "_guideLayer");
  EXPECT_EQ(story->getLocalZOrder(), 128);
  EXPECT_EQ(story->getParent(), screen.get());
  stepFrames(2);  // story 33 has no lines without the tables: it closes at once
  EXPECT_EQ(guide().getCurrentGuideLayer().second, nullptr);
  ASSERT_NE(overlay(), nullptr) << "the story chained into step 5";
  EXPECT_EQ(overlay()->getCurrentElement(), buttons[0].get());
}

// An overlay can disappear before its step is completed. The manager must then stop counting the
// step as open, since doNextGuide shows nothing new while one is, and the tutorial would stand
// still.
TEST_F(GuideMargTest, OverlayLostBeforeItsCompletionLetsTheTutorialGoOn) {
  struct Case {
    const char* what;
    std::function<void()> lose;
  } cases[] = {
      {"released", [&] { guide().releaseGuideLayer(); }},
      {"parent closed", [&] { overlay()->getParent()->removeFromParent(); }},
      {"ended by a weak tap outside",
       [&] {
         // The point lies far from the button at (450, 300). The step is registered with isMode 0,
         // and a tap outside a weak overlay ends the group.
         vxtest::tapAt({900, 600});
       }},
  };
  for (const auto& c : cases) {
    GuideMarg::reset();
    auto page = addNode("page");
    auto target = vx::createButton({.normalFile = "res/selecthero/ensure_up.png",
                                    .endCallback = [&](engine::Touch&) { guide().guideTouchEnd(); },
                                    .pos = Vec2{450, 300}});
    page->addChild(target);
    guide().skipGuideOnGI(1, 2, false);
    guide().addGuide({.parent = page, .target = target, .index = 2, .isMode = 0}, 1);
    guide().doNextGuide();
    ASSERT_TRUE(guide().isGuiding()) << c.what;
    // A weak reference lets the cleanup below find the page without keeping it alive, which would
    // defeat the case in which the parent closes.
    std::weak_ptr<engine::Node> pageRef = page;
    page.reset();  // the screen is held by its parent only, as screens are
    c.lose();
    stepFrames(2);
    EXPECT_EQ(overlay(), nullptr) << c.what;

    // The screen registers again on its next entry, and the step shows again.
    auto again = addNode("page");
    auto retarget = vx::createButton({.normalFile = "res/selecthero/ensure_up.png"});
    again->addChild(retarget);
    // Showing the step had already moved the position on, so it is set back to 1:2 as it stood
    // before the loss.
    guide().skipGuideOnGI(1, 2, false);
    guide().addGuide({.parent = again, .target = retarget, .index = 2}, 1);
    guide().doNextGuide();
    EXPECT_NE(overlay(), nullptr) << c.what;
    again->removeFromParent();
    // The page outlives the cases that lose only the overlay. It has to leave the scene before the
    // next case adds its own.
    if (auto p = pageRef.lock()) p->removeFromParent();
  }
}

// triggerGuide compares its two arguments with the trigger and condition of the rows: (2, 6) finds
// row 1:1 and (1, 5) finds row 2:1. A match moves the position there even from a later step, here
// from 1:5 back to 1:1, and saves it.
TEST_F(GuideMargTest, TriggerMovesToTheGroupStartAndSavesIt) {
  guide().skipGuideOnGI(1, 5, false);
  guide().triggerGuide(2, 6);
  EXPECT_EQ(at(), (GuidePosition{1, 1}));
  EXPECT_TRUE(announcements.empty());
  guide().triggerGuide(1, 5);
  EXPECT_EQ(at(), (GuidePosition{2, 2})) << "the announcement stands for step 1";
  EXPECT_EQ(announcements, std::vector<int>{1});
  // No row with trigger 2 has condition 7, and no row has trigger 3, so both calls leave the
  // position alone and send no save.
  guide().triggerGuide(2, 7);  // starts nothing
  guide().triggerGuide(3, 6);
  EXPECT_EQ(at(), (GuidePosition{2, 2}));
  EXPECT_EQ(saves(), (std::vector<std::string>{saved(1, 1), saved(2, 2)}));

  // An empty GAME_API keeps the save from being sent, but the position still moves, so the
  // tutorial can start before a server is chosen.
  GAME_API.clear();
  guide().triggerGuide(2, 6);
  EXPECT_EQ(at(), (GuidePosition{1, 1}));
  EXPECT_EQ(saves(), std::vector<std::string>{}) << "no server chosen yet";
}

// Separates two failures of a save: an answer that refuses it is only written to the log, while a
// lost connection is shown to the player as a toast.
TEST_F(GuideMargTest, RefusedSaveIsLoggedAndALostOneToasted) {
  server.answer("/game/updateGuide", {.body = R"({"result":3,"msg":"no"})"});
  // The capture has to span both the save and settle(), because the refusal is handled only when
  // the answer arrives.
  testing::internal::CaptureStdout();
  guide().updateServer({2, 5});
  settle();
  auto out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("guide save refused at group 2 index 5"), std::string::npos) << out;
  EXPECT_EQ(toastText(), "");
  // updateServer sends the position it is given without adopting it, so the manager still stands
  // at 0:1, where it is after a reset.
  EXPECT_EQ(at(), (GuidePosition{0, 1}));

  // A save lost in transport is toasted; nothing is retried.
  server.clearRequests();
  server.answer("/game/updateGuide", {.dropConnection = true});
  guide().updateServer({2, 6});
  settle();
  EXPECT_EQ(toastText(), LANGUAGE_TIPS_WEBERROR);
  EXPECT_EQ(server.requestCount("/game/updateGuide"), 1u);
}

// The third argument of skipGuideOnGI decides whether the new position is also saved. Of the calls
// here only the first one saves, which the single entry 2:3 confirms.
TEST_F(GuideMargTest, SkipsMoveThePositionOrTheRecordAsAsked) {
  guide().skipGuideOnGI(2, 3, true);
  EXPECT_EQ(at(), (GuidePosition{2, 3}));
  // With three arguments this call would move the position to 1:5, as in other tests; true as the
  // fourth keeps it at 2:3.
  guide().skipGuideOnGI(1, 5, false, true);
  EXPECT_EQ(at(), (GuidePosition{2, 3}));
  // Group 0 and index -1 are not accepted as positions. Neither call moves the position or sends a
  // save, although both ask for one.
  guide().skipGuideOnGI(0, 5, true);
  guide().skipGuideOnGI(1, -1, true);
  EXPECT_EQ(at(), (GuidePosition{2, 3}));
  EXPECT_EQ(saves(), std::vector<std::string>{saved(2, 3)});
  // Changes only the record held by the user data, to the first step of the group. The manager's
  // own position stays at 2:3, so the two may differ.
  guide().skipGuideTo(16);
  EXPECT_EQ(gameUser().getGuideID(), (Value{{"group", 16}, {"index", 1}}));
  EXPECT_EQ(at(), (GuidePosition{2, 3}));
}

TEST_F(GuideMargTest, EndingAGroupEarly) {
  // A given group below the current one ends nothing, but noMode still removes the overlay.
  guide().skipGuideOnGI(16, 1, false);
  guide().addGuide({.parent = screen, .target = buttons[0]}, 16);
  guide().addGuide({.parent = screen, .target = buttons[1]}, 15);
  guide().doNextGuide();
  // The position is in group 16, so naming group 15 ends nothing and the registration of 15:1
  // survives. The true in front is what still takes the overlay off the screen.
  guide().overCurrentGuide(true, 15);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_NE(guide().registration(15, 1), nullptr);

  // The current group 15 ends into its jump group 16: recorded and saved, position kept.
  guide().skipGuideOnGI(15, 2, false);
  // With no group given the current one is ended. Row 15:2 names jump group 16, so 16:1 is
  // recorded and saved and the registrations of group 15 are released, but the manager stays at
  // 15:2 until something moves it.
  guide().overCurrentGuide(false);
  EXPECT_EQ(guide().registration(15, 1), nullptr);
  EXPECT_EQ(gameUser().getGuideID(), (Value{{"group", 16}, {"index", 1}}));
  EXPECT_EQ(saves(), std::vector<std::string>{saved(16, 1)});
  EXPECT_EQ(at(), (GuidePosition{15, 2}));

  // Group 1 has no jump group: nothing recorded.
  guide().skipGuideOnGI(1, 3, false);
  guide().overCurrentGuide(false);
  EXPECT_EQ(saves(), std::vector<std::string>{});
}

// Pointers are overlays outside the step table, shown up to a stage limit: stage 8 still gets one
// and stage 9 does not. The screen starts with three buttons, so a child count of 4 means exactly
// one pointer.
TEST_F(GuideMargTest, ChapterOnePointers) {
  int extra = 0;
  auto other = addNode("map");
  // Asks for a pointer at one of the shared buttons under the given parent. The parent may be
  // another node than the button's own, which lets the test hold pointers under two parents at
  // once.
  auto point = [&](engine::Node* parent, int button) {
    guide().onlyCapter1Guide({.parent = parent->shared_from_this(),
                              .target = buttons[button],
                              .extraCall = [&] { ++extra; }});
  };
  gameUser().setInstancingId(9, true);
  point(screen.get(), 0);
  EXPECT_EQ(screen->getChildrenCount(), 3u) << "stage 9: no pointer";

  gameUser().setInstancingId(8, true);
  point(screen.get(), 0);
  point(screen.get(), 1);
  ASSERT_EQ(screen->getChildrenCount(), 4u) << "one pointer per parent";
  auto* pointer = dynamic_cast<Guide*>(screen->getChildren().back().get());
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->getLocalZOrder(), 512);
  EXPECT_EQ(pointer->getHand()->getRotation(), 0) << "pointing up";

  tapButton(0);
  EXPECT_EQ(taps[0], 1) << "the target's own handler";
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(screen->getChildrenCount(), 3u) << "the pointer removed itself";

  // A story step keeps pointers; an overlay step removes them all.
  point(screen.get(), 0);
  point(other.get(), 1);
  guide().skipGuideOnGI(1, 4, false);
  guide().addGuide({.parent = screen, .index = 4, .needNext = false}, 1);
  guide().doNextGuide();
  // Three buttons, the pointer and the story layer make five children.
  EXPECT_EQ(screen->getChildrenCount(), 5u);
  EXPECT_EQ(other->getChildrenCount(), 1u);
  point(screen.get(), 2);
  EXPECT_EQ(screen->getChildrenCount(), 5u) << "no pointer while a story shows";
  stepFrames(2);  // the story closes
  guide().addGuide({.parent = screen, .target = buttons[2], .index = 5}, 1);
  guide().doNextGuide();
  // Showing an overlay step clears the pointers under every parent, including the map, which has
  // nothing to do with the step. Two hands pointing at different places would contradict each
  // other.
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(vxtest::findAllByName(screen.get(), "_guideLayer").size(), 1u);
}

// Each getACover adds a layer and each removeCover takes away one, so calls have to be paired.
// With two added and one removed, the remaining cover still blocks the buttons.
TEST_F(GuideMargTest, CoversStackAndComeOffOneAtATime) {
  guide().getACover(screen.get());
  guide().getACover(screen.get());
  guide().removeCover(screen.get());
  ASSERT_NE(screen->getChildByTag(GuideMarg::ktag_Cover), nullptr);
  EXPECT_EQ(screen->getChildByTag(GuideMarg::ktag_Cover)->getLocalZOrder(), 128);
  tapButton(0);
  EXPECT_EQ(taps[0], 0) << "a cover swallows every touch";
  guide().removeCover(screen.get());
  EXPECT_EQ(screen->getChildByTag(GuideMarg::ktag_Cover), nullptr);
  EXPECT_NE(guide().getACover(), nullptr) << "on the running scene";
}

// The stage id has three outcomes to keep apart: row 1:2 gives 103, row 1:3 exists but has no
// stageid and gives nullopt, and 1:9 has no row at all and gives -1.
TEST_F(GuideMargTest, StageIdAndCityReturnOfTheCurrentStep) {
  guide().skipGuideOnGI(1, 2, false);
  EXPECT_EQ(guide().getCurrentStepBlockID(), 103);
  guide().skipGuideOnGI(1, 3, false);
  EXPECT_EQ(guide().getCurrentStepBlockID(), std::nullopt);
  guide().skipGuideOnGI(1, 9, false);
  EXPECT_EQ(guide().getCurrentStepBlockID(), -1);

  guide().skipGuideOnGI(1, 1, false);
  // The question concerns the step on the screen. Standing at 1:1 is not enough; the answer turns
  // true only after that step, whose row has func 1, has been shown.
  EXPECT_FALSE(guide().isCurtGuideNeed2MainCity());
  guide().addGuide({.parent = screen, .target = buttons[0], .needNext = false}, 1);
  guide().doNextGuide();
  EXPECT_TRUE(guide().isCurtGuideNeed2MainCity());
}

TEST_F(GuideMargTest, ResetEmptiesEverythingButTheSteps) {
  guide().skipGuideOnGI(1, 2, false);
  guide().addGuide({.parent = screen, .target = buttons[0], .index = 2}, 1);
  guide().doNextGuide();
  guide().increaseBattleTimes();
  GuideMarg::reset();
  EXPECT_EQ(at(), (GuidePosition{0, 1}));
  EXPECT_EQ(guide().getLastShownSteps(), (GuidePosition{0, 0}));
  EXPECT_FALSE(guide().isGuiding());
  EXPECT_EQ(guide().registration(1, 2), nullptr);
  // The counter was raised once before the reset, so a result of 1 shows that it began again from
  // zero.
  EXPECT_EQ(guide().increaseBattleTimes(), 1);
  guide().triggerGuide(2, 6);
  EXPECT_EQ(at(), (GuidePosition{1, 1})) << "the steps stay";
}

// The resume rule over the shipped table: group 1 starts at stage 6 (step 1 resumes at 2, step 4
// at 6); with it two level groups as a table may give them, group 3 at level 5 and group 9 at
// level 14, both with the announcement (the shipped table starts no group by level yet).
class GuideResumeTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gameData().firstInit(vxtest::staticDataDir());
    Value rows = gameData().getDataFromCSV("NewGuide");
    // Appends steps 1 and 2 for each extra group, so a login at level 5 can resume at 3:2 and one
    // at level 14 at 9:2. The rows must be added before the trigger map is built from them.
    for (auto [group, level] : {std::pair{3, 5}, std::pair{9, 14}}) {
      for (int step : {1, 2}) {
        rows.push_back({{"group", group},
                        {"steps", step},
                        {"trigger", 1},
                        {"condition", level},
                        {"pic", 1},
                        {"parameter", step == 1 ? 2 : 0},
                        {"touch", 2},
                        {"final", 1},
                        {"characters", 0}});
      }
    }
    GuideMarg::getInstance().useSteps(GuideTriggerMap(rows));
  }
  // The tables are shared by the whole process, so they are dropped here for tests that expect to
  // run without them.
  void TearDown() override {
    GameData::reset();
    EngineTest::TearDown();
  }
};

// A missing record, or one whose version is 0 or absent, leaves 0:0. A usable record moves to its
// resume step, so 1:4 becomes 1:6. A group that starts at the player's level or stage replaces a
// saved group, but not when the saved group is that very one: 1:3 at stage 6 stays 1:3.
TEST_F(GuideResumeTest, LoginRecordSetsThePosition) {
  struct Case {
    const char* what;
    Value guide;
    int level, stage;
    GuidePosition expected;
  } cases[] = {
      {"nothing", nullptr, 1, 0, {0, 0}},
      {"version 0", Value{{"group", 2}, {"index", 5}, {"version", 0}}, 1, 0, {0, 0}},
      {"no version", Value{{"group", 2}, {"index", 5}}, 1, 0, {0, 0}},
      {"fresh, nothing starts", "", 1, 0, {0, 1}},
      {"fresh at stage 6", "", 1, 6, {1, 2}},
      {"fresh at level 5 (announcement)", "", 5, 0, {3, 2}},
      {"saved 1:1", Value{{"group", 1}, {"index", 1}, {"version", 1}}, 1, 0, {1, 2}},
      {"saved 1:4", Value{{"group", 1}, {"index", 4}, {"version", 1}}, 1, 0, {1, 6}},
      {"saved 1:3 in the stage's own group",
       Value{{"group", 1}, {"index", 3}, {"version", 1}},
       1,
       6,
       {1, 3}},
      {"level group replaces", Value{{"group", 2}, {"index", 5}, {"version", 1}}, 14, 0, {9, 2}},
      {"stage group replaces", Value{{"group", 2}, {"index", 5}, {"version", 1}}, 1, 6, {1, 2}},
  };
  for (const auto& c : cases) {
    GuideMarg::reset();
    // Level and stage have to be in place before handleSpecial runs, because it looks for a group
    // that starts at them.
    gameUser().setLevel(c.level);
    gameUser().setInstancingId(c.stage, true);
    GuideMarg::getInstance().handleSpecial(c.guide);
    EXPECT_EQ(GuideMarg::getInstance().getGuideSteps(), c.expected) << c.what;
  }
}

}  // namespace

namespace {

TEST_F(GuideResumeTest, StoryStepShowsItsStoryUntilThePlayerReadsIt) {
  auto& guide = GuideMarg::getInstance();
  auto screen = addNode("screen");
  guide.skipGuideOnGI(13, 4, false);  // step 13:4 is story 33
  guide.addGuide({.parent = screen, .index = 4, .needNext = false}, 13);
  guide.doNextGuide();
  auto* story = dynamic_cast<StoryLayer*>(guide.getCurrentGuideLayer().second);
  ASSERT_NE(story, nullptr);
  const auto lines = StoryLine::linesOf(gameData().getRowByPrimaryKey("StageStroyList", "33"));
  // Stops the test here when the table gives no lines, since front() on an empty vector is
  // undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(vxtest::findByText(story, lines.front().text), nullptr) << "story 33's first line";
  EXPECT_TRUE(guide.isGuiding());
  // However long the player takes: the story goes on at a tap, never by itself.
  stepSeconds(StoryLayer::kLineTime * 3);
  // Compares with the pointer taken at the start, so a story that closed and was replaced by
  // another layer would fail as well.
  ASSERT_EQ(guide.getCurrentGuideLayer().second, story) << "the story closed by itself";
  EXPECT_TRUE(guide.isGuiding());
  tap(*story);
  stepFrames(2);
  EXPECT_FALSE(guide.isGuiding()) << "closing the story completes the step";
  EXPECT_EQ(guide.getCurrentGuideLayer().second, nullptr);
}

// The cell reads as a row and an entry counted from 1: "9,2" means the second reward of row 9. The
// icon comes back as a plain node, so the test casts it to look at the item and its highlight.
TEST_F(GuideResumeTest, IconReferenceGivesTheNamedFirstClearReward) {
  auto& guide = GuideMarg::getInstance();
  // Row 9 of StageInfoList: 3#0#350,4#2251#5,... ; entry 2 is five of item 2251.
  auto icon = guide.getAnItemIcon("9,2");
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(icon->getScale(), 1.5f);
  auto* item = dynamic_cast<ItemNode*>(icon.get());
  ASSERT_NE(item, nullptr);
  bool effect = false;
  for (const auto& child : icon->getChildren()) {
    if (auto* s = dynamic_cast<engine::SkeletonAnimation*>(child.get())) {
      effect = s->getCurrentAnimationName(0) == "animation";
    }
  }
  EXPECT_TRUE(effect) << "the looping highlight";
  // Zero as a number or as text, an entry or row that cannot be found and an empty value all give
  // a null icon, so callers have to check before using the result.
  for (const Value& cell : {Value(0), Value("0"), Value("9,9"), Value("100000,1"), Value()}) {
    EXPECT_EQ(guide.getAnItemIcon(cell), nullptr) << cell.dump();
  }
}

}  // namespace
