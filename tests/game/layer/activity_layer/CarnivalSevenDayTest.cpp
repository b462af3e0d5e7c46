// The seven-day carnival opened the way the main city's seven-day button opens it, against the
// loopback game server's carnival fixtures: days and categories, rows and their buttons, the
// progress text, the red points and the player's seven-day state, claims with the player state
// and the store afterwards, the countdown, the refetches, the go-to jumps and the input shield.
#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/layer/activity_layer/CarnivalRecords.h"
#include "src/layer/activity_layer/CarnivalSevenDay.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "devserver/CarnivalReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest::carnival_test {

using Value = engine::json::Value;
namespace json = engine::json;
namespace fixtures = vxtest::carnivalreplies;

constexpr int kCarnivalUser = 2401;

// Keeps "no such stack" apart from a count of 0: after a claim that brings a stack to 0, the tests
// expect nullopt.
std::optional<double> stack(int dbId) {
  Value found = DBTableItem::getData(kCarnivalUser, Value{{"dbid", dbId}});
  if (!found.is_object() || !found.contains("count")) return std::nullopt;
  return json::toNumber(found["count"]);
}

// A button's text is read through its label by a second call. A null node matches neither cast and
// gives "", so a lookup that finds nothing shows up as a failed comparison, not a crash.
std::string textOf(engine::Node* node) {
  if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
  if (auto* button = dynamic_cast<VXPushButton*>(node)) return textOf(button->getLabel());
  return "";
}

// Asks for a child that is also visible, so a red point that is on the button but hidden counts as
// not shown, and so does a null button.
bool redPointShown(VXPushButton* button) {
  auto* point = button ? button->getChildByName(CarnivalSevenDay::kRedPointName) : nullptr;
  return point && point->isVisible();
}

class CarnivalSevenDayTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kCarnivalUser, 35, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    for (const auto& r : fixtures::kCarnivalReplies) server.answer(r.path, {.body = r.body});
    vx::addEventListener({CUSTOM_EVENT::REFRESH_TOP_INFO, [this](engine::EventCustom&) { ++topBarRefreshes; }});
  }

  CarnivalSevenDay* open() {
    auto caller = addNode("seven-day button");
    LayerManager::addShieldLayout();
    buildCityScreen("test", cityScreens::CARNIVAL_SEVEN_DAY, {.node = caller});
    settle();
    CarnivalSevenDay* page = nullptr;
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* p = dynamic_cast<CarnivalSevenDay*>(layer)) page = p;
    }
    return page;
  }
  // Keeps the order of the rows, so the comparisons check the sorting too.
  std::vector<std::int64_t> shownIds(const CarnivalSevenDay& page) {
    std::vector<std::int64_t> ids;
    for (const auto& row : page.rows()) ids.push_back(row.id);
    return ids;
  }
  // The row view of a task, brought into view.
  engine::Node* rowOf(CarnivalSevenDay& page, std::int64_t id) {
    for (long i = 0; i < static_cast<long>(page.rows().size()); ++i) {
      if (page.rows()[static_cast<std::size_t>(i)].id != id) continue;
      // The table is scrolled first and given a frame, so that the row has a view by the time
      // rowAt() is asked. A task outside the selected day and category is not in rows() and gives
      // null.
      page.list()->scrollToCell(i, false);
      stepFrames(1);
      return page.rowAt(i);
    }
    return nullptr;
  }
  bool shielded() { return scene().getChildByName(LayerManager::kShieldName) != nullptr; }
  bool toasted(std::string_view text) {
    // Looks before stepping; the three seconds then let the toast go, so a later check does not
    // find the old text.
    const bool shown = findOnScreenByText(text) != nullptr;
    stepSeconds(3);
    return shown;
  }
  void closePopUps() {
    for (auto* n : findAllByName(&scene(), ShowReward::kName)) {
      if (auto* pop = dynamic_cast<ShowReward*>(n)) pop->close();
    }
    stepSeconds(0.5);
  }

  void TearDown() override {
    // The jump targets the game registers come back after a test replaced one.
    ModuleList::registerAll(ModuleLoader::getInstance());
    BattleLaunchTestBase::TearDown();
  }

  int topBarRefreshes = 0;
};

