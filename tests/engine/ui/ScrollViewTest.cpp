/*
 * Drags and scrolls a window over a larger container and checks where the content offset ends up.
 * With a window of 100 and a container of 300 the offset runs from -200 to 0 on each axis, and the
 * tests start from the middle where they need room both ways. Animated scrolling and coasting
 * advance only while frames are stepped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollView.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// A 100 x 100 window on a 300 x 300 container.
class ScrollViewTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    view = ScrollView::create({100, 100});
    view->setContainerSize({300, 300});
    view->setPosition(200, 200);
    scene().addChild(view);
  }
  std::shared_ptr<ScrollView> view;
};

TEST_F(ScrollViewTest, DirectionLimitsWhatADragMoves) {
  // Without coasting or bouncing, the offset after a drag is exactly the finger's movement on the
  // permitted axes.
  view->setInertiaEnabled(false);
  view->setBounceable(false);
  view->setContentOffset({-100, -100});
  struct Case {
    ScrollView::Direction dir;
    Vec2 expect;
  };
  const Case cases[] = {{ScrollView::Direction::NONE, {-100, -100}},
                        {ScrollView::Direction::HORIZONTAL, {-70, -100}},
                        {ScrollView::Direction::VERTICAL, {-100, -70}},
                        {ScrollView::Direction::BOTH, {-70, -70}}};
  for (const auto& c : cases) {
    // Each case starts from the same place, since the one before may have moved the content.
    view->setContentOffset({-100, -100});
    view->setDirection(c.dir);
    drag(*view, {30, 30});
    EXPECT_EQ(view->getContentOffset(), c.expect) << static_cast<int>(c.dir);
  }
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesOverFramesAndCallsBack) {
  std::vector<Vec2> seen;
  view->setScrollCallback([&](ScrollView& v) { seen.push_back(v.getContentOffset()); });
  view->setContentOffset({-200, -50}, true);
  // The animated call moves nothing by itself; the first change comes with the next frame.
  EXPECT_EQ(view->getContentOffset(), (Vec2{0, 0}));
  EXPECT_TRUE(view->isScrolling());
  stepSeconds(0.5);
  EXPECT_EQ(view->getContentOffset(), (Vec2{-200, -50}));
  EXPECT_FALSE(view->isScrolling());
  // The callback runs along the way, not just on arrival, and its last call reports the target.
  EXPECT_GT(seen.size(), 3u);
  EXPECT_EQ(seen.back(), (Vec2{-200, -50}));
  seen.clear();
  view->setContentOffset({-200, -50});  // unchanged: no call
  view->setContentOffset({NAN, 0});     // not a place: ignored
  view->setContentOffset({0, INFINITY}, true);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(view->getContentOffset(), (Vec2{-200, -50}));
}

TEST_F(ScrollViewTest, AFlickCoastsWithInertiaOnlyWhenEnabled) {
  view->setContentOffset({-100, -100});
  view->setDirection(ScrollView::Direction::HORIZONTAL);
  // The flick points left, towards the edge at -200.
  drag(*view, {-20, 0});
  float afterDrag = view->getContentOffset().x;
  stepSeconds(2);
  EXPECT_LT(view->getContentOffset().x, afterDrag);  // kept moving
  EXPECT_GE(view->getContentOffset().x, -200);       // and came back within the edge
  // From here the offset must stay where the finger left it, however much time passes.
  view->setInertiaEnabled(false);
  view->setContentOffset({-100, -100});
  drag(*view, {-20, 0});
  afterDrag = view->getContentOffset().x;
  stepSeconds(2);
  EXPECT_EQ(view->getContentOffset().x, afterDrag);
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowAreNotTaken) {
  view->setContentOffset({-100, -100});
  // The node spans 50 to 100 on both axes and the drag adds 40, so the touch never reaches the
  // window, which begins at 200. The container does extend past the window, to 100, and must not
  // catch touches there.
  auto outside = Node::create();
  outside->setContentSize({50, 50});
  outside->setPosition(50, 50);
  scene().addChild(outside);
  drag(*outside, {40, 40});
  EXPECT_EQ(view->getContentOffset(), (Vec2{-100, -100}));
  EXPECT_FALSE(view->isDragging());
}

}  // namespace
