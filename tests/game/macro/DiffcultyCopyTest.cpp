// The way into the nightmare copy against the loopback game server: its own unlock gate, the
// clouds that cover the change of page, the record request and the chapter view it opens.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/LocalStore.h"
#include "src/framework/ModuleLoader.h"
#include "src/language/LanguageZh.h"
#include "src/macro/DiffcultyCopy.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;

const std::string WEB(LANGUAGE_TIPS_WEBERROR);

// The chapter view: a later screen; this one keeps what it was handed.
class FakeChapterView : public engine::Node {
 public:
  ScreenArgs args;
  // Set while the view is being made: true if the chapter page had already left the top module's
  // layouts by then.
  bool pageGoneFirst = false;
};

// Gives each test a running city with a chapter page on top of it, a fake chapter view registered
// with the loader, and a server whose request list starts empty.
class DiffcultyCopyTest : public NetworkTest {
 protected:
  // The static tables are loaded once for the whole suite, so a test that swaps FunctionInfoList
  // would change it for later ones if TearDown did not put it back.
  static void SetUpTestSuite() { gameData().firstInit(staticDataDir()); }

  void SetUp() override {
    NetworkTest::SetUp();
    saved_ = gameData().getDataFromCSV("FunctionInfoList");
    LocalStore::getInstance().use(7);
    gameUser().setUserId(7);  // the main city reads the player's own store when it is built
    // Level 30 just meets the shipped unlock row, so the copy is open in a test that does not
    // lower the level.
    gameUser().setLevel(30);
    ScreenModule::add(ModuleLoader::getInstance(), vx::screens::STAGE_CHAPTER_VIEW,
                      [this](const ScreenArgs& args) {
                        auto view = std::make_shared<FakeChapterView>();
                        view->setName("chapterView");
                        view->args = args;
                        // Runs at the moment the code under test asks for the view. An expired
                        // page locks to null, which isLayout reports as false, so a destroyed page
                        // counts as gone too.
                        view->pageGoneFirst = !isLayout(page.lock().get());
                        views.push_back(view);
                        return view;
                      });
    LayerManager::pushModule(nullptr, true);
    // The city asks for its defence log when it is built; that is not the copy's business.
    stepUntil([this] { return server.requestCount("/game/defendList") > 0; });
    settle();
    // Tests assert an empty or one-entry request list, so whatever the city sent while starting
    // must be dropped first.
    server.clearRequests();
    auto chapterPage = engine::Node::create();
    chapterPage->setName("chapterPage");
    chapterPage->setContentSize({1136, 640});
    LayerManager::addLayout(chapterPage);
    // Held weakly: once SetUp's own pointer is gone, the layer tree decides how long the page
    // lives, and a test can see it expire.
    page = chapterPage;
  }
  void TearDown() override {
    ModuleLoader::getInstance().unregisterModule(vx::screens::STAGE_CHAPTER_VIEW);
    // Restores the shipped rows even when a failed assertion left a test before its own restore.
    gameData().setTable("FunctionInfoList", saved_);
    LocalStore::getInstance().close();
    NetworkTest::TearDown();
  }

  static bool isLayout(engine::Node* node) {
    if (!node) return false;
    for (auto* layout : LayerManager::topModuleLayouts()) {
      if (layout == node) return true;
    }
    return false;
  }
  // Replaces the whole table by this one row, stamped with the copy's function id so that the gate
  // finds it. The row is taken by value, so the caller's case keeps its own.
  void unlockRow(Value row) {
    row["id"] = vx::kDiffcultyFunctionId;
    gameData().setTable("FunctionInfoList", Value::array({row}));
  }
  // A null parent gives null, so a check that a child is absent also passes when the page itself
  // is gone.
  engine::Node* child(engine::Node* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
  }

  std::weak_ptr<engine::Node> page;
  // Shared ownership keeps each view's recorded arguments readable whatever the layer tree does
  // with the view.
  std::vector<std::shared_ptr<FakeChapterView>> views;
  Value saved_;
};

