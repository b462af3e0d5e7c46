/*
 * Steps a virtual clock past the start, movement and end of each kind of toast and counts the
 * nodes left in the scene. Plain toasts appear at once and may overlap, attribute toasts wait in a
 * queue and start one after another, and a single banner counts from an old value to a new one.
 * Times are tested just before and just after each expected moment, so a changed duration fails on
 * one side. The toast state outlives a scene, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/macro/Toast.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"

namespace {

class ToastTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    vx::resetToasts();
  }
  void TearDown() override {
    // Done while the scene still exists, before the base class takes it down.
    vx::resetToasts();
    EngineTest::TearDown();
  }
  std::size_t count(std::string_view name) { return vxtest::findAllByName(&scene(), name).size(); }
  std::vector<engine::Node*> attrToasts() {
    return vxtest::findAllByName(&scene(), vx::kAttrToastName);
  }
  // Gives an empty text when there is no banner. Such a text cannot be turned into a number, so
  // the counting test looks for the banner first.
  std::string fightText() {
    auto* l = dynamic_cast<engine::Label*>(findByName(vx::kFightLabelName));
    return l ? l->getString() : "";
  }
};

TEST_F(ToastTest, TwoToastsInOneFrameOverlapAndBothGoAfterTheirLifetime) {
  VXTOAST("购买成功");
  VXTOAST("网络请求超时，请稍后重试");
  EXPECT_EQ(count(vx::kToastName), 2u);
  auto all = vxtest::findAllByName(&scene(), vx::kToastName);
  EXPECT_EQ(all[0]->getPosition(), all[1]->getPosition());
  // Both are still there at 2.1 s and gone at 2.3 s, which brackets the lifetime of a toast.
  stepSeconds(2.1);
  EXPECT_EQ(count(vx::kToastName), 2u);
  stepSeconds(0.2);
  EXPECT_EQ(count(vx::kToastName), 0u);
}

TEST_F(ToastTest, ToastRisesThenFades) {
  auto* toast = vx::_createToast("体力不足");
  ASSERT_TRUE(toast);
  const float y0 = toast->getPositionY();
  // During the first second the toast climbs 45 at full opacity; the fade begins later, while it
  // goes on rising.
  stepSeconds(1.0);
  EXPECT_NEAR(toast->getPositionY(), y0 + 45, 0.01);
  EXPECT_EQ(toast->getDisplayedOpacity(), 255);
  stepSeconds(1.1);
  EXPECT_LT(toast->getOpacity(), 255);
  EXPECT_GT(toast->getPositionY(), y0 + 45);
}

TEST_F(ToastTest, LongBackgroundOnlyBeyond360) {
  // The limit itself still belongs to the short background: 360 is short and 360.5 is long.
  EXPECT_EQ(vx::toastBackground(359), vx::kToastBg);
  EXPECT_EQ(vx::toastBackground(360), vx::kToastBg);
  EXPECT_EQ(vx::toastBackground(360.5f), vx::kToastBgLong);
  auto* shortToast = dynamic_cast<engine::Sprite*>(vx::_createToast("成功"));
  auto* longToast = dynamic_cast<engine::Sprite*>(
      vx::_createToast("活动期间，每天登录后可摇一次数字，摇完所有数字后，次日可获得奖励。"));
  ASSERT_TRUE(shortToast && longToast);
  EXPECT_LT(shortToast->getContentSize().width, longToast->getContentSize().width);
}

TEST_F(ToastTest, AToastWithoutTextShowsNothing) {
  EXPECT_EQ(vx::_createToast(""), nullptr);
  EXPECT_EQ(count(vx::kToastName), 0u);
}

// Starts lie 0.3 s apart and each toast lives 2.85 s, so the three end near 2.85, 3.15 and 3.45 s.
// That leaves one at 3.4 s and none at 3.5 s.
TEST_F(ToastTest, AttributeToastsStartApartAndEachLives285) {
  vx::createAttrToast(10, "生命");
  vx::createAttrToast(-3, "外防");
  vx::createAttrToast(2, "暴击", std::nullopt, 302);
  auto toasts = attrToasts();
  ASSERT_EQ(toasts.size(), 3u);
  auto started = [&] {
    int n = 0;
    // Waiting toasts are already in the scene at scale 0, so counting nodes would not tell which
    // have started.
    for (auto* t : attrToasts()) n += t->getScale() > 0;
    return n;
  };
  stepSeconds(0.1);
  EXPECT_EQ(started(), 1);
  stepSeconds(0.3);  // 0.4
  EXPECT_EQ(started(), 2);
  stepSeconds(0.3);  // 0.7
  EXPECT_EQ(started(), 3);
  stepSeconds(2.7);  // 3.4
  EXPECT_EQ(attrToasts().size(), 1u);
  stepSeconds(0.1);  // 3.5
  EXPECT_EQ(attrToasts().size(), 0u);
  EXPECT_EQ(vx::attrToastSpriteCount(), 0u);
}

TEST_F(ToastTest, AttributeToastTexts) {
  vx::createAttrToast(0, "生命");
  // A change of 0 is not worth a toast and does not enter the queue.
  EXPECT_EQ(vx::attrToastQueueSize(), 0u);
  // Code 300 adds a percent sign; code 200 and a missing code do not. A rise gets a plus sign,
  // while a fall brings its own minus.
  vx::createAttrToastByTable({{5, "命中", 300}, {-120, "生命", 200}, {-1.5, "闪避", std::nullopt}});
  std::vector<std::string> texts;
  for (auto* t : attrToasts())
    texts.push_back(dynamic_cast<engine::Label*>(t->getChildren().at(0).get())->getString());
  EXPECT_EQ(texts, (std::vector<std::string>{"命中+5%", "生命-120", "闪避-1.5"}));
}

TEST_F(ToastTest, HeroRecordDifferencesBecomeAttributeToasts) {
  const auto before = engine::json::Value::parse(R"({"hp": 1000, "crit": 5, "hit": 9})");
  const auto after = engine::json::Value::parse(R"({"hp": 1200, "crit": 7, "hit": 9})");
  // Hit is 9 in both records and gives nothing. Hp gives 1200 - 1000 = 200 and crit gives 2 with a
  // percent sign.
  vx::createHeroBasePropertyToast(before, after);
  std::vector<std::string> texts;
  for (auto* t : attrToasts())
    texts.push_back(dynamic_cast<engine::Label*>(t->getChildren().at(0).get())->getString());
  EXPECT_EQ(texts, (std::vector<std::string>{"生命+200", "暴击+2%"}));
}

TEST_F(ToastTest, ANewSeriesRemovesTheRunningOneAtOnce) {
  vx::createAttrToastByTable({{1, "a"}, {2, "b"}, {3, "c"}});
  stepSeconds(0.4);
  vx::createAttrToastByTable({{4, "d"}, {5, "e"}});
  // The three old toasts are removed in the same call, including those that had not started. The
  // new series then runs from its own zero: one has started at 0.1 s and the second by 0.4 s.
  EXPECT_EQ(attrToasts().size(), 2u);
  stepSeconds(0.1);
  auto toasts = attrToasts();
  EXPECT_GT(toasts[0]->getScale(), 0);
  EXPECT_EQ(toasts[1]->getScale(), 0);
  stepSeconds(0.3);
  EXPECT_GT(attrToasts()[1]->getScale(), 0);
}

TEST_F(ToastTest, AttributeQueueSurvivesASceneChange) {
  vx::createAttrToast(1, "a");
  // The first toast goes with its scene while it is still queued. The next one has to start in the
  // new scene without waiting for it.
  director().replaceScene(engine::Scene::create());
  vx::createAttrToast(2, "b");
  stepSeconds(0.1);
  ASSERT_EQ(attrToasts().size(), 1u);
  EXPECT_GT(attrToasts()[0]->getScale(), 0);
}

TEST_F(ToastTest, BannerCountsByItsStepAndEndsOnTheExactValue) {
  struct Case {
    double from, to, step;
  } cases[] = {{100, 190, 2}, {50, 0, -2}, {0, 1000, 23}, {7, 8, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(vx::fightCountStep(c.to - c.from), c.step);
    vx::_createFightLabelToast({c.from, c.to});
    ASSERT_EQ(fightText(), engine::json::numberText(c.from));
    // The old value stands still for the first 0.68 s, so the player can read it before the
    // counting begins.
    stepSeconds(0.68);
    EXPECT_EQ(fightText(), engine::json::numberText(c.from)) << c.from;
    std::vector<double> seen;
    // The frame limit ends the loop if the new value is not reached; the check behind it then
    // fails.
    for (int frame = 0; frame < 120 && findByName(vx::kFightBannerName); ++frame) {
      stepFrames(1);
      if (findByName(vx::kFightBannerName)) seen.push_back(std::stod(fightText()));
      if (!seen.empty() && seen.back() == c.to) break;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), c.to) << c.from;
    // Every step but the last, which lands on the new value exactly.
    for (std::size_t i = 0; i + 2 < seen.size(); ++i) {
      // Leaves out the final pair, which may be shorter. Adding 2 on the left also avoids
      // subtracting from an unsigned size when there is a single entry.
      EXPECT_EQ(seen[i + 1] - seen[i], c.step) << c.from << " " << i;
    }
    // Lets the banner run out so that the next case starts from an empty scene.
    stepSeconds(3);
    EXPECT_FALSE(findByName(vx::kFightBannerName));
  }
}

TEST_F(ToastTest, BannerLifetimeAndReplacement) {
  vx::_createFightLabelToast({100, 190});
  stepSeconds(1.0);
  vx::_createFightLabelToast({500, 400});
  EXPECT_EQ(count(vx::kFightBannerName), 1u);
  EXPECT_EQ(fightText(), "500");
  // Equal values show nothing and leave the running banner.
  vx::_createFightLabelToast({300, 300});
  EXPECT_EQ(fightText(), "500");
  // Counted from the second banner, 2.25 s is still within its life and 2.35 s is past it. Had it
  // kept the start of the first one, it would be gone here already.
  stepSeconds(2.25);
  EXPECT_EQ(count(vx::kFightBannerName), 1u);
  EXPECT_EQ(fightText(), "400");
  stepSeconds(0.1);
  EXPECT_EQ(count(vx::kFightBannerName), 0u);
  // Absent values count as 0.
  vx::_createFightLabelToast({std::nullopt, 90});
  EXPECT_EQ(fightText(), "0");
}

// The first toast appears within the call, the second by 0.45 s and the third by 0.85 s. An empty
// list shows nothing.
TEST_F(ToastTest, ToastListStartsTheToastsApart) {
  vx::createToastList({});
  EXPECT_EQ(count(vx::kToastName), 0u);
  vx::createToastList({"一", "二", "三"});
  EXPECT_EQ(count(vx::kToastName), 1u);
  stepSeconds(0.45);
  EXPECT_EQ(count(vx::kToastName), 2u);
  stepSeconds(0.4);
  EXPECT_EQ(count(vx::kToastName), 3u);
  stepSeconds(1.4);  // 2.25: the first is gone
  EXPECT_EQ(count(vx::kToastName), 2u);
}

}  // namespace
