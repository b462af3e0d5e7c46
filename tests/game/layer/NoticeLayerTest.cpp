// The login notice against the loopback user centre: what each reply shows, that the close
// function runs once on every path, that a late reply is ignored and that the channel travels
// encoded.
#include <gtest/gtest.h>

#include "engine/ui/LayerColor.h"
#include "src/config/Config.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/login_layer/NoticeLayer.h"
#include "src/macro/Macro.h"
#include "src/plugin/Bridge.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;

// Fixture that swaps three pieces of process-wide state, the user centre's address, the channel
// and the web view maker, and puts them back in TearDown. closes and pages belong to the fixture
// object, which googletest builds anew for each test.
class NoticeLayerTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // Requests built on this address reach the loopback server under /login/, the path the
    // scripted answers are registered for.
    vx::config().server.url_uc = server.baseUrl() + "/login/";
    savedChannel_ = GAME_CHANNEL;
    GAME_CHANNEL = "official";
    // The platform's web view: a plain panel that keeps the page it was given.
    NoticeLayer::setWebViewMaker([this](engine::Size size, const std::string& html) {
      pages.push_back(html);
      return engine::LayerColor::create({250, 246, 236, 255}, size.width, size.height);
    });
  }
  void TearDown() override {
    // The maker captures this fixture, so it must not outlive it: a notice made later would push
    // into a destroyed pages vector.
    NoticeLayer::setWebViewMaker(nullptr);
    vx::Config::reset();
    GAME_CHANNEL = savedChannel_;
    // A test may end with its notice still open, as the rendering test does; left set, the flag
    // would leak into the next test.
    NOTICE_EXIST = false;
    NetworkTest::TearDown();
  }

  // Shows a notice on the running scene and lets the reply arrive.
  std::weak_ptr<NoticeLayer> showAndSettle() {
    auto notice = NoticeLayer::create([this] { ++closes; });
    scene().addChild(notice, 10);
    settle();
    // Handed back as a weak pointer, so the test does not keep a closed notice alive once the
    // scene has let go of it.
    return notice;
  }
  // Asks for three things at once: the notice is alive, still in the tree and has built its panel.
  // A notice without the panel counts as not showing.
  bool isShowing(const std::weak_ptr<NoticeLayer>& notice) {
    auto layer = notice.lock();
    return layer && layer->getParent() && layer->getChildByName(NoticeLayer::kPanelName);
  }

  int closes = 0;
  std::vector<std::string> pages;
  std::string savedChannel_;
};

// All replies run in one fixture, so each round resets closes and pages and takes its button away
// again. A missing state counts as on, and so does the text "1"; state 0, state 2 and absent or
// empty content close without a toast.
TEST_F(NoticeLayerTest, EachReplyShowsTheNoticeOrClosesAndTheCloseFunctionRunsOnce) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    bool shown;
    std::string toast;
  } cases[] = {
      {"no state", {.body = R"({"result":0,"content":"<p>新版本</p>"})"}, true, ""},
      {"state as text", {.body = R"({"result":0,"state":"1","content":"<p>新版本</p>"})"}, true, ""},
      {"state 0", {.body = R"({"result":0,"state":0,"content":"<p>x</p>"})"}, false, ""},
      {"state 2", {.body = R"({"result":0,"state":2,"content":"<p>x</p>"})"}, false, ""},
      {"empty content", {.body = R"({"result":0,"state":1,"content":""})"}, false, ""},
      {"no content", {.body = R"({"result":0,"state":1})"}, false, ""},
      {"refused", {.body = R"({"result":3,"msg":"公告维护中"})"}, false, "公告维护中"},
      {"unreachable", {.dropConnection = true}, false, std::string(LANGUAGE_KEY_ERROR_NETWORK)},
      // The client hands on only records; anything else arrives as a failed request.
      {"no record", {.body = "[1,2]"}, false, std::string(LANGUAGE_KEY_ERROR_NETWORK)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closes = 0;
    pages.clear();
    int below = 0;
    // This button lies at z-order 0 beneath the notice's 10 and shows whether the notice swallows
    // taps: below stays 0 while the notice is up and reaches 1 once it is gone.
    auto under = vx::createButton({.normalFile = "res/common/reddot.png",
                                   .endCallback = [&](engine::Touch&) { ++below; }});
    under->setPosition(20, 20);
    scene().addChild(under, 0);
    server.answer("/login/versionNotice", c.reply);
    auto notice = showAndSettle();
    EXPECT_EQ(isShowing(notice), c.shown);
    EXPECT_EQ(NOTICE_EXIST, c.shown);
    // A shown notice waits for its button, so the count is still 0; with the other replies it has
    // closed already.
    EXPECT_EQ(closes, c.shown ? 0 : 1);
    EXPECT_EQ(toastText(), c.toast);
    if (c.shown) {
      // An assertion rather than an expectation, because pages[0] is read next.
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(pages[0], "<p>新版本</p>");
      // Only the button closes it; a tap on the dimmed area does nothing.
      tapAt({20, 20});
      EXPECT_TRUE(isShowing(notice));
      EXPECT_EQ(below, 0);
      tap(*findByName(NoticeLayer::kButtonName));
      EXPECT_FALSE(NOTICE_EXIST);
      EXPECT_EQ(closes, 1);
      EXPECT_EQ(findByName(NoticeLayer::kWebViewName), nullptr);
    } else {
      EXPECT_TRUE(pages.empty());
    }
    stepSeconds(3);  // toasts gone, nothing else happens
    // Both branches have closed once by now; a second run of the close function during the three
    // seconds would make this 2.
    EXPECT_EQ(closes, 1);
    tapAt({20, 20});
    EXPECT_EQ(below, 1);  // the closed notice no longer covers the screen
    // The callback refers to this round's below, so the button must leave the scene before the
    // round ends.
    under->removeFromParent();
  }
}