// --- Records ---

TEST(CarnivalRecordsTest, ProgressTextReadsCountsOrAShareOfATargetAboveAThousand) {
  // Up to a target of 1000 the counts are shown. Above it the target is divided by 1000 before the
  // share is taken, and the result is cut to a whole percent: 1 of 1001 is 1 / 1.001, about 99.9,
  // shown as 99%; 3 of 6000 is 3 / 6, or 50%; 3000 of 6000 stops at 100%. A missing count reads as
  // 0 and a missing target as 1.
  struct Case {
    std::optional<double> cur, max;
    const char* text;
  } cases[] = {
      {250, 1000, "250/1000"}, {1, 1001, "99%"},  {3, 6000, "50%"},     {3000, 6000, "100%"},
      {7, 10, "7/10"},         {std::nullopt, std::nullopt, "0/1"},       {std::nullopt, 6000, "0%"},
  };
  for (const auto& c : cases) EXPECT_EQ(carnival::progressText(c.cur, c.max), c.text);
}

TEST(CarnivalRecordsTest, RedPointsIgnoreDaysAfterTodayAndTheSelection) {
  carnival::ListReply reply{.day = 3};
  reply.list = {{.configId = 1, .state = 1, .day = 1, .tagpart = 1},
                {.configId = 2, .state = 1, .day = 1, .tagpart = 3},
                {.configId = 3, .state = 2, .day = 2, .tagpart = 1},
                {.configId = 4, .state = 1, .day = 4, .tagpart = 1},
                {.configId = 5, .state = 1, .day = 0, .tagpart = 0}};
  // Day 1 and category 1 are selected and today is day 3. Task 1 lights nothing, since both its
  // day and its category are selected. Task 2 lights category 3. Task 3 is claimed, task 4 lies on
  // day 4 and task 5 on day 0, so none of them lights a point. anyToClaim ignores the selection
  // and is true through tasks 1 and 2.
  auto points = carnival::redPoints(reply, 1, 1);
  EXPECT_EQ(points.days, (std::array<bool, 7>{false, false, false, false, false, false, false}));
  EXPECT_EQ(points.categories, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_TRUE(points.anyToClaim);
  // With day 2 selected, day 1 is free to show its point. Category points cover the selected day,
  // and the one task of day 2 is already claimed (state 2), so none is lit.
  points = carnival::redPoints(reply, 2, 1);
  EXPECT_TRUE(points.days[0]);
  EXPECT_EQ(points.categories, (std::array<bool, 4>{}));
  // Only the task of day 4 is left: after today, nothing to claim.
  reply.list.erase(reply.list.begin(), reply.list.begin() + 2);
  // Task 5 is still in the list as well; its day 0 is no day of the carnival and does not count.
  EXPECT_FALSE(carnival::redPoints(reply, 1, 1).anyToClaim);
}

// --- The page ---

TEST_F(CarnivalSevenDayTest, OpensOnDayOneWithItsRowsAndTheirButtons) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(shielded());
  EXPECT_EQ(server.requestCount("/game/openServerActivityList"), 1u);
  EXPECT_EQ(page->selectedDay(), 1);
  EXPECT_EQ(page->selectedCategory(), 1);
  EXPECT_TRUE(page->dayButton(1)->isSelected());
  EXPECT_TRUE(page->categoryButton(1)->isSelected());
  EXPECT_EQ(textOf(page->categoryButton(1)), "福利");
  EXPECT_EQ(textOf(page->dayButton(7)), "第七天");
  // Unfinished tasks by id, then the claimed ones.
  EXPECT_EQ(shownIds(*page), (std::vector<std::int64_t>{2, 3, 4, 1, 5}));

  auto* claimable = rowOf(*page, 2);
  ASSERT_NE(claimable, nullptr);
  EXPECT_NE(vxtest::findByText(claimable, "活动期间累计充值6000钻石"), nullptr);
  // A share here and counts in the row of task 3, as in progressText: the form changes with a
  // target above 1000.
  EXPECT_EQ(textOf(vxtest::findByName(claimable, CarnivalSevenDay::kProgressName)), "任务进度:100%");
  EXPECT_EQ(textOf(vxtest::findByName(claimable, CarnivalSevenDay::kClaimName)), "领 取");
  EXPECT_EQ(findAllByName(claimable, "carnivalIcon4").size(), 1u);
  auto* going = rowOf(*page, 3);
  EXPECT_EQ(textOf(vxtest::findByName(going, CarnivalSevenDay::kProgressName)), "任务进度:4/10");
  EXPECT_EQ(textOf(vxtest::findByName(going, CarnivalSevenDay::kGoName)), "前 往");
  // A reward column left empty leaves its slot empty.
  EXPECT_NE(vxtest::findByName(going, "carnivalIcon1"), nullptr);
  EXPECT_EQ(vxtest::findByName(going, "carnivalIcon2"), nullptr);
  EXPECT_NE(vxtest::findByName(rowOf(*page, 1), CarnivalSevenDay::kStampName), nullptr);

  EXPECT_EQ(textOf(page->countdownLabel()), "活动剩余时间:1:2:5");
  stepSeconds(1);
  EXPECT_EQ(textOf(page->countdownLabel()), "活动剩余时间:1:2:4");
  // The rowOf() calls above moved the list, so it goes back to the top for the picture.
  page->list()->scrollToCell(0, false);
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "carnival_seven_day").has_value());
}

