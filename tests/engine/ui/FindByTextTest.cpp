/*
 * Searches the scene for a label by its complete text, including labels nested inside a panel.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "tests/support/EngineTest.h"

namespace {

class FindByTextTest : public vxtest::EngineTest {};

TEST_F(FindByTextTest, FindsTheLabelShowingATextAnywhereOnScreen) {
  auto panel = addNode("panel");
  auto first = engine::Label::createWithSystemFont("确定", "", 24);
  auto second = engine::Label::createWithSystemFont("取消", "", 24);
  panel->addChild(first);
  panel->addChild(second);
  EXPECT_EQ(findByText("取消"), second.get());
  EXPECT_EQ(findByText("确"), nullptr);  // whole texts only
  // The search goes by the text a label shows now, so the old text stops matching.
  second->setString("关闭");
  EXPECT_EQ(findByText("取消"), nullptr);
  EXPECT_EQ(findByText("关闭"), second.get());
}

}  // namespace
