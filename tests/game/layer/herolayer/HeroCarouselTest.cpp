// The hero carousel driven by real drags and taps: the ring of three cells over the hero list
// with its wrap at both ends, the lock of a page change and its timing, the arrows and the tap
// animation on the figure.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/TableViewCell.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "tests/game/layer/herolayer/HeroScreenFixture.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TouchDriver.h"

namespace {

using Value = engine::json::Value;
using Key = HeroInfoLayer::RingKey;

// The helpers read two things apart: ring() resolves the three cells through the hero list, while
// shown() reads the hero whose data the info area uses. During a page change the two can differ,
// so the tests check both. A test saves its heroes first, opens the screen, then drives it by
// touches and clock steps.
class HeroCarouselTest : public vxtest::HeroScreenTest {
 protected:
  // Three heroes: 1 (level 12), 8 (level 10), 4 (level 8), in that order.
  void threeHeroes() {
    // Adds a third hero to the two the fixture already stores. Level 8 puts it behind levels 12
    // and 10, and the expected rings below rest on that order. It is called before openDetails.
    saveHero(vxtest::kPeacock, {{"level", 8}, {"curexp", 0}, {"maxexp", 100}, {"power", 500}});
  }

  // A cell holds the hero's place in the list counted from 1, so place 3 is element 2. A cell with
  // place 0 would turn into a huge index in the cast, so the cell must be filled before this is
  // called.
  long long heroAt(HeroInfoLayer& s, Key key) {
    const int n = s.ringCell(key).dataNumber;
    return engine::json::getInt((*s.herosData)[static_cast<std::size_t>(n - 1)], "heroid");
  }
  std::vector<long long> ring(HeroInfoLayer& s) {
    return {heroAt(s, HeroInfoLayer::kPrevious), heroAt(s, HeroInfoLayer::kCurrent),
            heroAt(s, HeroInfoLayer::kNext)};
  }
  long long shown(HeroInfoLayer& s) { return engine::json::getInt(s.data, "heroid"); }
  // The lock is read from the table itself: while a page change runs, the table takes no touches.
  bool locked(HeroInfoLayer& s) { return !s.heroTableView()->isTouchEnabled(); }

