/*
 * Runs the start-up sequence and checks what it leaves behind in globals and singletons: the drawn
 * tip, the loaded tables, the tutorial steps and the payment address. Most checks go through
 * quietRun, which keeps both the returned summary and the printed output. Because the run writes
 * to process-wide state, the fixture puts that state back after each test. A separate test checks
 * that the constants for battle kinds and event names do not collide.
 */
#include <gtest/gtest.h>

#include <set>

#include "src/config/Config.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/init/AppInit.h"
#include "src/init/CustomEvent.h"
#include "src/init/GameConstants.h"
#include "src/init/GlobalValues.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/network/http/HttpRequest.h"
#include "tests/support/TempDir.h"

namespace {

// TearDown clears the tables, configuration, tip index, tutorial and user, so a test does not
// start from what an earlier one loaded or chose.
class AppInitTest : public ::testing::Test {
 protected:
  void TearDown() override {
    GameData::reset();
    vx::Config::reset();
    EsotericaIndex = 0;
    GuideMarg::reset();
    // reset() does not remove the steps, as the tutorial test shows by resetting between its cases
    // and still finding them. They have to be emptied separately.
    GuideMarg::getInstance().useSteps({});
    GameUser::reset();
    gameUser().links() = GameUser::Links{};
  }
  // Captures standard output only for the duration of the run and stores it in output_, so a test
  // can look for a message after the call. A second call replaces the text of the first.
  AppInit::Summary quietRun(const std::string& dir = "") {
    testing::internal::CaptureStdout();
    auto summary = AppInit::run({.staticDataDir = dir});
    output_ = testing::internal::GetCapturedStdout();
    return summary;
  }
  std::string output_;
};

TEST_F(AppInitTest, PicksATipAmongTheShippedOnes) {
  auto summary = quietRun();
  // The index counts from 1; 0 is kept for having no tip.
  EXPECT_GE(EsotericaIndex, 1);
  EXPECT_LE(EsotericaIndex, 25);
  EXPECT_EQ(summary.tipIndex, EsotericaIndex);
  EXPECT_FALSE(summary.tip.empty());
  EXPECT_GE(gameData().loadedFileCount(), 1u);
  EXPECT_NE(output_.find("tables loaded"), std::string::npos);
  EXPECT_NE(output_.find(summary.tip), std::string::npos);
  EXPECT_DOUBLE_EQ(EsotericaTime, 5.0);
  EXPECT_GT(ArenaGuideOSTime, 0);
  EXPECT_EQ(winSize, kDesignSize);
  EXPECT_EQ(winWidth, kDesignSize.width);
}

// With two tips, drawing past either end would show within a few launches.
TEST_F(AppInitTest, TipPositionStaysWithinTheTable) {
  vxtest::TempDir dir;
  dir.write("logintips.json", R"([{"id": 1.0, "tips": "a"}, {"id": 2.0, "tips": "b"}])");
  std::set<int> drawn;
  // If both tips are equally likely, 40 launches that draw only one of them have a chance of 2 in
  // 2^40, so the final check for two distinct positions practically does not fail by luck.
  for (int i = 0; i < 40; ++i) {
    auto summary = quietRun(dir.path().string());
    ASSERT_TRUE(EsotericaIndex == 1 || EsotericaIndex == 2) << EsotericaIndex;
    EXPECT_EQ(summary.tip, EsotericaIndex == 1 ? "a" : "b");
    drawn.insert(EsotericaIndex);
  }
  EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(AppInitTest, MissingTipsLeaveNoTipAndDoNotCrash) {
  vxtest::TempDir dir;
  // The text breaks off inside its second field, so it cannot be parsed as JSON. The run must
  // still return, and its output must name the file.
  dir.write("logintips.json", R"([{"id": 1.0, )");
  auto summary = quietRun(dir.path().string());
  EXPECT_EQ(EsotericaIndex, 0);
  EXPECT_TRUE(summary.tip.empty());
  EXPECT_NE(output_.find("logintips.json"), std::string::npos);
}

// The start-up as the client runs it, with no table loaded and no tutorial step read before: the
// tutorial holds the shipped steps afterwards, so a won stage starts the group it triggers, and
// nothing read a table before the load (the test harness fails a read before it).
TEST_F(AppInitTest, TheTutorialReadsItsStepsOnceTheTablesAreLoaded) {
  GameData::reset();
  // The steps are emptied before the run, so whatever the cases below find must have been read
  // during it.
  GuideMarg::getInstance().useSteps({});
  GAME_API.clear();  // no server to save the position to
  quietRun();
  // The stage that was won and the position the tutorial should then take. Stage 4 triggers no
  // group, which shows as a position starting with 0.
  struct StageGroup {
    int stage;
    GuidePosition start;
  } cases[] = {{3, {2, 1}}, {6, {1, 1}}, {9, {13, 1}}, {4, {0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    // Drops the position reached in the previous case, so each stage is judged from a fresh
    // tutorial.
    GuideMarg::reset();
    gameUser().setInstancingId(c.stage);
    EXPECT_EQ(GuideMarg::getInstance().getGuideSteps(), c.start);
  }
}

TEST_F(AppInitTest, PaymentServerFollowsTheBuildType) {
  quietRun();
  EXPECT_EQ(GAME_PAY_URL, PAYURL_RELEASE);
  // Two different addresses make it visible which variable was chosen. Only "release" selects the
  // release one; any other name, such as "anything", falls to the debug one.
  PAYURL_RELEASE = "http://release:8092/pay/";
  PAYURL_DEBUG = "http://debug:8092/pay/";
  EXPECT_EQ(payUrlForModel("release"), PAYURL_RELEASE);
  EXPECT_EQ(payUrlForModel("debug"), PAYURL_DEBUG);
  EXPECT_EQ(payUrlForModel("anything"), PAYURL_DEBUG);
}

TEST(GameConstants, KindsAndNamesAreDistinct) {
  using B = BattleType;
  const B all[] = {B::PVE,
                   B::PVP_CHALLENGE,
                   B::ELITE_PVE,
                   B::GODBEASE_PVE,
                   B::CAMP_PVP,
                   B::DIFFCULTY_COPY,
                   B::PVP_DEFENCE,
                   B::PVP_LADDER,
                   B::PVP_LADDER_DEFENCE,
                   B::PVP_FRIEND,
                   B::PVP_CUTGOODS,
                   B::PVP_DART_DEFENCE,
                   B::PVP_SHURA,
                   B::PVP_GUILDFIGHT,
                   B::GUILDWAR_TEAM,
                   B::CASTELLAN_FIGHT,
                   B::CAMP_DEFENCE,
                   B::CAMP_TEAMCOMPARE,
                   B::ZHENQI_DEFENCE,
                   B::ZHENQI_FIGHT_ROB,
                   B::ZHENQI_FIGHT_OCCUPY,
                   B::GOLD_COPY_PVE,
                   B::JADITE_COPY_PVE,
                   B::EQUIP_PVE,
                   B::OFFERREWARD_PVE,
                   B::WORLDBOSS_PVE,
                   B::GUILD_BOSS_PVE,
                   B::MULTICOPY_FIGHT,
                   B::MULTICOPY_DEFENCE};
  // Equal values collapse in a set, so 29 entries for the 29 listed kinds prove that no two share
  // a number.
  std::set<int> battleKinds;
  for (B b : all) battleKinds.insert(static_cast<int>(b));
  EXPECT_EQ(battleKinds.size(), 29u);
  EXPECT_EQ(static_cast<int>(BattleType::CAMP_PVP), 4);
  EXPECT_TRUE(isDefenceBattle(BattleType::MULTICOPY_DEFENCE));
  EXPECT_FALSE(isDefenceBattle(BattleType::MULTICOPY_FIGHT));

  std::set<std::string_view> events(CUSTOM_EVENT::kAll.begin(), CUSTOM_EVENT::kAll.end());
  EXPECT_EQ(events.size(), 57u);
  EXPECT_EQ(CUSTOM_EVENT_REFRESH_TOP_INFO("1700"),
            std::string(CUSTOM_EVENT::REFRESH_TOP_INFO) + "_1700");
  // Checked while compiling: the two names must stand for the same value, or the test does not
  // build.
  static_assert(vxtech::TABLECELL_AT_INDEX == vxtech::TABLECELL_SIZE_AT_INDEX);
}

}  // namespace
