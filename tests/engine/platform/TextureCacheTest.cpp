#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::TexturePtr;

namespace {

// A 3 x 2 RGBA image: red, green, blue / (10,20,30,40), clear white, black.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00"
    "\x02"
    "\x08\x06\x00\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x1c\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0"
    "\xf0"
    "\x1f\x0c\x19\xfe\xff\x67\xe0\x12\x91\xd3\xf8\x0f\xa4\x81\xe0\x3f\x00\x8b\x7a\x0a\x5b\x15\x33"
    "\xe3"
    "\xcb\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    85);

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed test may leave the singletons filled, so they are cleared here as well as in
    // TearDown.
    resetAll();
    // The entries cover one case after another: a listed image without a file, a real file listed
    // at a wrong size, a key in need of normalising, a file that does not decode, two unusable
    // sizes, a path that leaves the root, and the texture of a frame sheet.
    tmp.write("res/placeholders.json", R"({"images": {
        "res/ui/listed.png": [120, 40],
        "res/ui/real.png": [500, 500],
        "ui//other/./b.png": [8, 9],
        "res/ui/broken.png": [16, 16],
        "res/ui/zero.png": [0, 10],
        "res/ui/text.png": ["12", 10],
        "res/../outside.png": [5, 5],
        "res/sheets/bubble.png": [64, 32]}})");
    // kPng is built with an explicit length because it holds zero bytes, and construction from a
    // plain C string would stop at the first of them.
    tmp.write("res/ui/real.png", kPng);
    tmp.write("res/ui/broken.png", "no image at all");
    ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(tmp.path() / "res"));
  }
  void TearDown() override { resetAll(); }
  // The order goes from user to used: frames hold textures, and the texture cache finds its files
  // through FileUtils.
  static void resetAll() {
    SpriteFrameCache::reset();
    TextureCache::reset();
    FileUtils::reset();
  }
  TextureCache& cache() { return TextureCache::getInstance(); }

  // GoogleTest makes a new fixture object for each test, so files written by one test are not seen
  // by the next.
  vxtest::TempDir tmp;
};

}  // namespace

TEST_F(TextureCacheTest, RealFileWinsOverTheManifest) {
  TexturePtr t = cache().addImage("res/ui/real.png");
  ASSERT_TRUE(t);
  // The manifest lists this path at 500 x 500, so a size of 3 x 2 shows that the file was decoded
  // and the entry ignored.
  EXPECT_FALSE(t->placeholder);
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  ASSERT_EQ(t->pixels.size(), 3u * 2 * 4);
  const std::uint8_t firstRow[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
  EXPECT_TRUE(std::equal(std::begin(firstRow), std::end(firstRow), t->pixels.begin()));
  // Pixels are stored row by row from the top, four bytes each, so row 1, column 0 starts at (1 *
  // 3 + 0) * 4 = 12. Red is still 10 beside an alpha of 40, so colours are not multiplied by
  // alpha, which would give about 2.
  EXPECT_EQ(t->pixels[12], 10);
  EXPECT_EQ(t->pixels[15], 40);
  // One texture per file, whatever way the path is written.
  EXPECT_EQ(cache().addImage("ui//real.png"), t);
  EXPECT_EQ(cache().addImage("ui/real.png"), t);
  EXPECT_EQ(cache().addImage("res/ui/real.png"), t);
  // An absolute path below the root is cut down to the same key as the relative spellings.
  EXPECT_EQ(cache().addImage((tmp.path() / "res/ui/real.png").string()), t);
}

TEST_F(TextureCacheTest, ListedAbsentPathGivesAStandIn) {
  TexturePtr t = cache().addImage("res/ui/listed.png");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->placeholder);
  EXPECT_EQ(t->width, 120);
  EXPECT_EQ(t->height, 40);
  EXPECT_EQ(t->caption, "listed.png");
  EXPECT_TRUE(t->pixels.empty());
  EXPECT_EQ(t->colour[3], 255);
  // Manifest keys are normalised like every path.
  TexturePtr b = cache().addImage("res/ui/other/b.png");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->width, 8);
  EXPECT_EQ(b->height, 9);
  // The colour is steady per path and differs between paths.
  TextureCache::reset();
  // The test still holds t after the reset, so this compares two textures made separately for one
  // path.
  EXPECT_EQ(cache().addImage("res/ui/listed.png")->colour, t->colour);
  EXPECT_NE(b->colour, t->colour);
}