  // A sideways drag on the carousel, then the page change run to its end.
  void swipe(HeroInfoLayer& s, float dx) {
    vxtest::drag(*s.heroTableView(), {dx, 0}, 6);
    // Half a second covers the refresh at 0.15 s, the unlock just after it and the jump from an
    // end page to the hero's own page.
    stepSeconds(0.5);
  }
};

TEST_F(HeroCarouselTest, TheRingShowsTheNeighboursOfTheFirstHero) {
  threeHeroes();
  auto& s = openDetails();
  // Three heroes give pages 0 to 4: page 0 repeats the last hero, pages 1 to 3 are the heroes in
  // order and page 4 repeats the first.
  EXPECT_EQ(s.heroTableView()->numberOfCells(), 5) << "N + 2 pages";
  EXPECT_EQ(s.heroTableView()->getCurrentPage(), 1);
  EXPECT_EQ(ring(s), (std::vector<long long>{vxtest::kPeacock, vxtest::kPanda, vxtest::kRhino}));
  EXPECT_NE(s.figureOf(s.ringCell(HeroInfoLayer::kCurrent)), nullptr);
  EXPECT_FALSE(locked(s));
  EXPECT_EQ(s.getChildByName("loadingLabel"), nullptr);
  LayerManager::popModule();

  // Hero 3 is the last of the list, so its next neighbour has to come from the front again.
  auto& last = openDetails({.dataNumber = 3});
  EXPECT_EQ(ring(last), (std::vector<long long>{vxtest::kRhino, vxtest::kPeacock, vxtest::kPanda}))
      << "opening on hero N: previous N - 1, next 1";
}

TEST_F(HeroCarouselTest, ADragChangesTheHeroAtPointOneFiveAndUnlocksAtPointOneFiveOne) {
  threeHeroes();
  auto& s = openDetails();
  // 300 to the left is far enough to turn the page; a later test shows that 100 is not.
  vxtest::drag(*s.heroTableView(), {-300, 0}, 6);
  EXPECT_TRUE(locked(s));
  // One millisecond short of the 0.15 s at which the info area changes, so the old hero and the
  // lock must both still be there.
  director().step(0.149);
  EXPECT_EQ(shown(s), vxtest::kPanda) << "not yet";
  EXPECT_TRUE(locked(s));
  // The sum is now 0.151 s, past the refresh. The lock is not checked here because its release
  // falls due at about this very moment.
  director().step(0.002);
  EXPECT_EQ(shown(s), vxtest::kRhino) << "the info area took the new hero at 0.15 s";
  EXPECT_EQ(text(s.levelLabel()), "10");
  // At 0.153 s the release is surely past, so the lock can be checked without resting on rounding.
  director().step(0.002);
  EXPECT_FALSE(locked(s)) << "unlocked 0.001 s after the refresh";
  EXPECT_TRUE(s.tabButton("skill")->isClickable());
  stepSeconds(0.5);
  // The page number and the ring are read only after the scroll has ended, since the info area
  // changes while the page may still be moving.
  EXPECT_EQ(s.heroTableView()->getCurrentPage(), 2);
  EXPECT_EQ(ring(s), (std::vector<long long>{vxtest::kPanda, vxtest::kRhino, vxtest::kPeacock}));
}

TEST_F(HeroCarouselTest, SwipesWrapAroundAtBothEnds) {
  threeHeroes();
  auto& s = openDetails();
  swipe(s, 300);  // right from hero 1: page 0, then the last hero's own page
  EXPECT_EQ(s.heroTableView()->getCurrentPage(), 3);
  EXPECT_EQ(shown(s), vxtest::kPeacock);
  EXPECT_EQ(ring(s), (std::vector<long long>{vxtest::kRhino, vxtest::kPeacock, vxtest::kPanda}));
  EXPECT_FALSE(locked(s));

  swipe(s, -300);  // left from hero N: page N + 1, then page 1
  // The same jump at the other end: from page 3 the swipe reaches page 4, and the carousel then
  // moves to page 1, where hero 1 has a page on both sides.
  EXPECT_EQ(s.heroTableView()->getCurrentPage(), 1);
  EXPECT_EQ(shown(s), vxtest::kPanda);
  EXPECT_EQ(ring(s), (std::vector<long long>{vxtest::kPeacock, vxtest::kPanda, vxtest::kRhino}));
  EXPECT_FALSE(s.carouselState().isScrollTo);
}

TEST_F(HeroCarouselTest, AShortDragReturnsAndUnlocksWithoutARefresh) {
  threeHeroes();
  auto& s = openDetails();
  // The panel's address is kept because a refresh that builds a new panel for the same hero would
  // not show in the hero id.
  auto* panel = s.currentFunctionLayer();
  vxtest::drag(*s.heroTableView(), {-100, 0}, 4);
  // The lock goes on after a drag that is too short as well, so the way back has to release it
  // even though no hero changes.
  EXPECT_TRUE(locked(s));
  stepSeconds(0.5);
  EXPECT_FALSE(locked(s));
  EXPECT_EQ(s.heroTableView()->getCurrentPage(), 1);
  EXPECT_EQ(shown(s), vxtest::kPanda);
  EXPECT_EQ(s.currentFunctionLayer(), panel) << "no new panel";
}

TEST_F(HeroCarouselTest, ArrowsPageAndASingleHerosArrowsDoNothing) {
  threeHeroes();
  auto& s = openDetails();
  // The arrow takes the same path as a drag: it locks the table, and the page change then unlocks
  // it.
  tap(*s.rightArrow());
  EXPECT_TRUE(locked(s));
  stepSeconds(0.5);
  EXPECT_EQ(shown(s), vxtest::kRhino);
  tap(*s.leftArrow());
  // Each page change runs to its end before the next tap, so that tap does not meet the lock. The
  // first goes from hero 2 to hero 1, the second wraps from hero 1 to page 3.
  stepSeconds(0.5);
  tap(*s.leftArrow());
  stepSeconds(0.5);
  EXPECT_EQ(shown(s), vxtest::kPeacock) << "left of the first is the last";
  EXPECT_EQ(s.heroTableView()->getCurrentPage(), 3);
  EXPECT_FALSE(locked(s));
  LayerManager::popModule();

  // A list with one hero is handed to the screen in place of the stored heroes, so the single case
  // needs no change to the store.
  auto single = std::make_shared<Value>(Value::array({(*s.herosData)[0]}));
  auto& one = openDetails({.herosData = single});
  // With one hero there are no extra end pages: 1 cell, not 1 + 2.
  EXPECT_EQ(one.heroTableView()->numberOfCells(), 1);
  EXPECT_EQ(ring(one), (std::vector<long long>{vxtest::kPanda, vxtest::kPanda, vxtest::kPanda}));
  tap(*one.rightArrow());
  EXPECT_FALSE(locked(one)) << "no lock, no scroll";
  // A drag long enough to turn a page elsewhere must leave this carousel unlocked and on its hero.
  vxtest::drag(*one.heroTableView(), {-300, 0}, 6);
  stepSeconds(0.5);
  EXPECT_FALSE(locked(one));
  EXPECT_EQ(shown(one), vxtest::kPanda);
}

TEST_F(HeroCarouselTest, TwoHeroesShowTheOtherOnBothSides) {
  auto& s = openDetails();
  // Only the fixture's own two heroes are stored here, so the pages are 2 + 2. With two heroes,
  // one step back and one step forward reach the same hero.
  EXPECT_EQ(s.heroTableView()->numberOfCells(), 4);
  EXPECT_EQ(ring(s), (std::vector<long long>{vxtest::kRhino, vxtest::kPanda, vxtest::kRhino}));
}

TEST_F(HeroCarouselTest, TapAnimationsNeverRepeatAndSkipWhatAHeroLacks) {
  // Needs no open screen. The lists differ by hero: 29 has no atk0 and 9 has no atk2, so an index
  // into the list must be bounded by that hero's own count.
  EXPECT_EQ(HeroInfoLayer::getHeroAnimationName(29),
            (std::vector<std::string>{"atk1", "atk2", "atk", "win"}));
  EXPECT_EQ(HeroInfoLayer::getHeroAnimationName(9),
            (std::vector<std::string>{"atk0", "atk1", "atk", "win"}));
  EXPECT_EQ(HeroInfoLayer::getHeroAnimationName(12).size(), 4u);
  EXPECT_EQ(HeroInfoLayer::getHeroAnimationName(1).size(), 5u);

  auto& s = openDetails();
  // Zero lies outside the range 1 to 5, so the first tap passes the comparison with any animation.
  int last = 0;
  for (int i = 0; i < 20; ++i) {
    tap(*s.heroTableView());
    stepFrames(2);
    // The number of the animation chosen is kept in the hero's data, counted from 1; this is also
    // what the next tap has to differ from.
    const int now = engine::json::getInteger<int>(s.data, "animate");
    EXPECT_NE(now, last) << "tap " << i;
    EXPECT_GE(now, 1);
    EXPECT_LE(now, 5);
    last = now;
  }
  // The tap plays on a separate overlay, not on the figure in the cell. The cast gives null for a
  // child of another type, and the assertion stops the test before it is used.
  auto* overlay = dynamic_cast<engine::SkeletonAnimation*>(s.getChildByName("animationSpine"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->isVisible());
  // Figure and overlay must not be visible together, or the hero would be drawn twice.
  EXPECT_FALSE(s.figureOf(s.ringCell(HeroInfoLayer::kCurrent))->isVisible());
  stepSeconds(5);  // the animation ends; idle on the overlay brings the figure back
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_TRUE(s.figureOf(s.ringCell(HeroInfoLayer::kCurrent))->isVisible());
  EXPECT_FALSE(locked(s)) << "a tap's settle unlocks";
}

// Each tap draws from a generator seeded anew from the clock's second: within one second the
// draw repeats, so the taps take turns between the drawn animation and the one after it, and a
// screen opened again in that second draws the same one first.
TEST_F(HeroCarouselTest, TapsWithinOneSecondTakeTurnsBetweenTheDrawAndTheNext) {
  // A clock that stands still keeps all taps, and the second screen, within one second, so the
  // seed is the same for each draw.
  double clock = 1766880123;
  // The link refers to the local variable, so it has to be taken back before the test returns.
  // Only EXPECT checks stand in between, and those do not leave the function early.
  gameUser().links().deviceClock = [&clock] { return clock; };
  auto taps = [this](HeroInfoLayer& s, int count) {
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
      tap(*s.heroTableView());
      stepFrames(2);
      seen.push_back(engine::json::getInteger<int>(s.data, "animate"));
    }
    return seen;
  };
  auto& first = openDetails();
  const auto seen = taps(first, 6);
  const int r = seen[0];
  // With a draw of 3 the taps give 3, 4, 3, 4, 3, 4: a draw equal to the last animation moves on
  // by one. With a draw of 5 the next is 5 % 5 + 1 = 1, so the number wraps and stays in range.
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i % 2 == 0 ? r : r % 5 + 1) << "tap " << i;
  LayerManager::popModule();
  stepFrames(2);
  auto& again = openDetails();
  // The new screen must begin without the memory of the last animation; otherwise it could move on
  // to the one after the draw.
  EXPECT_EQ(taps(again, 1), std::vector<int>{r}) << "the same second draws the same animation";
  gameUser().links().deviceClock = nullptr;
}