// Type 1 goes by player level and type 2 by stage: 1009 against 1010 stays shut even at level 99,
// while 1010 opens at level 1. Type 3 is open although its parameter, 999, is far above both.
TEST_F(DiffcultyCopyTest, TheCopysOwnRowDecidesWhoGetsInWithItsOwnMessages) {
  struct Case {
    const char* name;
    Value row;  // null: the shipped row (type 1 from level 30)
    int level;
    int stage;
    bool open;
    std::string toast;
  } cases[] = {
      {"shipped row, level 29", nullptr, 29, 0, false, "玩家等级达到30级，开启噩梦副本!"},
      {"shipped row, level 30", nullptr, 30, 0, true, ""},
      {"by stage, short", {{"unlocktype", 2}, {"unlockparam", 1010}}, 99, 1009, false,
       std::string(LANGUAGE_KEY_NOTOPEN)},
      {"by stage, reached", {{"unlocktype", 2}, {"unlockparam", 1010}}, 1, 1010, true, ""},
      {"another type", {{"unlocktype", 3}, {"unlockparam", 999}}, 1, 0, true, ""},
      {"numbers as text", {{"unlocktype", "1"}, {"unlockparam", "40"}}, 39, 0, false,
       "玩家等级达到40级，开启噩梦副本!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A null row leaves the shipped table in place, which holds in any case order because each
    // pass ends by restoring it.
    if (!c.row.is_null()) unlockRow(c.row);
    gameUser().setLevel(c.level);
    gameUser().setInstancingId(c.stage);
    // The gate raises the toast itself, so it is asked once per case, and an open copy must leave
    // the toast text empty.
    EXPECT_EQ(vx::isDiffcultyCopyOpen(), c.open);
    EXPECT_EQ(toastText(), c.toast);
    stepSeconds(3);  // the toast floats away
    gameData().setTable("FunctionInfoList", saved_);
  }

  // A closed copy shows no clouds and asks nothing.
  gameUser().setLevel(29);
  // Level 29 is one short of the shipped row. Both ways in have to stop at the gate by themselves.
  vx::createDiffcultyCopy(page.lock().get());
  vx::gotoDiffcultyCopy(page.lock().get());
  settle();
  EXPECT_EQ(child(page.lock().get(), vx::kYunLeftName), nullptr);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(DiffcultyCopyTest, CloudsCloseOverThePageThenTheViewReplacesItUnderOpeningClouds) {
  const Value record = {{"result", 0}, {"copies", Value::array({{{"id", 3001}, {"star", 3}}})}};
  // The short delay keeps the page alive while the closed clouds and the tip are checked below.
  server.answer("/game/diffcultyEctypeRecord", {.body = record.dump(), .delayMs = 50});
  int called = 0;
  vx::createDiffcultyCopy(page.lock().get(), [&] { ++called; }, 3005);

  auto* left = child(page.lock().get(), vx::kYunLeftName);
  auto* right = child(page.lock().get(), vx::kYunRightName);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // Each cloud travels twice its content width: the left one from 0 to width, the right one from
  // 1136 to 1136 - width.
  const float width = right->getContentSize().width * 2;
  EXPECT_EQ(left->getPosition(), (engine::Vec2{0, 320}));
  EXPECT_EQ(right->getPosition(), (engine::Vec2{1136, 320}));
  EXPECT_EQ(left->getLocalZOrder(), vx::kYunZOrder);
  stepSeconds(0.2);
  EXPECT_TRUE(server.requests().empty());  // not before the clouds have closed
  EXPECT_EQ(child(page.lock().get(), vx::kYunTipName), nullptr);
  // Makes 0.32 s in all, just past the end of the closing move, when the tip appears.
  stepSeconds(0.12);
  EXPECT_NEAR(left->getPositionX(), width, 0.01);
  EXPECT_NEAR(right->getPositionX(), 1136 - width, 0.01);
  auto* tip = dynamic_cast<engine::Label*>(child(page.lock().get(), vx::kYunTipName));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getString(), LANGUAGE_TIPS_DIFFCULTY_IS_ING);
  EXPECT_EQ(tip->getPosition(), (engine::Vec2{568, 170}));
  EXPECT_EQ(tip->getLocalZOrder(), vx::kYunTipZOrder);

  ASSERT_TRUE(stepUntil([&] { return !views.empty(); }));
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].params.empty());
  // The page went first; the view shows on top, made with the target and the callback.
  auto view = views[0];
  EXPECT_TRUE(view->pageGoneFirst);
  EXPECT_FALSE(isLayout(page.lock().get()));
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), view.get());
  EXPECT_EQ(view->args.data, (Value{{"targetId", 3005}}));
  ASSERT_TRUE(view->args.callback);
  // Running the handed callback shows that it leads to the caller's own: called goes from 0 to 1.
  view->args.callback();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(CopiesData::getInstancingData(), record);
  // The opening clouds are on the running scene and go by themselves.
  auto* openingLeft = scene().getChildByName(vx::kYunLeftName);
  // The first clouds were children of the page, so left and right must not be used from here on;
  // the same names are looked up afresh on the scene.
  auto* openingRight = scene().getChildByName(vx::kYunRightName);
  ASSERT_NE(openingLeft, nullptr);
  ASSERT_NE(openingRight, nullptr);
  EXPECT_EQ(openingLeft->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
  stepSeconds(0.35);
  EXPECT_EQ(scene().getChildByName(vx::kYunLeftName), nullptr);
  EXPECT_EQ(scene().getChildByName(vx::kYunRightName), nullptr);
  stepFrames(2);
  // The page has to be destroyed, not merely taken off the layers, so nothing may still hold a
  // strong pointer to it.
  EXPECT_TRUE(page.expired());
}

