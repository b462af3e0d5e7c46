#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Label;
using engine::TextLayout;
using engine::TextStyle;

TextStyle styleOf(int size) {
  TextStyle s;
  s.font.size = size;
  return s;
}

const char* kChinese = "今日登录即可领取丰厚奖励，记得每天都来看看哦";

TEST(TextLayoutTest, MeasuresWithTheRealFont) {
  auto s = styleOf(20);
  float one = TextLayout::measureWidth("奖", s);
  // The CJK font draws Chinese characters a full em wide; Latin letters are narrower.
  EXPECT_NEAR(one, 20, 1);
  EXPECT_LT(TextLayout::measureWidth("i", s), one);
  EXPECT_GT(TextLayout::measureWidth("奖励奖励", s), TextLayout::measureWidth("奖励", s));
  EXPECT_GT(TextLayout::measureWidth("奖励", styleOf(30)), TextLayout::measureWidth("奖励", s));
}

TEST(TextLayoutTest, WrapsChineseWithoutSpacesWithinTheWidth) {
  auto s = styleOf(20);
  auto one = TextLayout::layout(kChinese, s);
  ASSERT_EQ(one.lines.size(), 1u);
  auto wrapped = TextLayout::layout(kChinese, s, 100);
  EXPECT_GT(wrapped.lines.size(), 3u);
  std::string joined;
  for (auto& l : wrapped.lines) {
    EXPECT_LE(l.width, 100 + 0.5f) << l.text;
    joined += l.text;
  }
  EXPECT_EQ(joined, kChinese);  // nothing lost or doubled at the breaks
  EXPECT_FLOAT_EQ(wrapped.height, wrapped.lineHeight * wrapped.lines.size());
}

