/*
 * Builds rich texts from runs of text, line breaks, images and nodes, and checks how they are laid
 * out as child nodes. Elements are pushed and the results read straight afterwards, with no layout
 * call between, so the getters must reflect the latest push. Wrapping is checked by geometry and
 * by joining the pieces again.
 */
#include <gtest/gtest.h>

#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

class RichTextTest : public vxtest::EngineTest {
 protected:
  // Collects the strings of the label children in child order; other kinds of children are
  // skipped.
  static std::vector<std::string> texts(Node& n) {
    std::vector<std::string> out;
    for (auto& c : n.getChildren()) {
      if (auto* l = dynamic_cast<Label*>(c.get())) out.push_back(l->getString());
    }
    return out;
  }
};

TEST_F(RichTextTest, RunsFlowOnOneLineWithoutAWidth) {
  auto rt = RichText::create();
  rt->pushBackElement(RichElement::makeText("获得", {255, 255, 255, 255}, 20));
  rt->pushBackElement(RichElement::makeText("100", {255, 0, 0, 255}, 24));
  rt->pushBackElement(RichElement::makeText("金币", {255, 255, 255, 255}, 20));
  EXPECT_EQ(rt->getLineCount(), 1);
  EXPECT_EQ(texts(*rt), (std::vector<std::string>{"获得", "100", "金币"}));
  auto& kids = rt->getChildren();
  EXPECT_LT(kids[0]->getPositionX(), kids[1]->getPositionX());
  EXPECT_EQ(static_cast<Label*>(kids[1].get())->getTextColor(), (Color4B{255, 0, 0, 255}));
  // The runs stand on one bottom line; the taller run sets the height.
  EXPECT_EQ(kids[0]->getPositionY(), kids[1]->getPositionY());
  EXPECT_FLOAT_EQ(rt->getContentSize().height, kids[1]->getContentSize().height);
}

TEST_F(RichTextTest, WrapsWithinTheWidthAndBreaksLines) {
  auto rt = RichText::create();
  rt->setMaxLineWidth(100);
  rt->pushBackElement(RichElement::makeText("恭喜玩家", {}, 20));
  rt->pushBackElement(RichElement::makeText("在活动中获得了稀有英雄", {}, 20));
  // Fifteen characters of size 20 fit about five to a line of 100, so a run has to be split, not
  // just moved down whole.
  EXPECT_GT(rt->getLineCount(), 2);
  // Joining the pieces shows that no character was lost or doubled where a run was split.
  std::string all;
  for (auto& t : texts(*rt)) all += t;
  EXPECT_EQ(all, "恭喜玩家在活动中获得了稀有英雄");
  for (auto& c : rt->getChildren()) {
    // One unit beyond the 100 is allowed for rounding.
    EXPECT_LE(c->getPositionX() + c->getContentSize().width, 101) << c->getName();
  }
  auto two = RichText::create();
  two->pushBackElement(RichElement::makeText("上", {}, 20));
  two->pushBackElement(RichElement::makeNewLine());
  two->pushBackElement(RichElement::makeText("下", {}, 20));
  EXPECT_EQ(two->getLineCount(), 2);
  // The first line stands higher, as y grows upwards.
  EXPECT_GT(two->getChildren()[0]->getPositionY(), two->getChildren()[1]->getPositionY());
}

TEST_F(RichTextTest, ImagesTakeTheirForcedSizeAndMissingOnesNoRoom) {
  auto tex = std::make_shared<Texture>();
  tex->path = "test/icon.png";
  tex->width = tex->height = 40;
  tex->placeholder = true;
  auto rt = RichText::create();
  rt->pushBackElement(RichElement::makeText("a", {}, 20));
  rt->pushBackElement(RichElement::makeImage("res/nosuch/icon.png"));
  // The missing image adds no child, so only the label is there.
  EXPECT_EQ(rt->getChildrenCount(), 1u);
  auto node = Sprite::createWithTexture(tex);
  // A ready node is placed in the flow like a run, and its 40 sets the height of the line over the
  // text of size 20.
  RichElement e;
  e.type = RichElement::Type::NODE;
  e.node = node;
  rt->pushBackElement(e);
  EXPECT_EQ(rt->getChildrenCount(), 2u);
  EXPECT_FLOAT_EQ(rt->getContentSize().height, 40);
}

}  // namespace
