/*
 * Loads bitmap fonts written in the text .fnt format and checks how they are measured, kerned and
 * drawn, mostly through labels and once through the parser alone. The fixture writes a two-glyph
 * font into a temporary resource root, then clears the texture and font caches so that a test
 * reads its own files. Expected widths are sums of glyph advances and kerning taken from that
 * font, and a null renderer supplies the meshes for the drawing check.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// "1" (id 49) advances 10, "2" (id 50) advances 12 and the pair is kerned by -2, so "12" measures
// 20. The lines end in CRLF, which the parser has to accept.
constexpr const char* kFont =
    "info face=\"num\" size=24\r\n"
    "common lineHeight=30 base=24 scaleW=64 scaleH=32 pages=1\r\n"
    "page id=0 file=\"num.png\"\r\n"
    "chars count=2\r\n"
    "char id=49 x=0 y=0 width=8 height=20 xoffset=1 yoffset=4 xadvance=10 page=0\r\n"
    "char id=50 x=10 y=0 width=10 height=20 xoffset=0 yoffset=4 xadvance=12 page=0\r\n"
    "kernings count=1\r\n"
    "kerning first=49 second=50 amount=-2\r\n";

class BitmapFontTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tmp.write("res/placeholders.json", R"({"images": {"res/fonts/num.png": [64, 32]}})");
    tmp.write("res/fonts/num.fnt", kFont);
    // The same font, but its page path climbs two directories from res/fonts and so leaves the
    // resource root.
    tmp.write("res/fonts/escape.fnt",
              std::string(kFont).replace(std::string(kFont).find("num.png"), 7, "../../x.png"));
    ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(tmp.path() / "res"));
    TextureCache::reset();
    BitmapFont::clearCache();
  }
  void TearDown() override {
    BitmapFont::clearCache();
    TextureCache::reset();
    FileUtils::reset();
    EngineTest::TearDown();
  }
  vxtest::TempDir tmp;
};

TEST_F(BitmapFontTest, LabelsMeasureAndDrawWithTheGlyphs) {
  auto label = Label::createWithBMFont("res/fonts/num.fnt", "12");
  ASSERT_NE(label->getBitmapFont(), nullptr);
  EXPECT_EQ(label->getContentSize(), (Size{20, 30}));  // 10 + 12 - 2 of kerning; one line of 30
  // The extra spacing counts once, between the two glyphs: 20 - 2 = 18.
  label->setAdditionalKerning(-2);
  EXPECT_EQ(label->getContentSize().width, 18);
  label->setString("1?2");  // a character the font lacks takes no room
  EXPECT_EQ(label->getContentSize().width, 18);
  scene().addChild(label);
  NullRenderer r;
  r.renderFrame();
  ASSERT_EQ(r.meshes.size(), 2u);
  EXPECT_EQ(r.meshes[0].texture->path, "fonts/num.png");
  // Glyph "1": 8 x 20 at x offset 1, 4 below the line's top (30).
  EXPECT_FLOAT_EQ(r.meshes[0].vertices[0].pos.x, 1);
  // Vertex 0 is the glyph's bottom-left corner and y grows upwards, so its bottom edge is at 6.
  EXPECT_FLOAT_EQ(r.meshes[0].vertices[0].pos.y, 30 - 4 - 20);
}

// Labels of one font and text share their layout; a font loaded again from a changed file is
// measured anew, never with the layout of the font it replaced.
TEST_F(BitmapFontTest, AReloadedFontIsMeasuredAnew) {
  auto first = Label::createWithBMFont("res/fonts/num.fnt", "12");
  auto twin = Label::createWithBMFont("res/fonts/num.fnt", "12");
  EXPECT_EQ(&first->getTextBlock(), &twin->getTextBlock());
  std::string wider(kFont);
  // Eleven characters are swapped for eleven, which changes just the advance of "2".
  wider.replace(wider.find("xadvance=12"), 11, "xadvance=22");
  tmp.write("res/fonts/num.fnt", wider);
  // Clearing the cache makes the next label read the rewritten file, while `first` goes on with
  // the font it already holds.
  BitmapFont::clearCache();
  auto reloaded = Label::createWithBMFont("res/fonts/num.fnt", "12");
  EXPECT_EQ(reloaded->getContentSize().width, 30);  // 10 + 22 - 2 of kerning
  EXPECT_EQ(first->getContentSize().width, 20);
}

TEST_F(BitmapFontTest, AbsentBrokenOrEscapingFontsFallBackToTheStandIn) {
  tmp.write("res/fonts/broken.fnt", "not a font");
  for (const char* path : {"res/fonts/none.fnt", "res/fonts/broken.fnt", "res/fonts/escape.fnt"}) {
    EXPECT_EQ(BitmapFont::load(path), nullptr) << path;
    auto label = Label::createWithBMFont(path, "12");
    EXPECT_EQ(label->getBitmapFont(), nullptr);
    EXPECT_GT(label->getContentSize().width, 0) << path;  // drawn in the TrueType font
  }
}

TEST_F(BitmapFontTest, OutOfRangeNumbersInAFileAreSkipped) {
  // The valid font comes first, so its glyphs and kerning must survive the bad lines after it. The
  // values are negative or too large for an int, and converting such a float unchecked would be
  // undefined behaviour.
  std::string text = std::string(kFont) +
                     "char id=1e30 x=0 y=0 width=8 height=20 xadvance=10 page=0\n"
                     "char id=-5 x=0 y=0 width=8 height=20 xadvance=10 page=0\n"
                     "char id=51 x=0 y=0 width=8 height=20 xadvance=9 page=1e12\n"
                     "kerning first=-1 second=1e20 amount=3\n"
                     "page id=99999999999 file=\"num.png\"\n";
  auto font = BitmapFont::parse(text, "fonts/");
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->glyph(U'1'), nullptr);
  ASSERT_NE(font->glyph(U'3'), nullptr);  // kept, but on no page: measured, never drawn
  EXPECT_EQ(font->page(font->glyph(U'3')->page), nullptr);
  EXPECT_EQ(font->kerning(U'1', U'2'), -2);
}

}  // namespace
