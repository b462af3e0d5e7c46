/*
 * Uses a table view as a pager whose cells are as wide as the view, and checks where drags and
 * ordered scrolls come to rest and which cell they report. The view holds no data: it asks its
 * handlers for the number, size and content of the cells.
 */
#include <gtest/gtest.h>

#include "src/gui/VXTableView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

namespace {

using vx::VXTableView;

class VXTableViewTest : public vxtest::EngineTest {
 protected:
  // A horizontal pager of `pages` cells as wide as its view.
  std::shared_ptr<VXTableView> addPager(long& pages) {
    auto t = VXTableView::create({300, 200});
    t->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    // Without inertia the resting page depends on the drag's length alone.
    t->setInertiaEnabled(false);
    // The count is held by reference, so a test can change it and reload; its variable must
    // outlive the view's use of it.
    t->setNumberOfCellsHandler([&pages](VXTableView&) { return pages; });
    t->setCellSizeHandler([](VXTableView&, long) { return engine::Size{300, 200}; });
    t->setCellAtIndexHandler([](VXTableView& view, long) {
      // A used cell is taken up again if there is one; otherwise a new one is made.
      auto cell = view.dequeueCell();
      return cell ? cell : vx::VXTableViewCell::create({300, 200});
    });
    t->setPosition(100, 100);
    scene().addChild(t);
    // Comes after the handlers are set, because loading calls them.
    t->reloadData();
    return t;
  }
};

TEST_F(VXTableViewTest, AutoAlignSettlesOnAPageAndReportsIt) {
  long pages = 3;
  auto t = addPager(pages);
  t->setAutoAlign(true);
  std::vector<long> reported;
  t->setAfterSlidingHandler([&](VXTableView&, VXTableView::Cell* cell) {
    reported.push_back(cell ? cell->getIdx() : -1);
  });
  drag(*t, {-170, 0});
  stepSeconds(0.5);
  // The drag of 170 is more than half of 300, so the view goes on to page 1, at offset -300. The
  // next drag of 100 is less than half, so it springs back.
  EXPECT_EQ(t->getContentOffset(), (engine::Vec2{-300, 0}));
  EXPECT_EQ(t->getCurrentPage(), 1);
  drag(*t, {-100, 0});
  stepSeconds(0.5);
  EXPECT_EQ(t->getCurrentPage(), 1);
  EXPECT_EQ(t->getContentOffset(), (engine::Vec2{-300, 0}));
  // Springing back to the same page is reported too, hence 1 twice.
  EXPECT_EQ(reported, (std::vector<long>{1, 1}));
}

TEST_F(VXTableViewTest, ScrollToCellAndReloadKeepThePage) {
  long pages = 5;
  auto t = addPager(pages);
  t->scrollToCell(3, false);
  EXPECT_EQ(t->getCurrentPage(), 3);
  t->scrollToLastCell(false);
  EXPECT_EQ(t->getCurrentPage(), 4);
  t->scrollToCell(9, false);  // past the end: the last cell
  EXPECT_EQ(t->getCurrentPage(), 4);
  t->scrollToCell(2, true);
  stepSeconds(0.3);
  EXPECT_EQ(t->getCurrentPage(), 2);
  // The view learns of the new count at the reload, which must not lose page 2.
  pages = 6;
  t->reloadDataAndScrollToCurrentCell();
  EXPECT_EQ(t->getCurrentPage(), 2);
  EXPECT_TRUE(t->cellAtIndex(2));
}

TEST_F(VXTableViewTest, AnAlignedViewReportsTheCellOfAnOrderedScroll) {
  long pages = 4;
  auto t = addPager(pages);
  std::vector<long> reported;
  t->setAfterSlidingHandler([&](VXTableView&, VXTableView::Cell* cell) {
    reported.push_back(cell ? cell->getIdx() : -1);
  });
  t->scrollToCell(2, false);
  EXPECT_TRUE(reported.empty()) << "without auto-align only drags report";

  t->setAutoAlign(true);
  t->scrollToCell(1, false);
  // An unanimated scroll reports at once, before any time has passed.
  EXPECT_EQ(reported, (std::vector<long>{1}));
  t->scrollToCell(3, true);
  EXPECT_EQ(reported.size(), 1u) << "an animated scroll reports when it has arrived";
  stepSeconds(0.3);
  EXPECT_EQ(reported, (std::vector<long>{1, 3}));
}

TEST_F(VXTableViewTest, TouchedCellAndTouchEnded) {
  long pages = 2;
  auto t = addPager(pages);
  long touched = -1;
  int ended = 0;
  t->setCellTouchedHandler([&](VXTableView&, VXTableView::Cell& c) { touched = c.getIdx(); });
  t->setTouchEndedHandler([&](VXTableView&) { ++ended; });
  tap(*t);
  // The start value of -1 is no cell's index, so 0 proves that the handler ran.
  EXPECT_EQ(touched, 0);
  EXPECT_EQ(ended, 1);
  t->setTouchEnabled(false);
  tap(*t);
  EXPECT_EQ(ended, 1);
}

}  // namespace
