/*
 * Checks that the key-value store keeps its values in a file across restarts and copes with bad
 * files and failed writes. The fixture puts the user data directory inside a temporary one, and a
 * restart is played by resetting the singleton, so the next store() call has to read the file.
 * Between those points reads are answered from memory, even while the file cannot be written.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::reset();
    UserDefault::reset();
    // Must come before the first store() call, so that the store works in the temporary directory
    // and leaves the user's real one alone.
    FileUtils::getInstance().setUserDataDir(tmp.path() / "vxclient");
  }
  void TearDown() override {
    UserDefault::reset();
    FileUtils::reset();
  }
  UserDefault& store() { return UserDefault::getInstance(); }
  fs::path file() const { return tmp.path() / "vxclient" / UserDefault::kFileName; }
  // A new process reading what the last one wrote.
  void restart() { UserDefault::reset(); }

  vxtest::TempDir tmp;
};

}  // namespace

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
  EXPECT_FALSE(store().getBoolForKey("star", false));
  EXPECT_EQ(store().getStringForKey("uuid", "none"), "none");
  EXPECT_FALSE(fs::exists(file()));  // reading writes nothing

  store().setBoolForKey("star", true);
  store().setIntegerForKey("count", -42);
  store().setDoubleForKey("volume", 0.25);
  store().setStringForKey("uuid", "a1b2-中文");
  // There is no flush before this, so the setters themselves must have written the file.
  restart();
  EXPECT_TRUE(store().getBoolForKey("star"));
  EXPECT_EQ(store().getIntegerForKey("count"), -42);
  EXPECT_DOUBLE_EQ(store().getDoubleForKey("volume"), 0.25);
  EXPECT_EQ(store().getStringForKey("uuid"), "a1b2-中文");

  store().deleteValueForKey("uuid");
  store().setBoolForKey("star", false);
  restart();
  EXPECT_FALSE(store().hasKey("uuid"));
  // The default is true, so a false result proves that the stored false was found and not taken
  // for a missing key.
  EXPECT_FALSE(store().getBoolForKey("star", true));
}

TEST_F(UserDefaultTest, ReadsOfAnotherTypeFallBackSensibly) {
  store().setStringForKey("n", "12");
  store().setStringForKey("word", "abc");
  store().setDoubleForKey("big", 1e12);
  // Text that reads as a number is converted; "abc" below does not, and gives the caller's
  // default.
  EXPECT_EQ(store().getIntegerForKey("n"), 12);
  EXPECT_EQ(store().getIntegerForKey("word", 7), 7);
  EXPECT_EQ(store().getIntegerForKey("big", 7), 7);  // beyond int: the default
  EXPECT_EQ(store().getIntegerForKey("missing", 3), 3);
}

TEST_F(UserDefaultTest, FileIsOwnerOnlyAndWrittenWithoutLeftovers) {
  store().setStringForKey("uuid", "u");
  ASSERT_TRUE(store().flush());
  // The mask keeps the permission bits alone, so the comparison is exact: neither group nor others
  // may have a right.
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(file().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(file().parent_path())) {
    names.push_back(e.path().filename().string());
  }
  // An exact list of names shows that no temporary file stays beside the store after a write.
  EXPECT_EQ(names, std::vector<std::string>{std::string(UserDefault::kFileName)});
}

TEST_F(UserDefaultTest, CorruptFileGivesAnEmptyStoreAndIsKept) {
  for (const char* bad : {"{\"star\": tr", "[1, 2]", "", "\x01\x02"}) {
    // The store is dropped before the file is replaced, so the next access reads the bad text.
    restart();
    tmp.write("vxclient/UserDefault.json", bad);
    EXPECT_FALSE(store().getBoolForKey("star")) << bad;
    EXPECT_FALSE(store().hasKey("star"));
    // This write puts a fresh, valid file in place; the bad text must by then have been moved
    // aside.
    store().setBoolForKey("star", true);
    restart();
    EXPECT_TRUE(store().getBoolForKey("star")) << bad;
    // The copy is compared in each round, so a later corrupt file replaces the copy of the earlier
    // one.
    EXPECT_EQ(vxtest::readFile(tmp.path() / "vxclient/UserDefault.json.corrupt"), bad);
  }
}

TEST_F(UserDefaultTest, TextThatIsNoUtf8IsStoredWithoutAFault) {
  store().setStringForKey("uuid", "ab\xff");
  store().setBoolForKey("star", true);
  restart();
  EXPECT_TRUE(store().getBoolForKey("star"));
  // The byte ff cannot occur in UTF-8. The test asks for the key but not for its text, which need
  // not come back unchanged.
  EXPECT_TRUE(store().hasKey("uuid"));
}

TEST_F(UserDefaultTest, FailedWriteKeepsTheValueAndFlushRetries) {
  // The data directory is a file: nothing can be written there.
  tmp.write("vxclient", "not a directory");
  store().setIntegerForKey("count", 5);
  // The value is held in memory although the write failed, which is what lets a later flush still
  // save it.
  EXPECT_EQ(store().getIntegerForKey("count"), 5);
  EXPECT_FALSE(store().flush());
  fs::remove(tmp.path() / "vxclient");
  EXPECT_TRUE(store().flush());
  restart();
  EXPECT_EQ(store().getIntegerForKey("count"), 5);
}