TEST_F(TextureCacheTest, NothingForUnlistedBadOrEscapingPaths) {
  struct Case {
    const char* path;
    bool placeholder;  // true: a stand-in; false: nothing
  } cases[] = {
      {"res/ui/unlisted.png", false},
      {"res/ui/zero.png", false},     // listed with an unusable size
      {"res/ui/text.png", false},     // likewise
      {"res/../outside.png", false},  // never under the root
      {"", false},
      {"res/ui/broken.png", true},  // a file that does not decode falls back to its entry
  };
  for (const auto& c : cases) {
    TexturePtr t = cache().addImage(c.path);
    // The expected flag serves for both questions: whether a texture comes back, and whether it is
    // cached afterwards.
    EXPECT_EQ(t != nullptr, c.placeholder) << c.path;
    if (t) {
      EXPECT_TRUE(t->placeholder) << c.path;
    }
    // A failed request must not leave a null entry that hasTexture would then report as present.
    EXPECT_EQ(cache().hasTexture(c.path), c.placeholder) << c.path;
  }
}

TEST_F(TextureCacheTest, ImageAvailableForFilesAndListedStandIns) {
  EXPECT_TRUE(cache().isImageAvailable("res/ui/real.png"));
  EXPECT_TRUE(cache().isImageAvailable("res/ui/listed.png"));
  EXPECT_FALSE(cache().isImageAvailable("res/ui/unlisted.png"));
  EXPECT_FALSE(cache().isImageAvailable("res/../outside.png"));
  // Skipped entries keep the spelling and order of the manifest; sorted keys would put
  // res/../outside.png first. The entry for broken.png is not among them, because its size is
  // usable and the fault lies in the file.
  EXPECT_EQ(cache().skippedManifestEntries(),
            (std::vector<std::string>{"res/ui/zero.png", "res/ui/text.png", "res/../outside.png"}));
}

TEST_F(TextureCacheTest, FeatureManifestsFollowTheMainOneInNameOrder) {
  // The later name is written first, so the result depends on the names and not on the order in
  // which the files were made.
  tmp.write("res/placeholders/b_shop.json", R"({"images": {"res/shop/a.png": [30, 20]}})");
  tmp.write("res/placeholders/a_hero.json",
            R"({"images": {"res/shop/a.png": [10, 10], "res/ui/listed.png": [7, 7]}})");
  // This is valid JSON but not an object with images, so the file is skipped as a whole.
  tmp.write("res/placeholders/c_bad.json", "[1]");
  tmp.write("res/placeholders/notes.txt", R"({"images": {"res/x.png": [4, 4]}})");
  ASSERT_TRUE(cache().placeholderSize("res/shop/a.png"));
  // a_hero.json gives 10 x 10 and b_shop.json then replaces it with 30 x 20. In the same way
  // listed.png goes from 120 x 40 in the main manifest to 7 x 7.
  EXPECT_EQ(*cache().placeholderSize("res/shop/a.png"), (std::pair<int, int>{30, 20}));
  EXPECT_EQ(*cache().placeholderSize("res/ui/listed.png"), (std::pair<int, int>{7, 7}));
  // The file that lists this image does not end in .json and is therefore not read as a manifest.
  EXPECT_FALSE(cache().placeholderSize("res/x.png"));
  // A manifest that cannot be used is reported by its path below the root, in the same list as
  // single bad entries. The conflicts checked next come in the order they were met: listed.png
  // while reading a_hero.json, then a.png while reading b_shop.json.
  EXPECT_EQ(cache().skippedManifestEntries().back(), "placeholders/c_bad.json");
  // The same image at two sizes is reported; a listing again at the same size is not.
  EXPECT_EQ(cache().conflictingManifestEntries(),
            (std::vector<std::string>{"res/ui/listed.png", "res/shop/a.png"}));
}