TEST_F(HeroCarouselTest, ASkillSoundWaitsItsDelayAndOnlyASkillCancelsIt) {
  // Hero 1's skills: atk0 -> skill 3, atk1 -> skill 4, atk2 -> skill 5.
  gameData().setTable("SkillInfoList",
                      Value::array({Value{{"skillid", 3}, {"sound", "s3"}, {"sound_delay", 500}},
                                    Value{{"skillid", 4}, {"sound", "s4"}, {"sound_delay", 300}},
                                    Value{{"skillid", 5}, {"sound", "../s5"}, {"sound_delay", 0}}}));
  // The table set above is indexed by its primary key here, before a skill is looked up in it.
  gameData().analyseDataByPrimaryKey();
  auto& s = openDetails();
  auto* recorder = engine::AudioEngine::getInstance().recorder();
  auto* figure = s.figureOf(s.ringCell(HeroInfoLayer::kCurrent));
  // Counts whole paths that are equal, so a sound played twice counts 2 and another skill's sound
  // adds nothing.
  auto played = [&](const std::string& name) {
    int n = 0;
    for (const auto& path : recorder->effectPaths()) n += path == "res/sound/skill/" + name + ".mp3";
    return n;
  };
  s.playHeroAnimationByName(figure, 1, 4, 1, "atk1");
  // The delay of skill 4 is 300 ms, so after 0.1 s its sound is still waiting when the next
  // animation starts.
  stepSeconds(0.1);
  s.playHeroAnimationByName(figure, 1, 4, 1, "win");  // no skill: the waiting sound stays
  // Now 0.4 s after atk1, so the sound has had its time; a count of 0 would mean that win had
  // cancelled it.
  stepSeconds(0.3);
  EXPECT_EQ(played("s4"), 1);
  EXPECT_NE(s.heroSkillSoundId(), 0);

  s.playHeroAnimationByName(figure, 1, 4, 1, "atk1");
  stepSeconds(0.1);
  s.playHeroAnimationByName(figure, 1, 4, 1, "atk0");  // a skill: the waiting one is cancelled
  // Long enough for both delays: skill 4 would have sounded after another 0.2 s and skill 3 does
  // after 0.5 s. The count of s4 therefore stays at the 1 from before.
  stepSeconds(0.6);
  EXPECT_EQ(played("s4"), 1);
  EXPECT_EQ(played("s3"), 1);

  s.playHeroAnimationByName(figure, 1, 4, 1, "atk2");  // a cell naming a path plays nothing
  stepSeconds(0.1);
  for (const auto& path : recorder->effectPaths()) {
    EXPECT_EQ(path.find(".."), std::string::npos) << path;
  }
  // The id was not 0 after the sound of skill 4, so 0 here shows that no earlier id is left when a
  // sound is turned down.
  EXPECT_EQ(s.heroSkillSoundId(), 0);
}

TEST_F(HeroCarouselTest, TheCarouselIsInTheGallery) {
  threeHeroes();
  openDetails();
  // The picture is taken after a short wait, not on the opening frame.
  stepSeconds(0.3);
  ASSERT_TRUE(vxtest::saveScreenShot(scene(), "hero_carousel"));
}

}  // namespace
