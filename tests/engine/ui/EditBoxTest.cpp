/*
 * Drives an edit box by code and by taps, checking what text it keeps, what its label shows and
 * when it holds the focus. The focus is shared by all boxes through a static accessor, so the last
 * test also covers a box destroyed while focused.
 */
#include <gtest/gtest.h>

#include "engine/ui/EditBox.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

namespace {

using namespace engine;

class EditBoxTest : public vxtest::EngineTest {};

TEST_F(EditBoxTest, MaximumLengthCountsCharacters) {
  auto box = EditBox::create({200, 40});
  box->setMaxLength(4);
  struct Case {
    const char* set;
    const char* expect;
  };
  // A Chinese character takes three bytes in UTF-8, so a limit counted in bytes would cut inside
  // the second one; counted in characters, four of the six stay.
  const Case cases[] = {{"abc", "abc"}, {"abcdef", "abcd"}, {"英雄之魂召唤", "英雄之魂"}, {"", ""}};
  for (const auto& c : cases) {
    box->setText(c.set);
    EXPECT_EQ(box->getText(), c.expect) << c.set;
  }
  box->setText("ab");
  // "ab" leaves room for two characters, which the first two typed ones fill.
  box->insertText("好c\nd");
  EXPECT_EQ(box->getText(), "ab好c");  // typing stops at the limit, a line break is dropped
  box->deleteBackward();
  EXPECT_EQ(box->getText(), "ab好");
  box->setMaxLength(2);  // a lower limit cuts what is there
  EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, ShowsThePlaceholderWhileEmpty) {
  auto box = EditBox::create({200, 40});
  box->setPlaceHolder("请输入名字");
  EXPECT_EQ(box->getLabel()->getString(), "请输入名字");
  box->setText("小明");
  EXPECT_EQ(box->getLabel()->getString(), "小明");
  // One asterisk stands for each character, not for each of the six bytes.
  box->setInputFlag(EditBox::InputFlag::PASSWORD);
  EXPECT_EQ(box->getLabel()->getString(), "**");
  // A text wider than the box shows its end at the box's right edge.
  box->setInputFlag(EditBox::InputFlag::NORMAL);
  box->setText("一二三四五六七八九十一二三四五六");
  Label* l = box->getLabel();
  float right = l->convertToWorldSpace({l->getContentSize().width, 0}).x;
  EXPECT_NEAR(right, box->convertToWorldSpace({200 - EditBox::kPadding, 0}).x, 0.5);
}

TEST_F(EditBoxTest, TapTakesTheFocusAndATapElsewhereGivesItUp) {
  auto box = EditBox::create({200, 40});
  box->setPosition(100, 100);
  scene().addChild(box);
  int began = 0, ended = 0;
  box->setEditingDidBegin([&](EditBox&) { ++began; });
  box->setEditingDidEnd([&](EditBox&) { ++ended; });
  tap(*box);
  EXPECT_TRUE(box->isFocused());
  EXPECT_EQ(EditBox::focused(), box.get());
  vxtest::tapAt({600, 500});
  EXPECT_FALSE(box->isFocused());
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  tap(*box);
  // The scene still owns the box after this, so it is destroyed only when the children are
  // removed.
  box.reset();
  scene().removeAllChildren();
  EXPECT_EQ(EditBox::focused(), nullptr);  // a destroyed box holds no focus
}

}  // namespace