// A frame, ring or highlight stands in as its outline (drawn in SpriteTest).
TEST_F(TextureCacheTest, AnOutlineEntryMarksItsStandIn) {
  // The third element of an entry is optional. Its known value is "outline"; another word makes
  // the entry unusable instead of being ignored.
  tmp.write("res/placeholders/a_frames.json",
            R"({"images": {"res/ui/ring.png": [40, 40, "outline"], "res/ui/box.png": [40, 40],
                "res/ui/odd.png": [40, 40, "dashed"]}})");
  tmp.write("res/placeholders/b_frames.json", R"({"images": {"res/ui/ring.png": [40, 40]}})");
  auto ring = cache().addImage("res/ui/ring.png");
  ASSERT_TRUE(ring);
  EXPECT_FALSE(ring->outline) << "the later listing wins";
  // Both listings say 40 x 40, so the conflict comes from the outline mark alone: the mark is
  // compared as well as the size.
  EXPECT_EQ(cache().conflictingManifestEntries(), std::vector<std::string>{"res/ui/ring.png"});
  EXPECT_EQ(cache().skippedManifestEntries().back(), "res/ui/odd.png");
  // The manifests were read for the first half of the test, so the cache has to be made again
  // before the changed b_frames.json can count.
  TextureCache::reset();
  tmp.write("res/placeholders/b_frames.json", R"({"images": {}})");
  ring = cache().addImage("res/ui/ring.png");
  ASSERT_TRUE(ring);
  EXPECT_TRUE(ring->placeholder && ring->outline);
  EXPECT_FALSE(cache().addImage("res/ui/box.png")->outline);
}

// Runs on the resources of the source tree instead of the temporary one, so it does without the
// fixture and handles the singletons itself. A new manifest entry with a bad size, an unknown mark
// or a size that differs from another manifest makes it fail.
TEST(ShippedPlaceholders, EveryEntryIsUsable) {
  FileUtils::reset();
  TextureCache::reset();
  ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(engine::FileUtils::sourceResourceRoot()));
  // Checked first, so that the empty lists below speak about a main manifest that is really there.
  ASSERT_TRUE(FileUtils::getInstance().isFileExist("res/placeholders.json"));
  EXPECT_EQ(TextureCache::getInstance().skippedManifestEntries(), std::vector<std::string>{});
  // One size per image across every manifest.
  EXPECT_EQ(TextureCache::getInstance().conflictingManifestEntries(), std::vector<std::string>{});
  TextureCache::reset();
  FileUtils::reset();
}

TEST_F(TextureCacheTest, MissingOrMalformedManifestMeansNoStandIns) {
  // The wrong shapes include an array at the top, a number in place of the images object, and text
  // that breaks off inside it.
  for (const char* manifest : {"", "[1]", "{\"images\": 3}", "{\"images\": {"}) {
    // Without the reset the cache would go on using the manifest read in the round before.
    TextureCache::reset();
    tmp.write("res/placeholders.json", manifest);
    EXPECT_FALSE(cache().addImage("res/ui/listed.png")) << manifest;
    EXPECT_TRUE(cache().addImage("res/ui/real.png")) << manifest;
    EXPECT_EQ(cache().skippedManifestEntries(), std::vector<std::string>{"placeholders.json"});
  }
}