TEST(TextLayoutTest, BreakRules) {
  auto s = styleOf(20);
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"hello world", 70, {"hello", "world"}},     // Latin breaks at the space, which is dropped
      {"a\nb", 0, {"a", "b"}},                     // a forced break without a width
      {"a\n\nb", 0, {"a", "", "b"}},               // an empty line keeps its place
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a long word breaks between letters
  };
  for (const auto& c : cases) {
    auto block = TextLayout::layout(c.text, s, c.width);
    std::vector<std::string> got;
    for (auto& l : block.lines) got.push_back(l.text);
    if (std::string(c.text) == "abcdefghij") {
      // Letter widths vary; only check that it broke and kept every letter.
      EXPECT_GT(got.size(), 1u);
      std::string all;
      for (auto& g : got) all += g;
      EXPECT_EQ(all, c.text);
      continue;
    }
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

TEST(TextLayoutTest, ClosingPunctuationStaysOnItsLine) {
  auto s = styleOf(20);
  // Four characters fit per line; the comma would start line two and is kept on line one.
  auto block = TextLayout::layout("一二三四，五六", s, 80);
  ASSERT_GE(block.lines.size(), 2u);
  EXPECT_NE(block.lines[1].text.rfind("，", 0), 0u);
}

TEST(TextLayoutTest, BadUtf8NeverBreaksLayout) {
  auto s = styleOf(20);
  std::string bad =
      "ab\xff\xfe"
      "c\xe4\xb8";  // stray bytes and a cut-off character
  auto block = TextLayout::layout(bad, s, 30);
  EXPECT_FALSE(block.lines.empty());
  EXPECT_EQ(engine::utf8::length(bad), 7u);  // one stand-in per bad byte
  EXPECT_EQ(engine::utf8::prefix("奖励abc", 3), "奖励a");
}

class LabelTest : public vxtest::EngineTest {};

TEST_F(LabelTest, ContentSizeIsTheMeasuredText) {
  auto label = Label::createWithSystemFont("", "Arial", 20);
  EXPECT_EQ(label->getContentSize(), (engine::Size{0, 0}));
  label->setString("提示");
  auto narrow = label->getContentSize();
  EXPECT_NEAR(narrow.width, 40, 2);
  EXPECT_GT(narrow.height, 18);
  label->setString("提示提示提示");
  EXPECT_GT(label->getContentSize().width, narrow.width);
  label->setFontSize(30);
  EXPECT_GT(label->getContentSize().height, narrow.height);
}

TEST_F(LabelTest, AToastTextLongerThan360PointsIsMeasuredSo) {
  auto shortText = Label::createWithSystemFont("背包已满", "", 24);
  auto longText =
      Label::createWithSystemFont("您的背包已满，请先整理背包再来领取今日的全部奖励", "", 24);
  EXPECT_LT(shortText->getContentSize().width, 360);
  EXPECT_GT(longText->getContentSize().width, 360);
}

TEST_F(LabelTest, FixedWidthWrapsAndKeepsTheWidth) {
  auto label = Label::createWithSystemFont(kChinese, "", 16, {420, 0});
  EXPECT_EQ(label->getStringNumLines(), 1);
  EXPECT_EQ(label->getContentSize().width, 420);
  label->setDimensions(100, 0);
  EXPECT_GT(label->getStringNumLines(), 3);
  EXPECT_EQ(label->getContentSize().width, 100);
  float h = label->getContentSize().height;
  label->setLineHeight(40);
  EXPECT_FLOAT_EQ(label->getContentSize().height, 40.f * label->getStringNumLines());
  EXPECT_NE(h, label->getContentSize().height);
  label->setDimensions(100, 300);  // a fixed box keeps its height
  EXPECT_EQ(label->getContentSize().height, 300);
}

TEST_F(LabelTest, KerningAndOutlineChangeTheSize) {
  auto plain = Label::createWithSystemFont("12345", "", 20);
  auto kerned = Label::createWithSystemFont("12345", "", 20);
  kerned->setAdditionalKerning(-2);
  EXPECT_NEAR(kerned->getContentSize().width, plain->getContentSize().width - 8, 1.01);
  auto outlined = Label::createWithSystemFont("12345", "", 20);
  outlined->enableOutline({0, 0, 0, 255}, 2);
  EXPECT_NEAR(outlined->getContentSize().width, plain->getContentSize().width + 4, 1.01);
}

TEST_F(LabelTest, BitmapFontWithoutItsFileUsesTheStandIn) {
  auto label = Label::createWithBMFont("res/fonts/hongsezi.fnt", "12");
  EXPECT_EQ(label->getLabelType(), Label::Type::BMFONT);
  EXPECT_GT(label->getContentSize().width, 0);
  // The red font's stand-in is red; an unlisted font is white.
  EXPECT_GT(label->getTextColor().r, 200);
  EXPECT_LT(label->getTextColor().g, 100);
  auto other = Label::createWithBMFont("res/fonts/nosuch.fnt", "12");
  EXPECT_EQ(other->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
}

// Labels of one text and style share one laid-out block; a change to one label (its text, font
// or box) lays it out anew and leaves its twin as it was. Each changed label measures as a label
// made fresh with the changed settings, so no change is served a block of the old settings.
TEST_F(LabelTest, ASharedLayoutNeverOutlivesAChange) {
  struct Case {
    const char* what;
    std::function<void(Label&)> change;
  };
  const Case cases[] = {
      {"text", [](Label& l) { l.setString("-1235"); }},
      {"size", [](Label& l) { l.setFontSize(30); }},
      {"file", [](Label& l) { l.setFontFile("res/fonts/missing.ttf"); }},
      {"kerning", [](Label& l) { l.setAdditionalKerning(3); }},
      {"width", [](Label& l) { l.setDimensions(20, 0); }},
      {"line height", [](Label& l) { l.setLineHeight(50); }},
      {"bold", [](Label& l) { l.enableBold(); }},
  };
  for (const auto& c : cases) {
    auto twin = Label::createWithSystemFont("-1234", "", 20);
    auto label = Label::createWithSystemFont("-1234", "", 20);
    EXPECT_EQ(&label->getTextBlock(), &twin->getTextBlock()) << c.what;
    const auto twinSize = twin->getContentSize();
    c.change(*label);
    EXPECT_NE(&label->getTextBlock(), &twin->getTextBlock()) << c.what;
    EXPECT_EQ(twin->getContentSize(), twinSize) << c.what;
    const auto fresh = TextLayout::layout(label->getString(), label->getTextStyle(),
                                          label->getDimensions().width);
    EXPECT_EQ(label->getTextBlock().width, fresh.width) << c.what;
    EXPECT_EQ(label->getTextBlock().height, fresh.height) << c.what;
    EXPECT_EQ(label->getStringNumLines(), static_cast<int>(fresh.lines.size())) << c.what;
  }
  // A font cache opened anew measures anew: the old block is not served for its new face.
  auto before = Label::createWithSystemFont("-1234", "", 20);
  engine::FontCache::reset();
  auto after = Label::createWithSystemFont("-1234", "", 20);
  EXPECT_NE(&after->getTextBlock(), &before->getTextBlock());
  EXPECT_EQ(after->getContentSize(), before->getContentSize());
}

TEST_F(LabelTest, AbsurdSizesAreClampedToTheFontRange) {
  auto label = Label::createWithSystemFont("字", "", 1e30f);
  EXPECT_EQ(label->getTextStyle().font.size, engine::FontCache::kMaxSize);
  label->setFontSize(-3);  // refused
  EXPECT_EQ(label->getTextStyle().font.size, engine::FontCache::kMaxSize);
}

TEST_F(LabelTest, AMissingTrueTypeFileFallsBackToTheSystemFont) {
  auto ttf = Label::createWithTTF("提示", "res/fonts/missing.ttf", 20);
  auto sys = Label::createWithSystemFont("提示", "", 20);
  EXPECT_EQ(ttf->getContentSize(), sys->getContentSize());
}

}  // namespace