TEST_F(CarnivalSevenDayTest, ALaterDayOnlyToastsAndAnEarlierOneSwitches) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  tap(*page->dayButton(5));
  stepFrames(2);
  EXPECT_TRUE(toasted("该活动第5天登录可查看"));
  EXPECT_EQ(page->selectedDay(), 1);
  EXPECT_TRUE(page->dayButton(1)->isSelected());
  EXPECT_FALSE(page->dayButton(5)->isSelected());

  // Category 2 is chosen first so that the later change of day has something to reset: day 2 comes
  // up with category 1.
  tap(*page->categoryButton(2));
  stepFrames(2);
  EXPECT_EQ(page->selectedCategory(), 2);
  EXPECT_EQ(shownIds(*page), (std::vector<std::int64_t>{6, 7, 8, 9, 10, 11}));
  tap(*page->dayButton(2));
  stepFrames(2);
  EXPECT_EQ(page->selectedDay(), 2);
  EXPECT_EQ(page->selectedCategory(), 1);
  EXPECT_FALSE(page->dayButton(1)->isSelected());
  EXPECT_FALSE(page->categoryButton(2)->isSelected());
  EXPECT_EQ(textOf(page->categoryButton(2)), "英雄收集");
  EXPECT_EQ(shownIds(*page), (std::vector<std::int64_t>{23, 24, 25, 26, 27}));
  // No request for any of it.
  EXPECT_EQ(server.requestCount("/game/openServerActivityList"), 1u);
}

