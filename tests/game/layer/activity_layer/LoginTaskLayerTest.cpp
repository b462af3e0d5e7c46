// The login task page against the loopback game server's fixtures: the day shown, its day word
// and description, the reward strip, and the claim with the player state and the store after it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/LoginTaskLayer.h"
#include "src/layer/activity_layer/LoginTaskRecords.h"
#include "src/layer/pub/ShowReward.h"
#include "src/vx/EventBus.h"
#include "devserver/CarnivalReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest::login_task_test {

using Value = engine::json::Value;
namespace json = engine::json;
namespace fixtures = vxtest::carnivalreplies;

// setUpLaunch() starts the game as this player, and the item rows below are stored and read under
// the same id, so a claim's items land where the test looks for them.
constexpr int kLoginTaskUser = 2403;

// Builds a page reply where states[i] belongs to day i + 1: {0, 1, 1} gives days 1 to 3 with day 1
// at state 0. An empty vector gives an empty list.
Value pageData(int totalDay, std::vector<int> states) {
  Value list = Value::array();
  for (std::size_t i = 0; i < states.size(); ++i) {
    list.push_back({{"day", static_cast<int>(i) + 1}, {"state", states[i]}});
  }
  return {{"result", 0}, {"totalDay", totalDay}, {"list", list}};
}

// The day shown is the first one whose state is not 0. {0, 1, 1} gives day 2; {0, 0, 0} runs past
// its list to day 4; five zeros stop at 5, the last day. The word depends on the day against
// totalDay: day 4 of 3 reads "明日", day 2 of 3 "第二天".
TEST(LoginTaskRecordsTest, TheDayShownItsWordAndItsDescription) {
  struct Case {
    int totalDay;
    std::vector<int> states;
    int playerLevel;
    int day;
    std::string word;
    int description;
  } cases[] = {
      {0, {}, 50, 1, "明日", 3},
      {3, {0, 1, 1}, 50, 2, "第二天", 2},
      {3, {0, 0, 0}, 50, 4, "明日", 3},
      {7, {0, 0, 0, 0, 0}, 50, 5, "第五天", 4},
      {3, {0, 1, 1}, 20, 2, "第二天", 1},  // level 30 needed
      {5, {1, 1}, 50, 1, "第一天", 2},
  };
  // Indexed by day - 1. currentDay() is capped at 5 here, so the index stays within these five
  // entries.
  const int levels[] = {15, 30, 35, 40, 45};
  for (const auto& c : cases) {
    auto data = loginTask::decodePage(pageData(c.totalDay, c.states));
    const int day = loginTask::currentDay(data, 5);
    EXPECT_EQ(day, c.day) << c.totalDay;
    EXPECT_EQ(loginTask::dayWord(day, c.totalDay), c.word) << c.totalDay;
    // For {3, {0, 0, 0}} the day is 4 while the list ends at 3, so stateAt() is also asked for a
    // day that has no entry.
    EXPECT_EQ(loginTask::descriptionEntry(day, levels[day - 1], data, loginTask::stateAt(data, day),
                                          c.playerLevel, 5),
              c.description)
        << c.totalDay;
  }
}

class LoginTaskLayerTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kLoginTaskUser, 35, 10);
    // show() looks the page up by its module path, so the modules have to be registered first.
    ModuleList::registerAll(ModuleLoader::getInstance());
    // These are defaults; a test answers the same path again to replace one.
    for (const auto& r : fixtures::kCarnivalReplies) server.answer(r.path, {.body = r.body});
    vx::addEventListener({CUSTOM_EVENT::REFRESH_TOP_INFO, [this](engine::EventCustom&) { ++topBarRefreshes; }});
  }

  // Builds the page from the given data, without the list request that open() sends. The scene
  // keeps the page alive after the local pointer goes, so the reference holds while the page stays
  // in the scene.
  LoginTaskLayer& show(const Value& data) {
    auto module = requireModule<ActivityTabModule>(LoginTaskLayer::kModulePath);
    EXPECT_NE(module, nullptr);
    auto page = std::dynamic_pointer_cast<LoginTaskLayer>(module->create({.httpData = data}));
    EXPECT_NE(page, nullptr);
    page->setPosition(140, 100);
    scene().addChild(page);
    return *page;
  }
  // A missing label reads as an empty text, so the comparison fails instead of crashing.
  std::string text(engine::Label* label) { return label ? label->getString() : ""; }
  // The pointers belong to the scene; ask again after closing a pop-up instead of keeping them.
  std::vector<ShowReward*> popUps() {
    std::vector<ShowReward*> out;
    for (auto* n : findAllByName(&scene(), ShowReward::kName)) out.push_back(dynamic_cast<ShowReward*>(n));
    return out;
  }
  // Returns after settle(), so callers can check what the reply changed.
  void claim(LoginTaskLayer& page) {
    tap(*vxtest::findByName(&page, LoginTaskLayer::kClaimName));
    settle();
  }

  int topBarRefreshes = 0;
};

