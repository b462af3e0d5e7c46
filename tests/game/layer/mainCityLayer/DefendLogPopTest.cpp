// The defence log the main city shows after it asked the server about attacks while the player
// was away: when it shows, the age texts, the outcomes, the losses and its modal close.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/mainCityLayer/DefendLogPop.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/TouchDriver.h"

namespace {

using engine::json::Value;

// Tests work at two levels: some call DefendLogPop directly with parsed JSON, others let the city
// fetch the log from the fake server. Those that open a city call givePlayer() first.
class DefendLogPopTest : public vxtest::MainCityTest {
 protected:
  // Builds n entries whose ages step by 7 minutes and whose results alternate from 0, so
  // attacks(7) runs from 0 to 42 minutes.
  static Value attacks(int n) {
    auto list = Value::array();
    for (int i = 0; i < n; ++i) {
      list.push_back({{"diffTime", i * 7}, {"attackName", "敌人" + std::to_string(i)},
                      {"result", i % 2}});
    }
    return list;
  }
  // The answer has to be in place before the city opens, because opening it is what sends the
  // request. Waiting for the request count and then settling gives the reply time to be handled.
  // The result is null when no log is showing, so callers assert on it before use.
  DefendLogPop* openWithReply(const std::string& body) {
    server.answer("/game/defendList", {.body = body});
    auto* city = openCity();
    stepUntil([&] { return server.requestCount("/game/defendList") > 0; });
    settle();
    return dynamic_cast<DefendLogPop*>(city->getChildByName(DefendLogPop::kName));
  }
  // Collects label texts in child order, which lets a test compare whole columns row by row. The
  // cast is unchecked, so pass only names that belong to labels.
  static std::vector<std::string> texts(engine::Node& container, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& child : container.getChildren()) {
      if (child->getName() == name) {
        out.push_back(static_cast<engine::Label*>(child.get())->getString());
      }
    }
    return out;
  }
};

TEST_F(DefendLogPopTest, AgeTextsAtTheirBoundaries) {
  struct Case {
    double minutes;
    const char* text;
  } cases[] = {
      {0, "0分钟前"},      {59, "59分钟前"},  {60, "1小时前"}, {1439, "23小时前"},
      {1440, "1天前"},     {10079, "6天前"},  {10080, "1周前"}, {43199, "4周前"},
      {43200, "1个月前"}, {100000, "2个月前"},
  };
  // Units are cut down, not rounded: 1439 minutes is 23.98 hours and reads 23, and 43199 is 4.28
  // weeks and reads 4. A month counts as 43200 minutes, or 30 days, so 100000 gives 2.
  for (const auto& c : cases) EXPECT_EQ(DefendLogPop::ageText(c.minutes), c.text) << c.minutes;
}

TEST_F(DefendLogPopTest, OnlyASuccessfulReplyWithAttacksShowsTheLog) {
  // A reply without "result" counts as failed, and a missing list counts the same as an empty one.
  struct Case {
    const char* body;
    bool shows;
  } cases[] = {
      {R"({"result":0,"list":[{"diffTime":3,"attackName":"a"}]})", true},
      {R"({"result":0,"list":[]})", false},
      {R"({"result":0})", false},
      {R"({"result":2,"list":[{"diffTime":3,"attackName":"a"}]})", false},
      {R"({"list":[{"diffTime":3,"attackName":"a"}]})", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefendLogPop::hasLog(engine::json::parse(c.body).value()), c.shows) << c.body;
  }
  givePlayer();
  server.answer("/game/defendList", {.dropConnection = true});
  auto* city = openCity();
  stepUntil([&] { return server.requestCount("/game/defendList") > 0; });
  settle();
  EXPECT_EQ(city->getChildByName(DefendLogPop::kName), nullptr) << "a transport failure";
  // The failure stays silent: the player sees neither a log nor a toast.
  EXPECT_EQ(toastText(), "");
}

TEST_F(DefendLogPopTest, RowsShowAgeAttackerAndOutcomeAndTheLosses) {
  givePlayer();
  // The first age comes as a string and must still read as a number: "75" minutes becomes one
  // hour. The reply names no jade loss, so that label falls back to 0.
  auto* pop = openWithReply(
      R"({"result":0,"lostSilver":1200,"list":[)"
      R"({"diffTime":"75","attackName":"张三","result":0},)"
      R"({"diffTime":5,"attackName":"李四"}]})");
  ASSERT_NE(pop, nullptr);
  auto* container = pop->getList()->getContainer();
  EXPECT_EQ(texts(*container, "age"), (std::vector<std::string>{"1小时前", "5分钟前"}));
  EXPECT_EQ(texts(*container, "attacker"), (std::vector<std::string>{"张三攻击了你", "李四攻击了你"}));
  EXPECT_EQ(texts(*container, "outcome"), (std::vector<std::string>{"你输了", "你赢了"}))
      << "an entry without result is a win";
  auto* bg = pop->getBackground();
  EXPECT_EQ(static_cast<engine::Label*>(bg->getChildByName("lostGold"))->getString(), "1200");
  EXPECT_EQ(static_cast<engine::Label*>(bg->getChildByName("lostJade"))->getString(), "0");
}

TEST_F(DefendLogPopTest, SevenRowsScrollSixFitAndOnlyTheCloseButtonCloses) {
  givePlayer();
  for (int n : {6, 7}) {
    auto pop = DefendLogPop::create(Value{{"result", 0}, {"list", attacks(n)}}, {960, 640});
    auto* list = pop->getList();
    float rows = n * DefendLogPop::kRowHeight;
    // The container never gets shorter than the list's own height, and only the seventh row leaves
    // a range of offsets to scroll through.
    EXPECT_FLOAT_EQ(list->getContainerSize().height, std::max(rows, DefendLogPop::kListHeight))
        << n;
    EXPECT_EQ(list->minContainerOffset().y < list->maxContainerOffset().y, n == 7) << n;
  }
  std::string rows;
  // Ages step by 700 minutes up to 4200, so the rows mix minutes, hours and days.
  for (int i = 0; i < 7; ++i) {
    rows += std::string(i ? "," : "") + R"({"diffTime":)" + std::to_string(i * 700) +
            R"(,"attackName":"attacker)" + std::to_string(i) + R"(","result":)" +
            std::to_string(i % 2) + "}";
  }
  auto* pop = openWithReply(R"({"result":0,"lostfeicui":3,"list":[)" + rows + "]}");
  ASSERT_NE(pop, nullptr);
  // Taken while the log is still attached, since the last check looks it up by name after it has
  // closed.
  auto* city = pop->getParent();
  vxtest::tapAt({5, 5});  // outside the background
  settle();
  EXPECT_NE(city->getChildByName(DefendLogPop::kName), nullptr);

  auto renderer = engine::SdlRenderer::createOffscreen(engine::View::getInstance().getDesignSize());
  ASSERT_TRUE(renderer);
  auto file = vxtest::saveGalleryPng(*renderer, scene(), "defend_log.png");
  ASSERT_FALSE(file.empty());
  std::printf("defence log: %s\n", file.c_str());

  tap(*static_cast<VXPushButton*>(pop->getBackground()->getChildByName("defendClose")));
  settle();
  EXPECT_EQ(city->getChildByName(DefendLogPop::kName), nullptr);
}

}  // namespace