TEST_F(CarnivalSevenDayTest, CategoriesWithoutRowsAreHiddenAndTheFirstIsSelectedAllTheSame) {
  Value rows = Value::array();
  // Three tasks of day 1, in categories 2, 3 and 2. Categories 1 and 4 stay without a task, which
  // is what hides their buttons.
  for (auto [id, tagpart] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 2}}) {
    rows.push_back({{"id", id}, {"day", 1}, {"tagpart", tagpart}, {"taskname", "分类" + std::to_string(tagpart)},
                    {"description", "任务" + std::to_string(id)}, {"gotype", 0}, {"reward1type", 3},
                    {"reward1param", 100}});
  }
  // The table is replaced before open(), so that it holds these rows when the page works out its
  // categories.
  gameData().setTable("SevenDayTask", rows);
  auto* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->categoryButton(1)->isVisible());
  EXPECT_TRUE(page->categoryButton(2)->isVisible());
  EXPECT_TRUE(page->categoryButton(3)->isVisible());
  EXPECT_FALSE(page->categoryButton(4)->isVisible());
  EXPECT_EQ(page->selectedCategory(), 1);
  EXPECT_TRUE(page->rows().empty());
  tap(*page->categoryButton(2));
  stepFrames(2);
  EXPECT_EQ(shownIds(*page), (std::vector<std::int64_t>{3, 1}));  // task 1 is claimed
  // A task of no day shows "not finished" without progress.
  auto* row = rowOf(*page, 3);
  EXPECT_EQ(textOf(vxtest::findByName(row, CarnivalSevenDay::kNotReachedName)), "未达成");
  EXPECT_EQ(vxtest::findByName(row, CarnivalSevenDay::kProgressName), nullptr);
}

TEST_F(CarnivalSevenDayTest, RedPointsAndTheSevenDayStateFollowTheClaimableTasks) {
  // The carnival (activity 3) is open: the state starts at 0.
  gameUser().setActivityOpenStatus(Value::array({{{"huodongId", 3}, {"state", 1}}}));
  ASSERT_EQ(json::toNumber(gameUser().getSevenDayRedPoint()), 0);
  auto* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(redPointShown(page->dayButton(1)));  // selected
  EXPECT_TRUE(redPointShown(page->dayButton(2)));   // task 23
  EXPECT_FALSE(redPointShown(page->dayButton(3)));
  EXPECT_FALSE(redPointShown(page->dayButton(4)));  // after today
  EXPECT_FALSE(redPointShown(page->categoryButton(1)));  // selected
  EXPECT_TRUE(redPointShown(page->categoryButton(2)));   // task 6
  // With tasks such as 6 and 23 still to claim, the state goes from 0 to 1.
  EXPECT_EQ(json::toNumber(gameUser().getSevenDayRedPoint()), 1);

  // Claiming every task of days 1 to 3 clears the state; day 4's task keeps it clear.
  server.answer("/game/openServerActivityReward", {.body = R"({"result":0})"});
  for (auto [day, category, id] : {std::tuple{1, 1, 2}, std::tuple{1, 2, 6}, std::tuple{2, 1, 23}}) {
    // The day comes first, since choosing a day puts the category back to 1 and would undo the
    // category tap.
    tap(*page->dayButton(day));
    stepFrames(1);
    tap(*page->categoryButton(category));
    stepFrames(1);
    auto* row = rowOf(*page, id);
    ASSERT_NE(row, nullptr);
    tap(*vxtest::findByName(row, CarnivalSevenDay::kClaimName));
    settle();
    closePopUps();
  }
  EXPECT_EQ(json::toNumber(gameUser().getSevenDayRedPoint()), 0);
  EXPECT_FALSE(redPointShown(page->dayButton(1)));
  EXPECT_FALSE(redPointShown(page->dayButton(4)));
  // A state of -1 (no carnival for this player) is left as it is.
  gameUser().setSevenDayRedPoint(-1);
  // Sets task 45 to claimable on the page itself. The result of refreshList(false) is checked at
  // once, without waiting for a reply, unlike refreshList(true) in the countdown test.
  page->updateListState(45, carnival::kClaimable);
  page->refreshList(false);
  EXPECT_EQ(json::toNumber(gameUser().getSevenDayRedPoint()), -1);
}