// Closing happens inside addChild: the count is 1 and the flag is down before a single frame has
// run.
TEST_F(NoticeLayerTest, WithoutAWebViewItClosesAtOnceAndAsksNothing) {
  NoticeLayer::setWebViewMaker(nullptr);
  auto notice = NoticeLayer::create([this] { ++closes; });
  scene().addChild(notice);
  EXPECT_EQ(closes, 1);
  // The local shared pointer keeps the closed notice alive, so its parent can still be read.
  EXPECT_EQ(notice->getParent(), nullptr);
  EXPECT_FALSE(NOTICE_EXIST);
  settle();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(closes, 1);
}

// The reply is held back 300 ms to arrive after the removal. Removing the notice counts as closing
// it, so the close function runs and the flag drops at once, and the reply must add neither a
// toast nor a second close.
TEST_F(NoticeLayerTest, ALateReplyAfterTheLoginScreenRemovedTheNoticeShowsNothing) {
  server.answer("/login/versionNotice",
                {.body = R"({"result":3,"msg":"迟到的回复"})", .delayMs = 300});
  auto notice = NoticeLayer::create([this] { ++closes; });
  scene().addChild(notice);
  EXPECT_TRUE(NOTICE_EXIST);
  notice->removeFromParent();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(NOTICE_EXIST);
  settle();
  // The request did go out, so the silence comes from ignoring the reply and not from never
  // asking.
  EXPECT_EQ(server.requestCount("/login/versionNotice"), 1u);
  EXPECT_EQ(toastText(), "");
  EXPECT_EQ(closes, 1);

  // Likewise a notice that was switched on.
  server.answer("/login/versionNotice",
                {.body = R"({"result":0,"content":"<p>x</p>"})", .delayMs = 300});
  auto second = NoticeLayer::create([this] { ++closes; });
  scene().addChild(second);
  second->removeFromParent();
  settle();
  EXPECT_TRUE(pages.empty());
  // One close for each of the two notices.
  EXPECT_EQ(closes, 2);
}

TEST_F(NoticeLayerTest, TheChannelIsSentPercentEncodedToTheUserCentre) {
  GAME_CHANNEL = "cn a&b=c/中";
  server.answer("/login/versionNotice", {.body = R"({"result":0,"state":0})"});
  showAndSettle();
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/login/versionNotice");
  ASSERT_EQ(requests[0].params.count("channel"), 1u);
  // params holds the decoded value, while query below is the text as it travelled.
  EXPECT_EQ(requests[0].params.find("channel")->second, "cn a&b=c/中");
  // There is one parameter, so an ampersand in the raw query could only come from a channel that
  // was left unencoded.
  EXPECT_EQ(requests[0].query.find('&'), std::string::npos);
  EXPECT_EQ(requests[0].query.find(' '), std::string::npos);
}

TEST_F(NoticeLayerTest, TheShownNoticeRenders) {
  server.answer("/login/versionNotice", {.body = R"({"result":0,"content":"<p>新版本</p>"})"});
  auto notice = showAndSettle();
  ASSERT_TRUE(isShowing(notice));
  auto shot = saveScreenShot(scene(), "login_notice");
  ASSERT_TRUE(shot);
  // Compares the middle of the screen, where the panel lies, with the dimmed corner. One differing
  // colour channel is enough to pass.
  const auto centre = shot->pixel(568, 320), corner = shot->pixel(20, 20);
  ASSERT_TRUE(centre && corner);
  EXPECT_FALSE(centre->r == corner->r && centre->g == corner->g && centre->b == corner->b);
}

}  // namespace
}  // namespace vxtest
