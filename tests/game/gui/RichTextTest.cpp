/*
 * Covers two markup dialects, square brackets in VXRichLabelTTF and angle brackets in RichLabel.
 * The parser tests turn text into runs, each a piece of text or an image with its own style, and
 * need no engine. The layout tests do need it: they follow a bracket label from its string to the
 * elements of the RichText child that it builds. Both dialects have an escape function that keeps
 * a player's name from being read as markup.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "src/gui/RichTextReader.h"
#include "src/gui/vx/VXRichLabelTTF.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color3B;

TEST(BracketMarkup, NestedStylesAndColours) {
  // The 18 is the base size for text outside a size tag. A closing tag brings back the style from
  // before its opening tag, so the run after the number is still bold but white again.
  const auto runs =
      VXRichLabelTTF::parse("升到[b]第[size=22][color=fffced00]1[/color][/size]名[/b]了", 18);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].word, "升到");
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(runs[1].word, "第");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[1].fontSize, 18);
  EXPECT_EQ(runs[2].word, "1");
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[2].fontSize, 22);
  // The eight digits are alpha, red, green and blue, so fffced00 gives alpha ff and the colour fc,
  // ed, 00.
  EXPECT_EQ(runs[2].color, (Color3B{0xfc, 0xed, 0x00}));
  EXPECT_EQ(runs[3].word, "名");
  EXPECT_EQ(runs[3].color, (Color3B{255, 255, 255}));
  EXPECT_EQ(runs[4].word, "了");
  EXPECT_FALSE(runs[4].bold);
}

TEST(BracketMarkup, ColourWithAndWithoutPrefixAndAlpha) {
  EXPECT_EQ(VXRichLabelTTF::parseColour("0xff00ff00"), VXRichLabelTTF::parseColour("ff00ff00"));
  const auto c = VXRichLabelTTF::parseColour("8000ff00");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->a, 0x80);
  EXPECT_EQ(c->g, 0xff);
  // Seven digits are refused rather than padded, and so are letters that are not hexadecimal.
  EXPECT_FALSE(VXRichLabelTTF::parseColour("ff00ff0"));
  EXPECT_FALSE(VXRichLabelTTF::parseColour("zz00ff00"));
  const auto runs = VXRichLabelTTF::parse("[color=80ff0000]半透明[/color]");
  ASSERT_EQ(runs.size(), 1u);
  // The alpha does not fit in the run's three-part colour and is kept as its opacity.
  EXPECT_EQ(runs[0].opacity, 0x80);
}

TEST(BracketMarkup, ImagesUnknownTagsAndEmptyText) {
  EXPECT_TRUE(VXRichLabelTTF::parse("").empty());
  auto runs = VXRichLabelTTF::parse("花费[image=res/a.png offsety=-4 w=30 h=20][/image]钻石");
  // The image is a run of its own, between the text before it and the text after it.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].img, "res/a.png");
  EXPECT_EQ(runs[1].offsetY, -4);
  EXPECT_EQ(runs[1].w, 30);
  EXPECT_EQ(runs[1].h, 20);
  // An unknown tag, a bad value and a stray close are shown as they stand.
  runs = VXRichLabelTTF::parse("[foo]a[color=red]b[/b]c");
  // Nothing here changes the style, so the text stays in one run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].word, "[foo]a[color=red]b[/b]c");
}

TEST(BracketMarkup, EscapedTextNeverOpensATag) {
  // Both tags in this name would be valid markup if it were not escaped.
  const std::string name = "[color=ffff0000][size=90]坏人";
  const auto runs = VXRichLabelTTF::parse("玩家[color=ff00ff00]" + VXRichLabelTTF::escape(name) +
                                          "[/color]上线了");
  // The whole name is one run that takes its green from the tag around it and keeps the default
  // size, so its own tags had no effect.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].word, name);
  EXPECT_EQ(runs[1].color, (Color3B{0, 255, 0}));
  EXPECT_EQ(runs[1].fontSize, VXRichLabelTTF::kDefaultFontSize);
  EXPECT_EQ(runs[2].word, "上线了");
}

class RichLayoutTest : public vxtest::EngineTest {};

TEST_F(RichLayoutTest, LineBreaksStackLines) {
  auto label = VXRichLabelTTF::createWithParams({.fontSize = 20});
  label->setString("第一行");
  // One line is measured first as a yardstick; half a line more is enough to prove a second line
  // without relying on exact font metrics.
  const float oneLine = label->getContentSize().height;
  label->setString("第一行\n[color=ffff0000]第二行[/color]");
  EXPECT_GT(label->getContentSize().height, oneLine * 1.5f);
  EXPECT_EQ(label->getPlainString(), "第一行\n第二行");
  // The string has been set twice, yet there is one child: a new layout replaces the old one.
  ASSERT_EQ(label->getChildrenCount(), 1u);
  auto* rich = dynamic_cast<engine::RichText*>(label->getChildren()[0].get());
  ASSERT_TRUE(rich);
  EXPECT_EQ(rich->getLineCount(), 2);
  ASSERT_EQ(rich->getElements().size(), 3u);  // text, line break, text
  EXPECT_EQ(rich->getElements()[2].color, (engine::Color4B{255, 0, 0, 255}));
  EXPECT_EQ(rich->getElements()[2].font.size, 20);
  label->enableShadow({1, -1}, 0xff000000u, 0);  // laid out again
  ASSERT_EQ(label->getChildrenCount(), 1u);
  // The child is looked up again because the new layout may have replaced the one that rich
  // pointed to.
  rich = dynamic_cast<engine::RichText*>(label->getChildren()[0].get());
  ASSERT_TRUE(rich);
  EXPECT_EQ(label->getContentSize().height, rich->getContentSize().height);
}

TEST_F(RichLayoutTest, ASizeNoFontCanHaveLaysOutInTheLabelsSize) {
  auto label = VXRichLabelTTF::createWithParams({.fontSize = 18});
  label->setString("[size=1e30]大[/size][size=-3e9]小[/size][size=24.6]中[/size]");
  ASSERT_EQ(label->getChildrenCount(), 1u);
  auto* rich = dynamic_cast<engine::RichText*>(label->getChildren()[0].get());
  ASSERT_TRUE(rich);
  ASSERT_EQ(rich->getElements().size(), 3u);
  // Sizes that are far too large or negative fall back to the label's own 18.
  EXPECT_EQ(rich->getElements()[0].font.size, 18);
  EXPECT_EQ(rich->getElements()[1].font.size, 18);
  // A usable size is rounded, not cut: 24.6 becomes 25.
  EXPECT_EQ(rich->getElements()[2].font.size, 25);
}

TEST(HtmlMarkup, RunsImagesAndPlainText) {
  const auto runs = RichLabel::parse(
      "恭喜<color=#ff0000 fontSize=24 >张三</color>获得<img=res/item/item_1.png />"
      "<color fontSize=20 >x10</color>");
  // The runs are text, coloured text, text, image and text. The last tag gives a size but no
  // colour value, so its text stays white.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].word, "恭喜");
  EXPECT_EQ(runs[1].word, "张三");
  EXPECT_EQ(runs[1].color, (Color3B{255, 0, 0}));
  EXPECT_EQ(runs[1].fontSize, 24);
  EXPECT_EQ(runs[3].img, "res/item/item_1.png");
  EXPECT_EQ(runs[4].word, "x10");
  EXPECT_EQ(runs[4].color, (Color3B{255, 255, 255}));
}

TEST(HtmlMarkup, StringOnlyUnknownTagsAndLineBreaks) {
  EXPECT_EQ(RichLabel::getStringOnly("<color=#00ff00>公告</color>今晚维护"), "公告今晚维护");
  // A tag that the parser does not know is kept as text.
  EXPECT_EQ(RichLabel::getStringOnly("<b>粗</b>"), "<b>粗</b>");
  EXPECT_EQ(RichLabel::getStringOnly("a\nb"), "a\nb");
  EXPECT_EQ(RichLabel::getStringOnly(""), "");
}

TEST(HtmlMarkup, EscapedNamesStayText) {
  // Unescaped, this name would end the colour around it and insert an image.
  const std::string name = "</color><img=res/x.png />";
  const auto runs =
      RichLabel::parse("<color=#00ff00>" + RichLabel::escape(name) + "</color>说：你好");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].word, name);
  EXPECT_EQ(runs[1].word, "说：你好");
  // Reading the plain text undoes the escaping, so the three special characters come back as
  // typed.
  EXPECT_EQ(RichLabel::getStringOnly(RichLabel::escape("a&b<c>")), "a&b<c>");
}

}  // namespace