TEST_F(CarnivalSevenDayTest, AClaimAppliesTheReplyAndMovesTheRowToTheClaimedGroup) {
  // Gives the player a stack of 3 that the claim then takes down to 0, so that its removal can be
  // seen.
  ASSERT_TRUE(DBTableItem::insertData(kCarnivalUser, {{"dbId", 5102}, {"itemId", 2008}, {"count", 3}}));
  auto* page = open();
  ASSERT_NE(page, nullptr);
  topBarRefreshes = 0;
  tap(*vxtest::findByName(rowOf(*page, 2), CarnivalSevenDay::kClaimName));
  settle();
  EXPECT_EQ(param("/game/openServerActivityReward", "configId"), "2");
  EXPECT_FALSE(shielded());
  EXPECT_EQ(gameUser().getIngot(), 29388);
  EXPECT_EQ(gameUser().getGold(), 1334567);
  EXPECT_EQ(topBarRefreshes, 1);
  EXPECT_EQ(stack(5101), 500);
  EXPECT_EQ(stack(5102), std::nullopt);  // count 0: the stack is gone
  // Task 2 leaves the first group and lands between 1 and 5, as claimed rows are sorted by id too.
  EXPECT_EQ(shownIds(*page), (std::vector<std::int64_t>{3, 4, 1, 2, 5}));
  EXPECT_NE(vxtest::findByName(rowOf(*page, 2), CarnivalSevenDay::kStampName), nullptr);
  auto pops = findAllByName(&scene(), ShowReward::kName);
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(dynamic_cast<ShowReward*>(pops[0])->rewardCount(), 4u);
  closePopUps();

  // A refusal: its toast, the shield lifted, nothing changed.
  server.answer("/game/openServerActivityReward", {.body = R"({"result":3,"msg":"任务未完成"})"});
  tap(*page->categoryButton(2));
  stepFrames(1);
  tap(*vxtest::findByName(rowOf(*page, 6), CarnivalSevenDay::kClaimName));
  settle();
  EXPECT_TRUE(toasted("任务未完成"));
  EXPECT_FALSE(shielded());
  // The front row is task 6, the lowest id among the unfinished rows of category 2; a refused
  // claim must leave it claimable.
  EXPECT_EQ(page->rows().front().state, carnival::kClaimable);
  EXPECT_TRUE(findAllByName(&scene(), ShowReward::kName).empty());
}

TEST_F(CarnivalSevenDayTest, TheTaskListEventRefetchesKeepingSelectionAndOffset) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  // A category other than 1 and a scrolled list are needed here: with the defaults, a refetch that
  // reset them would pass unseen.
  tap(*page->categoryButton(3));
  stepFrames(1);
  page->list()->scrollToCell(2, false);
  stepFrames(1);
  const float offset = page->list()->getContentOffset().y;
  // The new reply holds one task and 10 seconds, so row 2 turning claimable and the countdown
  // restarting at 0:0:10 prove that it was applied.
  server.answer("/game/openServerActivityList",
                {.body = R"({"result":0,"diffTime":10,"day":3,"list":[{"configId":14,"state":1,"curNum":3,"maxNum":3}]})"});
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TASKLIST);
  // The listener has run by the time dispatchEvent returns, so the shield is already up while the
  // request is on its way.
  EXPECT_TRUE(shielded());
  settle();
  EXPECT_FALSE(shielded());
  EXPECT_EQ(server.requestCount("/game/openServerActivityList"), 2u);
  EXPECT_EQ(page->selectedDay(), 1);
  EXPECT_EQ(page->selectedCategory(), 3);
  EXPECT_FLOAT_EQ(page->list()->getContentOffset().y, offset);
  EXPECT_EQ(page->rows()[2].state, carnival::kClaimable);
  EXPECT_EQ(textOf(page->countdownLabel()), "活动剩余时间:0:0:10");

  // A failed fetch keeps everything and lifts the shield.
  server.answer("/game/openServerActivityList", {.body = R"({"result":1,"msg":"活动已关闭"})"});
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TASKLIST);
  settle();
  EXPECT_FALSE(shielded());
  EXPECT_EQ(page->rows()[2].state, carnival::kClaimable);

  // Closed: the event reaches no carnival. The page removes the event's listeners by name, so
  // another listener of it goes too.
  auto heard = std::make_shared<int>(0);
  // The counter is shared with the listener, so the lambda does not depend on a local of this test
  // staying alive.
  vx::addEventListener({CUSTOM_EVENT::REFRESH_TASKLIST, [heard](engine::EventCustom&) { ++*heard; }});
  LayerManager::removeLayout(page);
  stepFrames(2);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TASKLIST);
  settle();
  // Three requests in all: the opening, the event that succeeded and the one that was refused. The
  // event sent after the removal adds none.
  EXPECT_EQ(server.requestCount("/game/openServerActivityList"), 3u);
  EXPECT_FALSE(shielded());
  EXPECT_EQ(*heard, 0);
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_TASKLIST);
}

