/*
 * Checks how FileUtils turns asset paths into files under a resource root and keeps other files
 * out of reach. A path is first normalised as plain text, then resolved on disk with its links
 * followed, and the answer is kept until the cache is purged or the root is set again. The
 * instance is shared by the process, so the fixture resets it around each test and builds a small
 * tree with one file outside the root. Further tests cover the user data directory and atomic
 * writes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  // The files are written before the root is set because a root that is no directory is refused.
  // The secret lies beside the root, so a path that escapes would find a real file, and a refusal
  // cannot be mistaken for a missing one.
  void SetUp() override {
    FileUtils::reset();
    root = tmp.path() / "res";
    tmp.write("res/ui/b.png", "png");
    tmp.write("res/spine/001/001.json", "{}");
    tmp.write("outside/secret.txt", "secret");
    ASSERT_TRUE(files().setResourceRoot(root));
  }
  // Keeps this test's root from reaching later tests through the shared instance.
  void TearDown() override { FileUtils::reset(); }
  FileUtils& files() { return FileUtils::getInstance(); }

  vxtest::TempDir tmp;
  fs::path root;
};

}  // namespace

TEST_F(FileUtilsTest, NormalisesAssetPaths) {
  struct Case {
    // A std::string and not a plain pointer, so that the last case can carry a zero byte: its 13
    // characters are 8 of name, the zero and 4 more. A pointer would end the text at the zero and
    // make it look like a valid path.
    std::string in;
    // Nothing means the path is refused. The leading res/ stands for the root itself, so in
    // "res/../outside/secret.txt" the ".." already steps above it. In "res/ui/x/../b.png" it
    // merely cancels x.
    std::optional<std::string> out;
  } cases[] = {
      {"res/spine/001/001.json", "spine/001/001.json"},
      {"spine/001/001.json", "spine/001/001.json"},
      {"res//ui///b.png", "ui/b.png"},
      {"./res/./ui/b.png", "ui/b.png"},
      {"res/ui/x/../b.png", "ui/b.png"},
      {"ui/res/b.png", "ui/res/b.png"},  // only a leading res/ is the root
      {"res/res/b.png", "res/b.png"},
      {"resources/b.png", "resources/b.png"},
      {"ui/b.png/", "ui/b.png"},
      {"ui/.hidden/..b.png", "ui/.hidden/..b.png"},
      {"ui/./b.png", "ui/b.png"},
      {"ui/b.png/.", "ui/b.png"},
      {"ui/b.png/..", "ui"},
      {"res/res", "res"},
      // Paths that leave the root or name no file.
      {"../outside/secret.txt", std::nullopt},
      {"res/../outside/secret.txt", std::nullopt},
      {"ui/../../outside/secret.txt", std::nullopt},
      {"res/ui/../../../x", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"", std::nullopt},
      {"res/", std::nullopt},
      {"res", std::nullopt},
      {"/", std::nullopt},
      {".", std::nullopt},
      {std::string("ui/b.png\0.txt", 13), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files().normalizePath(c.in), c.out) << c.in;
    // Read in place when the path allows it, the normal form is the same.
    if (auto within = engine::FileUtils::normalFormWithin(c.in)) {
      // This also covers refused paths: a form found in place for one of them would be compared
      // with nothing and fail.
      EXPECT_EQ(std::string(*within), c.out) << c.in;
    }
  }
  // The loop above skips paths without an in-place form, so it would pass even if none were ever
  // found. These two paths must have one.
  EXPECT_EQ(engine::FileUtils::normalFormWithin("res/spine/001.json"), "spine/001.json");
  EXPECT_EQ(engine::FileUtils::normalFormWithin("ui/b.png"), "ui/b.png");
}

TEST_F(FileUtilsTest, AbsolutePathCountsOnlyUnderTheRoot) {
  EXPECT_EQ(files().normalizePath((root / "ui/b.png").string()), "ui/b.png");
  // Starts with the root's own path, but the two ".." cancel ui and then leave the root. A check
  // of the prefix alone would let it through.
  EXPECT_EQ(files().normalizePath((root / "ui/../../outside/secret.txt").string()), std::nullopt);
  EXPECT_EQ(files().normalizePath((tmp.path() / "outside/secret.txt").string()), std::nullopt);
  // A sibling whose name merely starts like the root's is outside it.
  tmp.write("resx/a.txt", "a");
  EXPECT_EQ(files().normalizePath((tmp.path() / "resx/a.txt").string()), std::nullopt);
  // A root given with a trailing slash or through a link is the same root.
  ASSERT_TRUE(files().setResourceRoot(root.string() + "/"));
  EXPECT_EQ(files().normalizePath((root / "ui/b.png").string()), "ui/b.png");
  EXPECT_EQ(files().getStringFromFile("res/ui/b.png"), "png");
  fs::create_directory_symlink(root, tmp.path() / "linked");
  ASSERT_TRUE(files().setResourceRoot(tmp.path() / "linked"));
  // With the root set through a link, absolute paths are accepted by the link's name and by the
  // real directory's name.
  EXPECT_EQ(files().normalizePath((root / "ui/b.png").string()), "ui/b.png");
  EXPECT_EQ(files().normalizePath((tmp.path() / "linked/ui/b.png").string()), "ui/b.png");
  EXPECT_EQ(files().getStringFromFile("res/ui/b.png"), "png");
}

TEST_F(FileUtilsTest, ReadsFilesUnderTheRootOnly) {
  EXPECT_TRUE(files().isFileExist("res/ui/b.png"));
  EXPECT_TRUE(files().isFileExist("ui//b.png"));
  EXPECT_FALSE(files().isFileExist("res/ui/none.png"));
  EXPECT_FALSE(files().isFileExist("res/ui"));  // a directory is no file
  EXPECT_FALSE(files().isFileExist("../outside/secret.txt"));
  EXPECT_EQ(files().getStringFromFile("res/spine/001/001.json"), "{}");
  auto bytes = files().getDataFromFile("ui/b.png");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 3u);
  // The file does exist at that place on disk, so an empty result here is a refusal.
  EXPECT_FALSE(files().getStringFromFile("res/../outside/secret.txt"));
  EXPECT_FALSE(files().getStringFromFile("res/ui/none.png"));
}

TEST_F(FileUtilsTest, LinkLeadingOutOfTheRootIsRefused) {
  fs::create_symlink(tmp.path() / "outside", root / "escape");
  // Here the file itself is the link, while escape above is a linked directory on the way. Both
  // must be caught.
  fs::create_symlink(tmp.path() / "outside/secret.txt", root / "ui/secret.txt");
  fs::create_symlink(root / "ui/b.png", root / "ui/alias.png");  // stays inside
  // Normalising looks at the text alone and sees nothing wrong with this path. The refusal comes
  // in the next step, when the links are followed, so a normalised path is no proof that the file
  // lies inside.
  EXPECT_EQ(files().normalizePath("res/escape/secret.txt"), "escape/secret.txt");
  EXPECT_FALSE(files().fullPathForFilename("res/escape/secret.txt"));
  EXPECT_FALSE(files().isFileExist("res/escape/secret.txt"));
  EXPECT_FALSE(files().getStringFromFile("res/escape/secret.txt"));
  EXPECT_FALSE(files().getStringFromFile("res/ui/secret.txt"));
  EXPECT_EQ(files().getStringFromFile("res/ui/alias.png"), "png");
}

TEST_F(FileUtilsTest, LinksOnTheWayAreFollowedAndTheirAnswerKept) {
  fs::create_directory_symlink(tmp.path() / "outside", root / "away");
  fs::create_directory_symlink(root / "spine", root / "figures");  // stays inside
  files().purgeCachedEntries();  // the links came after the root was set
  struct Case {
    const char* path;
    bool exists;
    // The resolved file, given even when nothing exists there: none.json gets its full path while
    // exists is false. Nothing at all means the path leads out of the root.
    std::optional<fs::path> file;
  } cases[] = {
      {"res/away/secret.txt", false, std::nullopt},
      {"away/../ui/b.png", true, fs::canonical(root) / "ui/b.png"},  // ".." applied first
      {"res/figures/001/001.json", true, fs::canonical(root) / "spine/001/001.json"},
      {"res/figures/001/none.json", false, fs::canonical(root) / "spine/001/none.json"},
  };
  for (int round = 0; round < 2; ++round) {  // the first answer and the kept one
    for (const auto& c : cases) {
      SCOPED_TRACE(c.path);
      EXPECT_EQ(files().isFileExist(c.path), c.exists);
      // The expected paths are canonical because links are followed, so figures shows up as spine.
      // In "away/../ui/b.png" the text is shortened before the link is looked at. Following away
      // first would end up beside the root, where there is no ui.
      EXPECT_EQ(files().fullPathForFilename(c.path), c.file);
    }
  }
  EXPECT_EQ(files().getStringFromFile("res/figures/001/001.json"), "{}");
  EXPECT_FALSE(files().getStringFromFile("res/away/secret.txt"));
}

TEST_F(FileUtilsTest, ResolutionsAreKeptUntilTheRootIsListedAgain) {
  EXPECT_TRUE(files().isFileExist("res/ui/b.png"));
  // These two calls put one found and one missing answer in the cache, so both kinds can be seen
  // to go stale below.
  EXPECT_FALSE(files().isFileExist("res/ui/new.png"));
  // Files that change under the root behind the client's back are not seen...
  fs::remove(root / "ui/b.png");
  std::ofstream(root / "ui/new.png") << "new";
  EXPECT_TRUE(files().isFileExist("res/ui/b.png"));
  EXPECT_FALSE(files().isFileExist("res/ui/new.png"));
  // The kept answer still says the file exists, but reading has to open it and finds nothing.
  EXPECT_FALSE(files().getStringFromFile("res/ui/b.png")) << "a vanished file reads as none";
  // ...until the kept answers are dropped, or the root is set again.
  files().purgeCachedEntries();
  EXPECT_FALSE(files().isFileExist("res/ui/b.png"));
  EXPECT_EQ(files().getStringFromFile("res/ui/new.png"), "new");
  fs::remove(root / "ui/new.png");
  // The root is the same as before, yet setting it drops the kept answers. Otherwise new.png, just
  // removed, would still count as there.
  ASSERT_TRUE(files().setResourceRoot(root));
  EXPECT_FALSE(files().isFileExist("res/ui/new.png"));
}

TEST_F(FileUtilsTest, TheKeptResolutionsAreBounded) {
  // Asks for 11 more distinct names than the bound. Missing files will do, since their answers are
  // kept as well, and the bound is checked after each one and not just at the end.
  for (std::size_t i = 0; i <= FileUtils::kMaxResolvedPaths + 10; ++i) {
    files().isFileExist("res/none/" + std::to_string(i) + ".png");
    ASSERT_LE(files().resolvedPathCount(), FileUtils::kMaxResolvedPaths);
  }
  // Look-ups must still give the right answer after the bound has been reached.
  EXPECT_TRUE(files().isFileExist("res/ui/b.png"));
}

TEST_F(FileUtilsTest, RootThatIsNoDirectoryIsKeptOut) {
  EXPECT_FALSE(files().setResourceRoot(tmp.path() / "none"));
  // A failed change leaves the earlier root in force.
  EXPECT_EQ(files().getResourceRoot(), root);
  FileUtils::reset();
  EXPECT_EQ(files().getResourceRoot(), FileUtils::defaultResourceRoot());
}

TEST_F(FileUtilsTest, UserDataDirIsMadeOwnerOnly) {
  files().setUserDataDir(tmp.path() / "data/vxclient");
  auto dir = files().ensureUserDataDir();
  ASSERT_TRUE(dir);
  EXPECT_TRUE(fs::is_directory(*dir));
  // Neither directory existed, so the parent that had to be made on the way must be closed to
  // others too.
  for (const fs::path& d : {tmp.path() / "data", tmp.path() / "data/vxclient"}) {
    EXPECT_EQ(fs::status(d).permissions() & fs::perms::all, fs::perms::owner_all) << d;
  }
  // Paths in the user directory follow similar rules: ".." is applied to the text first, so a need
  // not exist. Leaving the directory, an absolute path or an empty name gives nothing.
  EXPECT_EQ(files().userFilePath("a/../store.json"), *dir / "store.json");
  EXPECT_FALSE(files().userFilePath("../store.json"));
  EXPECT_FALSE(files().userFilePath("/tmp/store.json"));
  EXPECT_FALSE(files().userFilePath(""));
}

TEST(FileUtilsDefaults, UserDataDirFollowsXdg) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv changes the variable, as the pointer from getenv may not survive that.
  // Afterwards oldXdg serves just to tell whether the variable was set.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  EXPECT_EQ(FileUtils::defaultUserDataDir(), fs::path("/somewhere/data/vxclient"));
  setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(FileUtils::defaultUserDataDir(), fs::path(home) / ".local/share/vxclient");
  }
  // An unset variable is removed again and not left empty, so later tests see the environment as
  // it was.
  if (oldXdg) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST(FileUtilsWrite, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  vxtest::TempDir tmp;
  fs::path file = tmp.path() / "f.json";
  ASSERT_TRUE(FileUtils::writeFileAtomically(file, "old"));
  ASSERT_TRUE(FileUtils::writeFileAtomically(file, "new content"));
  EXPECT_EQ(vxtest::readFile(file), "new content");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A temporary left behind by either write would make this 2.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path())) ++entries;
  EXPECT_EQ(entries, 1);
  // A directory that does not exist: a failure, no file.
  EXPECT_FALSE(FileUtils::writeFileAtomically(tmp.path() / "none/f.json", "x"));
}