TEST_F(TextureCacheTest, RemovalAndReleaseOfUnusedTextures) {
  TexturePtr held = cache().addImage("res/ui/listed.png");
  // The returned pointers are dropped here and on the next line, so the cache is the sole owner of
  // these two textures and they count as unused.
  cache().addImage("res/ui/real.png");
  cache().addImage("res/ui/other/b.png");
  EXPECT_EQ(cache().textureCount(), 3u);

  cache().removeUnusedTextures();
  EXPECT_TRUE(cache().hasTexture("res/ui/listed.png"));
  EXPECT_FALSE(cache().hasTexture("res/ui/real.png"));
  EXPECT_FALSE(cache().hasTexture("res/ui/other/b.png"));

  // The key is normalised here too: the texture was loaded as res/ui/listed.png.
  cache().removeTextureForKey("ui/listed.png");
  EXPECT_FALSE(cache().hasTexture("res/ui/listed.png"));
  EXPECT_EQ(held->width, 120);  // a holder keeps its texture
  // Loading again makes a new one.
  TexturePtr again = cache().addImage("res/ui/listed.png");
  EXPECT_NE(again, held);
  cache().removeTexture(held);  // no longer the cached one: nothing happens
  EXPECT_TRUE(cache().hasTexture("res/ui/listed.png"));
  // Removal by pointer works here because this is the very texture the cache holds under that
  // path.
  cache().removeTexture(again);
  EXPECT_FALSE(cache().hasTexture("res/ui/listed.png"));
}

TEST_F(TextureCacheTest, FramesFromASheet) {
  // The texture, bubble.png, has no file but is listed at 64 x 32, and rectangles are checked
  // against that size. The frame "outside" reaches x = 40 + 32 = 72 and is refused; "bad" has two
  // numbers instead of four. The good frames of the sheet are still added, so the call returns 2.
  tmp.write("res/sheets/bubble.plist", R"({"frames": {
      "bubble_1": {"rect": [0, 0, 32, 32]},
      "bubble_2": {"rect": [32, 0, 16, 32], "rotated": true, "offset": [1, -2],
                   "sourceSize": [40, 40]},
      "outside": {"rect": [40, 0, 32, 32]},
      "bad": {"rect": [0, 0]}}})");
  auto& frames = SpriteFrameCache::getInstance();
  EXPECT_EQ(frames.addSpriteFramesWithFile("res/sheets/bubble.plist"), 2);
  auto f1 = frames.getSpriteFrameByName("bubble_1");
  auto f2 = frames.getSpriteFrameByName("bubble_2");
  ASSERT_TRUE(f1 && f2);
  // The sheet names no texture, so the .png of the same name beside it is taken, through the
  // texture cache.
  EXPECT_EQ(f1->texture, cache().getTextureForKey("res/sheets/bubble.png"));
  // Without a sourceSize the original size is that of the rectangle, here 32 wide.
  EXPECT_EQ(f1->originalWidth, 32);
  EXPECT_TRUE(f2->rotated);
  EXPECT_EQ(f2->x, 32);
  EXPECT_EQ(f2->offsetY, -2);
  EXPECT_EQ(f2->originalHeight, 40);
  EXPECT_FALSE(frames.hasSpriteFrame("outside"));
  EXPECT_FALSE(frames.hasSpriteFrame("bad"));

  // A sheet naming its texture, relative to its folder; and one whose texture is nowhere.
  tmp.write("res/sheets/named.plist",
            R"({"texture": "../ui/real.png", "frames": {"dot": {"rect": [1, 1, 2, 1]}}})");
  // From the folder sheets, ../ui/real.png leads to ui/real.png. The rectangle ends at x = 1 + 2 =
  // 3 and y = 1 + 1 = 2, exactly the edges of the 3 x 2 image, which is still inside.
  EXPECT_EQ(frames.addSpriteFramesWithFile("sheets/named.plist"), 1);
  EXPECT_EQ(frames.getSpriteFrameByName("dot")->texture->width, 3);
  tmp.write("res/sheets/lost.plist", R"({"frames": {"x": {"rect": [0, 0, 1, 1]}}})");
  // lost.png is neither a file nor listed, and a sheet without a texture adds no frames.
  EXPECT_EQ(frames.addSpriteFramesWithFile("res/sheets/lost.plist"), 0);
  EXPECT_EQ(frames.addSpriteFramesWithFile("res/sheets/none.plist"), 0);
  tmp.write("res/sheets/junk.plist", "junk");
  EXPECT_EQ(frames.addSpriteFramesWithFile("res/sheets/junk.plist"), 0);
  // Two bubble frames and the dot; the failed sheets added nothing.
  EXPECT_EQ(frames.frameCount(), 3u);

  // A sheet is read once: added again after its frames went, it gives what was read.
  std::ofstream(tmp.path() / "res/sheets/bubble.plist") << "junk";
  frames.removeSpriteFrames();
  // The file now holds junk, so the two frames come from the sheet data kept in memory. It is
  // found under the normalised path, since the first call wrote the name with res/ in front.
  EXPECT_EQ(frames.addSpriteFramesWithFile("sheets/bubble.plist"), 2);
  EXPECT_TRUE(frames.hasSpriteFrame("bubble_2"));
}

