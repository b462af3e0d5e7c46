#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

namespace {

using namespace engine;

// A table of `count` rows 50 high in a 200 x 120 view; counts the cells it makes.
class TableViewTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    table = TableView::create({200, 120}, source());
    table->setPosition(100, 100);
    scene().addChild(table);
    table->reloadData();
  }
  TableView::DataSource source() {
    return {
        .numberOfCells = [this](TableView&) { return count; },
        .cellSizeForIndex =
            [](TableView&, long) {
              return Size{200, 50};
            },
        .cellAtIndex =
            [this](TableView& t, long idx) {
              auto cell = t.dequeueCell();
              if (!cell) {
                cell = TableViewCell::create();
                cell->setContentSize({200, 50});
                cell->addChild(Label::createWithSystemFont("", "", 16), 0, "text");
                ++made;
              }
              static_cast<Label*>(cell->getChildByName("text"))
                  ->setString("row " + std::to_string(idx) + " v" + std::to_string(version));
              return cell;
            },
    };
  }
  std::string textOf(long idx) {
    auto* cell = table->cellAtIndex(idx);
    return cell ? static_cast<Label*>(cell->getChildByName("text"))->getString() : "";
  }
  long count = 30;
  int made = 0;
  int version = 1;
  std::shared_ptr<TableView> table;
};

TEST_F(TableViewTest, OnlyVisibleCellsExistAndTheyAreReused) {
  // 120 high at 50 a row: rows 0 to 2 show, row 0 at the top.
  EXPECT_EQ(table->cellsInUse(), 3u);
  EXPECT_EQ(textOf(0), "row 0 v1");
  EXPECT_GT(table->cellAtIndex(0)->getPositionY(), table->cellAtIndex(1)->getPositionY());
  // Scroll through the whole table: the cells made stay a handful.
  for (int step = 0; step < 40; ++step) {
    Vec2 o = table->getContentOffset();
    table->setContentOffset(table->clampOffset({0, o.y + 37}));
  }
  EXPECT_EQ(table->getContentOffset(), (Vec2{0, 0}));  // at the bottom
  EXPECT_EQ(textOf(29), "row 29 v1");
  EXPECT_EQ(table->cellAtIndex(0), nullptr);
  EXPECT_LE(made, 5);
  EXPECT_EQ(table->cellsInUse() + table->queuedCells(), static_cast<std::size_t>(made));
}

TEST_F(TableViewTest, ReloadKeepsWhatIsInView) {
  table->setContentOffset({0, table->minContainerOffset().y + 500});  // row 10 at the top
  EXPECT_EQ(textOf(10), "row 10 v1");
  float y = table->cellAtIndex(10)->convertToWorldSpace({0, 0}).y;
  version = 2;
  count = 40;  // rows added at the end
  table->reloadData();
  EXPECT_EQ(textOf(10), "row 10 v2");
  EXPECT_FLOAT_EQ(table->cellAtIndex(10)->convertToWorldSpace({0, 0}).y, y);
  count = 5;  // fewer rows than the offset reached: it comes back within the edges
  table->reloadData();
  EXPECT_EQ(table->getContentOffset(), table->clampOffset(table->getContentOffset()));
  EXPECT_NE(table->cellAtIndex(4), nullptr);
}

TEST_F(TableViewTest, UpdateOneCell) {
  version = 3;
  table->updateCellAtIndex(1);
  EXPECT_EQ(textOf(1), "row 1 v3");
  EXPECT_EQ(textOf(0), "row 0 v1");
  table->updateCellAtIndex(99);  // out of range: nothing
  EXPECT_EQ(table->cellsInUse(), 3u);
}

TEST_F(TableViewTest, TapTouchesTheCellButADragDoesNot) {
  std::vector<long> touched;
  int ended = 0;
  table->setCellTouchedCallback(
      [&](TableView&, TableViewCell& c) { touched.push_back(c.getIdx()); });
  table->setTouchEndedCallback([&](TableView&) { ++ended; });
  tap(*table->cellAtIndex(1));
  EXPECT_EQ(touched, std::vector<long>{1});
  drag(*table->cellAtIndex(1), {0, 40});
  EXPECT_EQ(touched, std::vector<long>{1});
  EXPECT_EQ(ended, 2);
  // A wobble within the tap distance still counts as a tap.
  vxtest::drag(*table->cellAtIndex(1), {0, 4});
  EXPECT_EQ(touched.size(), 2u);
}

TEST_F(TableViewTest, DragScrollsAndSettlesWithinTheEdges) {
  int scrolled = 0, stopped = 0;
  table->setScrollCallback([&](ScrollView&) { ++scrolled; });
  table->setAfterSlidingCallback([&](TableView&) { ++stopped; });
  Vec2 start = table->getContentOffset();
  drag(*table, {0, 60});  // upwards: later rows come into view
  EXPECT_GT(table->getContentOffset().y, start.y);
  stepSeconds(3);  // inertia runs out
  EXPECT_EQ(stopped, 1);
  EXPECT_GT(scrolled, 4);
  // Past the top edge it bounces back.
  table->setInertiaEnabled(false);
  table->setContentOffset(table->minContainerOffset());
  drag(*table, {0, -80});
  EXPECT_LT(table->getContentOffset().y, table->minContainerOffset().y);
  stepSeconds(1);
  EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
  // Without bounce it never leaves the edges; with touch off it does not move.
  table->setBounceable(false);
  drag(*table, {0, -80});
  EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
  table->setTouchEnabled(false);
  drag(*table, {0, 80});
  EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
}

TEST_F(TableViewTest, BottomUpPutsTheFirstRowAtTheBottom) {
  table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
  table->setContentOffset({0, 0});
  ASSERT_NE(table->cellAtIndex(0), nullptr);
  EXPECT_EQ(table->cellAtIndex(0)->getPositionY(), 0);
  EXPECT_LT(table->cellAtIndex(0)->getPositionY(), table->cellAtIndex(1)->getPositionY());
}

TEST_F(TableViewTest, AnEmptyTableAndAHorizontalOne) {
  count = 0;
  table->reloadData();
  EXPECT_EQ(table->cellsInUse(), 0u);
  tap(*table);  // nothing to touch, nothing breaks
  count = 30;
  auto row = TableView::create({120, 50}, source());
  row->setDirection(ScrollView::Direction::HORIZONTAL);
  scene().addChild(row);
  row->reloadData();
  // Cells are 200 wide here too, so one shows; the next sits to its right.
  EXPECT_EQ(row->cellsInUse(), 1u);
  EXPECT_EQ(row->offsetFromIndex(1), (Vec2{200, 0}));
}

}  // namespace