// Both cases use the same page, so the second also shows that the first failure left it fit for
// another try. A refusal shows the server's msg, a dropped connection the general network text.
TEST_F(DiffcultyCopyTest, AFailedRequestUncoversThePageAndSaysWhy) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string toast;
  } cases[] = {
      // Both answer late enough that the tip has been checked before they arrive.
      {"refused", {.body = R"({"result":4,"msg":"副本维护中"})", .delayMs = 300}, "副本维护中"},
      {"unreachable", {.delayMs = 300, .dropConnection = true}, WEB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer("/game/diffcultyEctypeRecord", c.reply);
    vx::createDiffcultyCopy(page.lock().get());
    // The clouds have closed by 0.35 s, while the reply, asked for at about 0.3 s and held for 300
    // ms, is due near 0.6 s.
    stepSeconds(0.35);
    ASSERT_NE(child(page.lock().get(), vx::kYunTipName), nullptr);
    settle();
    for (const char* name : {vx::kYunLeftName, vx::kYunRightName, vx::kYunTipName}) {
      EXPECT_EQ(child(page.lock().get(), name), nullptr) << name;
    }
    EXPECT_TRUE(isLayout(page.lock().get()));
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(toastText(), c.toast);
    stepSeconds(3);
  }
}

// Unlike createDiffcultyCopy, this way in leaves the calling page among the layouts beneath the
// view.
TEST_F(DiffcultyCopyTest, GoingInDirectlyShowsNoCloudsAndKeepsTheCaller) {
  server.answer("/game/diffcultyEctypeRecord", {.body = R"({"result":0})"});
  vx::gotoDiffcultyCopy(page.lock().get());
  EXPECT_EQ(child(page.lock().get(), vx::kYunLeftName), nullptr);
  ASSERT_TRUE(stepUntil([&] { return !views.empty(); }));
  EXPECT_TRUE(isLayout(page.lock().get()));
  // With no target given the view receives an empty object, not null.
  EXPECT_EQ(views[0]->args.data, Value::object());
  EXPECT_EQ(scene().getChildByName(vx::kYunLeftName), nullptr);

  server.answer("/game/diffcultyEctypeRecord", {.body = R"({"result":2,"msg":"不行"})"});
  vx::gotoDiffcultyCopy(page.lock().get());
  settle();
  // The one view is from the first, accepted entry; the refusal adds none.
  EXPECT_EQ(views.size(), 1u);
  EXPECT_EQ(toastText(), "不行");
}

// Both ways in must find out that the view cannot be made before they draw or send anything.
// TearDown unregisters the same name again, so that call has to accept a name already removed.
TEST_F(DiffcultyCopyTest, WithoutTheChapterViewNothingOpensAndNothingIsAsked) {
  ModuleLoader::getInstance().unregisterModule(vx::screens::STAGE_CHAPTER_VIEW);
  vx::createDiffcultyCopy(page.lock().get());
  vx::gotoDiffcultyCopy(page.lock().get());
  settle();
  EXPECT_EQ(child(page.lock().get(), vx::kYunLeftName), nullptr);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(DiffcultyCopyTest, CloudsWithoutTheTipCallBackWhenTheLeftOneArrives) {
  auto parent = addNode("host");
  parent->setContentSize({800, 600});
  int called = 0;
  vx::playYunActionIn(parent.get(), [&] { ++called; }, false);
  // The move ends between 0.28 s and 0.33 s, so these two steps bracket the callback; the further
  // second shows that it is not repeated.
  stepSeconds(0.28);
  EXPECT_EQ(called, 0);
  stepSeconds(0.05);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(parent->getChildByName(vx::kYunTipName), nullptr);
  EXPECT_EQ(parent->getChildByName(vx::kYunLeftName)->getPositionY(), 300);
  stepSeconds(1);
  EXPECT_EQ(called, 1);
}

TEST_F(DiffcultyCopyTest, TheClosedCloudsRender) {
  // A two-second delay keeps the reply from replacing the page before the picture is taken at 0.35
  // s.
  server.answer("/game/diffcultyEctypeRecord", {.body = R"({"result":0})", .delayMs = 2000});
  vx::createDiffcultyCopy(page.lock().get());
  stepSeconds(0.35);
  auto shot = saveScreenShot(scene(), "nightmare_clouds");
  ASSERT_TRUE(shot);
  // The empty page is black; the clouds cover it from edge to edge.
  for (float x : {20.f, 568.f, 1116.f}) {
    // The samples lie 20 from each side and in the middle of the 1136 wide page; a channel sum of
    // 0 would mean bare black.
    const auto colour = shot->pixel(x, 500);
    ASSERT_TRUE(colour);
    EXPECT_GT(colour->r + colour->g + colour->b, 0) << x;
  }
}

}  // namespace
}  // namespace vxtest
