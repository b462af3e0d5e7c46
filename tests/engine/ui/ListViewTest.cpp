/*
 * Checks that a list view stacks its items downwards from the top and that adding or removing
 * items does not move the lines being read. Positions are compared in world space, because both
 * the container's offset and an item's place inside it may change.
 */
#include <gtest/gtest.h>

#include "engine/ui/ListView.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

class ListViewTest : public vxtest::EngineTest {
 protected:
  std::shared_ptr<Node> line(float h, const std::string& name) {
    auto n = Node::create();
    n->setContentSize({300, h});
    n->setName(name);
    return n;
  }
  static float worldY(Node* n) { return n->convertToWorldSpace({0, 0}).y; }
};

TEST_F(ListViewTest, StacksFromTheTop) {
  auto list = ListView::create({300, 100});
  scene().addChild(list);
  list->pushBackItem(line(30, "a"));
  list->pushBackItem(line(30, "b"));
  list->setItemsMargin(5);
  // 30 + 5 + 30: the margin lies between lines, not around them, and applies to items already
  // pushed.
  EXPECT_EQ(list->getContainerSize().height, 65);
  // Fewer lines than the view: the first line touches the view's top.
  EXPECT_FLOAT_EQ(worldY(list->getItem(0)) + 30, 100);
  EXPECT_FLOAT_EQ(worldY(list->getItem(1)) + 35, worldY(list->getItem(0)));
}

TEST_F(ListViewTest, GrowingAtTheTopAndDroppingTheBottomKeepsVisibleLinesStill) {
  auto list = ListView::create({300, 100});
  scene().addChild(list);
  for (int i = 0; i < 10; ++i) list->pushBackItem(line(30, "line" + std::to_string(i)));
  list->setContentOffset({0, list->minContainerOffset().y + 60});  // scrolled down two lines
  Node* watched = list->getItem(3);
  float y = worldY(watched);
  list->insertItemAtTop(line(30, "new"));
  EXPECT_EQ(list->getItem(0)->getName(), "new");
  EXPECT_FLOAT_EQ(worldY(watched), y);
  list->removeLastItem();
  EXPECT_EQ(list->getItems().size(), 10u);
  EXPECT_FLOAT_EQ(worldY(watched), y);
  EXPECT_EQ(list->getItems().back()->getName(), "line8");
  list->removeItem(99);  // out of range: nothing
  EXPECT_EQ(list->getItems().size(), 10u);
}

}  // namespace