TEST_F(TextureCacheTest, FramesRemovedByNameAndWhenUnused) {
  auto& frames = SpriteFrameCache::getInstance();
  auto make = [&](float w) {
    auto f = std::make_shared<engine::SpriteFrame>();
    // The frames share one cached texture, which lets the end of the test follow who still keeps
    // it alive.
    f->texture = cache().addImage("res/ui/listed.png");
    f->width = w;
    return f;
  };
  frames.addSpriteFrame(make(1), "a");
  frames.addSpriteFrame(make(2), "b");
  frames.addSpriteFrame(make(3), "a");  // replaces
  EXPECT_EQ(frames.getSpriteFrameByName("a")->width, 3);
  auto held = frames.getSpriteFrameByName("b");

  // The frame "b" is also held by the test and stays; "a" is held by the cache alone and goes.
  frames.removeUnusedSpriteFrames();
  EXPECT_FALSE(frames.hasSpriteFrame("a"));
  EXPECT_TRUE(frames.hasSpriteFrame("b"));
  // The texture stays while a frame holds it, and goes once the frames are gone.
  cache().removeUnusedTextures();
  EXPECT_TRUE(cache().hasTexture("res/ui/listed.png"));
  frames.removeSpriteFrameByName("b");
  // Removing the name drops the cache's reference to the frame, and this drops the last one. The
  // texture counts as unused only after both.
  held.reset();
  EXPECT_FALSE(frames.hasSpriteFrame("b"));
  cache().removeUnusedTextures();
  EXPECT_FALSE(cache().hasTexture("res/ui/listed.png"));
}

// An image or a frame sheet found missing is looked for once: asked again (a battle asks for a
// projectile at every shot) it touches no file, so one written meanwhile stays unseen until the
// caches are made again; the miss is printed once and listed for the shipped-files checks.
TEST_F(TextureCacheTest, AMissingImageOrSheetIsLookedForOnce) {
  testing::internal::CaptureStdout();
  // Asking three times tells one printed miss apart from one per call.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(cache().addImage("res/ui/late.png"));
    EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/sheets/late.plist"), 0);
  }
  const std::string printed = testing::internal::GetCapturedStdout();
  auto count = [&](std::string_view what) {
    std::size_t n = 0;
    // The search goes on one character after the last hit, so it counts repeated messages instead
    // of stopping at the first.
    for (auto at = printed.find(what); at != std::string::npos; at = printed.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("image not found: ui/late.png"), 1u) << printed;
  EXPECT_EQ(count("sheets/late.plist not found"), 1u) << printed;
  // The set holds the normalised path. The image of the missing sheet is not in it, because a
  // sheet that is not found asks for no texture.
  EXPECT_EQ(cache().missingImages(), std::set<std::string>{"ui/late.png"});
  EXPECT_EQ(SpriteFrameCache::getInstance().missingSheets(), std::vector<std::string>{"sheets/late.plist"});

  tmp.write("res/ui/late.png", kPng);
  tmp.write("res/sheets/late.plist", R"({"frames": {"late_1": {"rect": [0, 0, 3, 2]}}})");
  tmp.write("res/sheets/late.png", kPng);
  EXPECT_FALSE(cache().addImage("res/ui/late.png")) << "not looked for again";
  EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/sheets/late.plist"), 0);
  resetAll();
  // resetAll also cleared FileUtils, so the root has to be set again before the new caches can
  // find the files.
  ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(tmp.path() / "res"));
  EXPECT_TRUE(cache().addImage("res/ui/late.png"));
  EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/sheets/late.plist"), 1);
  EXPECT_TRUE(SpriteFrameCache::getInstance().missingSheets().empty());
}