TEST_F(CarnivalSevenDayTest, TheCountdownEndsOnTheEndedText) {
  server.answer("/game/openServerActivityList", {.body = R"({"result":0,"diffTime":2,"list":[]})"});
  auto* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(textOf(page->countdownLabel()), "活动剩余时间:0:0:2");
  // One second more than the time left, so the count is past its end.
  stepSeconds(3);
  EXPECT_EQ(textOf(page->countdownLabel()), "活动已结束");
  // An ended activity starts none.
  server.answer("/game/openServerActivityList", {.body = R"({"result":0,"diffTime":0,"list":[]})"});
  page->refreshList(true);
  settle();
  EXPECT_EQ(textOf(page->countdownLabel()), "活动已结束");
  // Two more seconds show that no timer was started that would replace the text with a new count.
  stepSeconds(2);
  EXPECT_EQ(textOf(page->countdownLabel()), "活动已结束");
}

TEST_F(CarnivalSevenDayTest, AFailedListOpensNoPageAndLiftsTheShield) {
  server.answer("/game/openServerActivityList", {.body = R"({"result":2,"msg":"活动未开启"})"});
  // The page comes up after a good reply, so a refused one gives null here, and the shield that
  // open() put up must be gone again.
  EXPECT_EQ(open(), nullptr);
  EXPECT_FALSE(shielded());
  EXPECT_TRUE(toasted("活动未开启"));
}

TEST_F(CarnivalSevenDayTest, GoToJumpsByTheTaskAndRefetchesOnTheWayBack) {
  std::vector<ReplaceLayerParams> jumps;
  // Replaces the game's jump by one that records its parameters, so no real screen opens; TearDown
  // registers the game's targets again.
  JumpTargets::registerTarget(JumpId::STONE_CUTTING, [&](const ReplaceLayerParams& p) { jumps.push_back(p); });
  auto* page = open();
  ASSERT_NE(page, nullptr);
  tap(*vxtest::findByName(rowOf(*page, 3), CarnivalSevenDay::kGoName));
  stepFrames(2);
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_EQ(jumps[0].id, JumpId::STONE_CUTTING);
  EXPECT_EQ(jumps[0].fNode, page);
  EXPECT_EQ(jumps[0].chapterId, 0);
  EXPECT_FALSE(shielded());
  ASSERT_TRUE(jumps[0].callback);
  // Calling it by hand plays the return from the other screen. Two requests in all follow, the
  // opening and this refetch, so the jump itself sends none.
  jumps[0].callback();
  settle();
  EXPECT_EQ(server.requestCount("/game/openServerActivityList"), 2u);
}

TEST_F(CarnivalSevenDayTest, TheGameJumpsCheckTheirFunctionFirst) {
  // Recruitment (function 8) opens after stage 1-6: a fresh player is told so, and goes nowhere.
  ASSERT_FALSE(vx::getUnlockStatus(8));
  auto* page = open();
  ASSERT_NE(page, nullptr);
  // Task 4 leads to the locked function. The page must stay on top and no shield may remain, so
  // that the player can go on using it.
  tap(*vxtest::findByName(rowOf(*page, 4), CarnivalSevenDay::kGoName));
  stepFrames(2);
  EXPECT_TRUE(toasted("通关历练关卡1-6解锁藏宝阁"));
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), page);
  EXPECT_FALSE(shielded());
}

}  // namespace vxtest::carnival_test