TEST_F(LoginTaskLayerTest, AClaimMovesToTheNextDayAndAppliesTheReply) {
  // The reply brings this stack down to 0. Without the row, the check that it is gone would pass
  // even if nothing had been deleted.
  ASSERT_TRUE(DBTableItem::insertData(kLoginTaskUser, {{"dbId", 5302}, {"itemId", 2004}, {"count", 5}}));
  auto& page = show(*json::parse(fixtures::kLoginTaskListReply));
  EXPECT_EQ(page.currentDay(), 2);
  EXPECT_EQ(text(page.title()), "第二天等级达到30级可领取");
  EXPECT_EQ(text(page.description()), "可领取");
  ASSERT_EQ(findAllByName(page.rewardStrip(), LoginTaskLayer::kRewardName).size(), 1u);
  // One reward stands in the middle of the strip.
  EXPECT_FLOAT_EQ(findAllByName(page.rewardStrip(), LoginTaskLayer::kRewardName)[0]->getPositionX(),
                  page.rewardStrip()->getContentSize().width / 2);
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "activity_login_task").has_value());

  // Drops refreshes counted while the page was built, so the count below belongs to the claim
  // alone.
  topBarRefreshes = 0;
  claim(page);
  EXPECT_EQ(param("/game/loginTaskReward", "day"), "2");
  EXPECT_EQ(gameUser().getGold(), 1254567);
  EXPECT_EQ(topBarRefreshes, 1) << "the bar shows the gold the claim brought";
  EXPECT_EQ(json::getInt(DBTableItem::getData(kLoginTaskUser, Value{{"dbid", 5301}}), "count"), 20);
  EXPECT_TRUE(DBTableItem::getData(kLoginTaskUser, Value{{"dbid", 5302}}).empty());  // count 0 deletes
  auto pops = popUps();
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 1u);
  pops[0]->close();
  stepSeconds(0.5);
  EXPECT_EQ(page.currentDay(), 3);
  EXPECT_EQ(text(page.title()), "今日等级达到35级可领取");
  // list[1] is day 2, the day just claimed.
  EXPECT_EQ(page.data().list[1].state, loginTask::kClaimed);

  // A refusal changes nothing; a reply without properties leaves the top bar alone.
  server.answer("/game/loginTaskReward", {.body = R"({"result":2,"msg":"等级不足"})"});
  claim(page);
  EXPECT_EQ(page.currentDay(), 3);
  EXPECT_TRUE(popUps().empty());
  server.answer("/game/loginTaskReward", {.body = R"({"result":0})"});
  topBarRefreshes = 0;
  claim(page);
  EXPECT_EQ(topBarRefreshes, 0);
  // A bare success still marks day 3 as claimed, so the page moves on to day 4.
  EXPECT_EQ(page.currentDay(), 4);
}

// Day 5 is the cap, so claiming it leaves the page on day 5 with another description. The second
// page has a player of level 20 on day 2: the text says the level is too low, yet the tap still
// sends the request.
TEST_F(LoginTaskLayerTest, TheLastDayStaysAfterItsClaimAndShortLevelsStillSend) {
  gameUser().setLevel(50);
  auto& page = show(pageData(7, {0, 0, 0, 0, 1}));
  EXPECT_EQ(page.currentDay(), 5);
  claim(page);
  // popUps() returns its own vector, so closing a pop-up does not disturb the loop.
  for (auto* pop : popUps()) pop->close();
  stepSeconds(0.5);
  EXPECT_EQ(page.currentDay(), 5);
  EXPECT_EQ(text(page.description()), "已全部领取");

  gameUser().setLevel(20);
  auto& low = show(pageData(3, {0, 1, 1}));
  EXPECT_EQ(text(low.description()), "等级不足");
  claim(low);
  // One request from each of the two pages.
  EXPECT_EQ(server.requestCount("/game/loginTaskReward"), 2u);
}

TEST_F(LoginTaskLayerTest, FourRewardSlotsShowFour) {
  Value row = {{"id", 1}, {"days", 1}, {"level", 1}};
  for (int n = 1; n <= 4; ++n) {
    // Slot 2 gets another reward type than the rest. The ids run from 2001 to 2004 and the amounts
    // from 10 to 40.
    row["reword" + std::to_string(n) + "type"] = n == 2 ? 3 : 4;
    row["reword" + std::to_string(n) + "id"] = 2000 + n;
    row["reword" + std::to_string(n) + "num"] = 10 * n;
  }
  // The table has to be replaced before show(), as the page takes its rewards from it. Its one row
  // is day 1, the day pageData(1, {1}) shows.
  gameData().setTable("loginrewordB", Value::array({row}));
  auto& page = show(pageData(1, {1}));
  EXPECT_EQ(page.rewards().size(), 4u);
  EXPECT_EQ(findAllByName(page.rewardStrip(), LoginTaskLayer::kRewardName).size(), 4u);
  EXPECT_EQ(findAllByName(page.rewardStrip(), "loginTaskRewardName").size(), 4u);
}

TEST_F(LoginTaskLayerTest, OpenFetchesThePageDataIntoTheGivenNode) {
  auto host = addNode("host");
  host->setContentSize({1136, 640});
  // The page appears in the host once the list reply has arrived, so settle() comes before the
  // lookup.
  LoginTaskLayer::open(host);
  settle();
  EXPECT_EQ(server.requestCount("/game/loginTaskList"), 1u);
  auto* page = dynamic_cast<LoginTaskLayer*>(host->getChildByName(LoginTaskLayer::kName));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentDay(), 2);
}

}  // namespace vxtest::login_task_test
