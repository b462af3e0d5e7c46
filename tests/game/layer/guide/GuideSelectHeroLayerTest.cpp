#include <gtest/gtest.h>

#include "tests/support/ScreenShot.h"

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/NativeBridge.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/ModuleList.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

constexpr const char* kPetPath = "/game/guidePet";
// The one %d takes the hero id. Star level 2 is what the show later receives, so a grant of hero 8
// is logged as show:8:2.
constexpr const char* kGranted = R"({"result":0,"addPet":{"id":%d,"starLevel":2,"level":1}})";

// The filled template stays well below 128 characters for any int, so snprintf does not cut the
// JSON short.
std::string granted(int id) {
  char body[128];
  std::snprintf(body, sizeof body, kGranted, id);
  return body;
}

// Keeps the real game tables, module list and player record, and replaces only the outer ends:
// server, native calls and the new-hero show.
class GuideSelectHeroLayerTest : public vxtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    gameData().firstInit(vxtest::staticDataDir());  // a grant must name a hero of the tables
    gameUser().initWithData(Value{{"id", 1001}, {"level", 1}, {"name", "新人"}, {"ingot", 50}});
    ModuleList::registerAll(ModuleLoader::getInstance());
    auto native = std::make_unique<engine::RecordingNativeBackend>(engine::NativePlatform::Android);
    // Only submitData calls enter the log. The kind is dumped as JSON, so the number 2 with the
    // player's name gives "report:2:新人".
    native->publishAnswer = [this](const engine::PublishCall& call) {
      if (call.function == "submitData") {
        order.push_back("report:" + call.args["kind"].dump() + ":" +
                        call.args["nickname"].get<std::string>());
      }
      return Value(nullptr);
    };
    // Ownership passes to the bridge here, so publishAnswer has to be set before this line.
    engine::NativeBridge::setBackend(std::move(native));
    // Shows nothing: it records id, stars and parent and keeps the closing function. The lambda
    // holds this fixture, and the reset hook in GuideStateHooks.cpp replaces the links so that it
    // does not carry over into another test.
    GuideSelectHeroLayer::links().showNewHero = [this](engine::Node* par, int id, int star,
                                                       std::function<void()> closed) {
      order.push_back("show:" + std::to_string(id) + ":" + std::to_string(star));
      showParent = par;
      closeShow = std::move(closed);
    };
  }
  void TearDown() override {
    ModuleLoader::reset();
    GameData::reset();
    NetworkTest::TearDown();
  }

  // Opens the screen the way the openers do: built from the module list by its path.
  GuideSelectHeroLayer* open(std::function<void()> callback = {}) {
    auto layer =
        vx::createScreen(vx::screens::GUIDE_SELECT_HERO, {.callback = std::move(callback)});
    auto* pick = dynamic_cast<GuideSelectHeroLayer*>(layer.get());
    EXPECT_NE(pick, nullptr);
    // The scene keeps the screen alive; callers get a plain pointer that is good only while the
    // screen stays in it.
    scene().addChild(layer);
    return pick;
  }

  void tapButton(VXPushButton* b) { tap(*b); }

  std::vector<std::string> requestedIds() {
    std::vector<std::string> ids;
    for (const auto& r : server.requests()) {
      if (r.path != kPetPath) continue;
      auto it = r.params.find("petId");
      // A request without petId still counts, as an empty string, so a comparison of the list
      // fails instead of overlooking it.
      ids.push_back(it == r.params.end() ? "" : it->second);
    }
    return ids;
  }

  // Position i uses entries 2i and 2i + 1: the left hero has 2 and 3, the middle one 4 and 5, the
  // right one 6 and 7.
  std::string tipText(int entry) { return LANGUAGE_GUIDE_SELECTHERO[entry]; }

  // Shared event log in order of arrival, with entries starting "report:", "show:" or "callback:".
  std::vector<std::string> order;
  engine::Node* showParent = nullptr;
  // Completion handed over by the screen; calling it plays the part of the player closing the
  // show.
  std::function<void()> closeShow;
};

TEST_F(GuideSelectHeroLayerTest, OpeningSequenceAcceptsTapsOnlyFrom1Point9Seconds) {
  gameData().firstInit(vxtest::staticDataDir());
  auto* pick = open();
  // The tables are dropped once the screen is built, so the figures, tips and timing below have to
  // work without them.
  GameData::reset();
  // The figures stand at a quarter, a half and three quarters of the width, scaled to their
  // HeroFoundationList scale times 1.2 (hero 8: 0.5, 37 and 17: 0.54).
  const float scales[] = {0.6f, 0.648f, 0.648f};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(pick->getHero(i)->getScale(), scales[i - 1], 1e-4) << i;
    EXPECT_FLOAT_EQ(pick->getHero(i)->getPositionX(), pick->getContentSize().width * i / 4) << i;
    EXPECT_EQ(pick->getHero(i)->getCurrentAnimationName(0), "idle") << i;
  }
  const auto size = pick->getContentSize();
  EXPECT_EQ(pick->getIndex(), 2);
  EXPECT_EQ(pick->getLeftButton()->getScale(), 0);
  stepSeconds(1.35);
  EXPECT_NEAR(pick->getClaw()->getPositionY(), size.height / 2, 0.5) << "the claw came down";
  stepSeconds(0.4);
  EXPECT_FLOAT_EQ(pick->getLeftButton()->getScale(), 1);
  // The arrow already has its full size here, so its scale is not what refuses the tap;
  // isClickable is still false.
  tapButton(pick->getLeftButton());  // 1.75 s: too early
  stepSeconds(0.1);
  EXPECT_FALSE(pick->isClickable());
  EXPECT_EQ(pick->getIndex(), 2);
  // The steps add up to 1.95 s, just past the limit, while the check before it stood at 1.85 s.
  stepSeconds(0.1);
  EXPECT_TRUE(pick->isClickable());
  EXPECT_EQ(pick->getTipLayer()->getOpacity(), 255);
  EXPECT_NE(vxtest::findByText(pick, tipText(4)), nullptr) << "the middle hero's tip";
  EXPECT_NE(vxtest::findByText(pick, tipText(5)), nullptr);
  EXPECT_EQ(pick->getShadow()->getOpacity(), 150);
  EXPECT_EQ(pick->getHero(2)->getLocalZOrder(), 3) << "raised above the shadow";
  EXPECT_EQ(pick->getHero(1)->getLocalZOrder(), 1);
}

TEST_F(GuideSelectHeroLayerTest, ArrowsMoveTheClawOneHeroAtATimeWithinTheThree) {
  auto* pick = open();
  const float quarter = pick->getContentSize().width / 4;
  stepSeconds(2);
  tapButton(pick->getLeftButton());
  EXPECT_FALSE(pick->isClickable());
  // If this tap were queued instead of dropped, the claw would move back to the middle and the
  // index would not stay at 1.
  tapButton(pick->getRightButton());  // during the move: ignored
  // The claw arrives before the index follows: at 1.1 s it is over the first hero with the index
  // still 2, and at 1.2 s the index is 1.
  stepSeconds(1.1);
  EXPECT_NEAR(pick->getClaw()->getPositionX(), quarter, 0.5);
  EXPECT_EQ(pick->getIndex(), 2) << "the index changes at 1 + 1/6 s";
  stepSeconds(0.1);
  EXPECT_EQ(pick->getIndex(), 1);
  stepSeconds(0.7);
  EXPECT_TRUE(pick->isClickable());
  EXPECT_NE(vxtest::findByText(pick, tipText(2)), nullptr);
  EXPECT_EQ(pick->getHero(1)->getLocalZOrder(), 3);
  EXPECT_EQ(pick->getHero(2)->getLocalZOrder(), 1);

  tapButton(pick->getLeftButton());  // already over the first hero
  // An accepted tap turns isClickable false at once, as above, so true here means that no move
  // began.
  EXPECT_TRUE(pick->isClickable());
  EXPECT_EQ(pick->getIndex(), 1);

  // Starting at 1, the taps lead to 2, then 3, and the last one finds no hero further right. Two
  // seconds per tap outlast a whole move.
  for (int i = 0; i < 3; ++i) {
    tapButton(pick->getRightButton());
    stepSeconds(2);
  }
  EXPECT_EQ(pick->getIndex(), 3) << "the third tap right was refused";
  EXPECT_NEAR(pick->getClaw()->getPositionX(), 3 * quarter, 0.5);
  EXPECT_NE(vxtest::findByText(pick, tipText(6)), nullptr);
  EXPECT_NE(vxtest::findByText(pick, tipText(7)), nullptr);

  tapButton(pick->getLeftButton());
  stepSeconds(2);
  EXPECT_EQ(pick->getIndex(), 2);
  EXPECT_NE(vxtest::findByText(pick, tipText(4)), nullptr);
  // Moving the claw alone neither reports to the platform nor opens the show.
  EXPECT_TRUE(order.empty());
}

// The tip under the claw names the hero the OK button grants as the hero table names it, and
// tells its super skill by the name the skill table gives it.
TEST_F(GuideSelectHeroLayerTest, EachTipNamesTheHeroUnderTheClawAndItsSuper) {
  // Collects the direct child labels in child order, which puts the hero's name first and the
  // skill text second; children of other types are skipped.
  auto tipTexts = [](engine::Node* tip) {
    std::vector<std::string> texts;
    for (const auto& child : tip->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child.get()))
        texts.push_back(label->getString());
    }
    return texts;
  };
  auto* pick = open();
  stepSeconds(2);
  // Middle, then left, then right twice: every position in turn.
  const std::pair<bool, int> moves[] = {{false, 2}, {true, 1}, {false, 2}, {false, 3}};
  bool first = true;
  // The first entry checks the position the screen opens with, so its direction is not used.
  for (auto [left, position] : moves) {
    if (!first) {
      tapButton(left ? pick->getLeftButton() : pick->getRightButton());
      stepSeconds(2);
    }
    first = false;
    ASSERT_EQ(pick->getIndex(), position);
    // Positions count from 1 and the id array from 0.
    const auto id = std::to_string(GuideSelectHeroLayer::kHeroIds[position - 1]);
    const Value hero = gameData().getRowByPrimaryKey("HeroFoundationList", id);
    const Value skills = gameData().getRowByPrimaryKey("HeroSkillList", id);
    // The super's name is two lookups away: the hero's HeroSkillList row gives skillid0, and that
    // id selects the SkillInfoList row.
    const Value super = gameData().getRowByPrimaryKey(
        "SkillInfoList", std::to_string(engine::json::getInt(skills, "skillid0")));
    const std::string name = engine::json::getString(hero, "name");
    const std::string superName = engine::json::getString(super, "name");
    // An empty super name would be found in any text, and an empty hero name would match an empty
    // label, so missing table data has to stop the test here.
    ASSERT_FALSE(name.empty() || superName.empty()) << id;
    const auto texts = tipTexts(pick->getTipLayer());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], name) << "hero " << id;
    EXPECT_NE(texts[1].find(superName), std::string::npos) << texts[1] << " / " << superName;
  }
}

TEST_F(GuideSelectHeroLayerTest, PickGrantsTheHeroUnderTheClawInOrder) {
  server.answer(kPetPath, {.body = granted(8)});
  bool led = false;
  auto* pick = open([&] {
    // Looks into the hero table at the moment of the call, which proves that storing comes before
    // the callback.
    order.push_back(DBTableHero::getDataByID(8).empty() ? "callback:not stored"
                                                        : "callback:stored");
    led = true;
    LayerManager::pushModule(nullptr, true, Value{{"guide", true}});
  });
  // A weak reference lets the test ask later whether the screen is gone without keeping it alive;
  // the plain pointer must not be used after the scene changes.
  std::weak_ptr<engine::Node> pickRef = pick->shared_from_this();
  stepSeconds(2);
  tapButton(pick->getLeftButton());
  stepSeconds(2);
  tapButton(pick->getEnsureButton());
  tapButton(pick->getEnsureButton());
  stepSeconds(1.8);
  EXPECT_EQ(pick->getHero(1)->getCurrentAnimationName(0), "win");
  // Taken during the win animation at 1.8 s, as the base for the later check that the hero has
  // been lifted.
  const float feet = pick->getHero(1)->getPositionY();
  EXPECT_TRUE(requestedIds().empty()) << "the request leaves at 2.2 s";
  ASSERT_TRUE(stepUntil([&] { return !order.empty(); }));
  // The claw is at position 1, whose hero has id 8, so sending the position would give "1".
  EXPECT_EQ(requestedIds(), std::vector<std::string>{"8"}) << "the id, never the position";
  EXPECT_GT(pick->getHero(1)->getPositionY(), feet);
  EXPECT_EQ(order, (std::vector<std::string>{"report:2:新人", "show:8:2"}));
  EXPECT_EQ(showParent, pick);
  EXPECT_TRUE(DBTableHero::getDataByID(8).empty()) << "stored only when the show closes";

  // Runs the rest of the pick within this call: the hero is stored, then the callback opens the
  // city.
  closeShow();
  // The callback leads into the main city, which reports the role as it is built.
  EXPECT_EQ(order, (std::vector<std::string>{"report:2:新人", "show:8:2", "callback:stored",
                                             "report:1:新人", "report:3:新人"}));
  EXPECT_TRUE(led);
  stepFrames(2);
  EXPECT_TRUE(dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()));
  auto left = pickRef.lock();
  EXPECT_TRUE(!left || !left->getParent()) << "the pick screen went with the old scene";
  // Lets outstanding requests finish, so a late second one would be counted.
  settle();
  EXPECT_EQ(requestedIds().size(), 1u) << "a second OK never sends a second request";
}

TEST_F(GuideSelectHeroLayerTest, FailedPickBringsTheHeroBackAndAcceptsTapsAgain) {
  // Each row pairs a reply with the toast it must cause: the server's own msg if there is one,
  // otherwise the general network text. The malformed grants all carry result 0, so the result
  // code alone does not make a grant valid.
  struct Case {
    const char* what;
    vxtest::ScriptedReply reply;
    std::string toast;
  } cases[] = {
      {"refused", {.body = R"({"result":5,"msg":"已经领取过了"})"}, "已经领取过了"},
      {"network", {.dropConnection = true}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {"refused without msg", {.body = R"({"result":5})"}, std::string(LANGUAGE_TIPS_WEBERROR)},
      // A grant that names no hero of the tables is no grant: the player is told.
      {"no hero in the reply", {.body = R"({"result":0})"}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {"negative hero id", {.body = granted(-37)}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {"unknown hero id", {.body = granted(9999)}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {"hero id not whole",
       {.body = R"({"result":0,"addPet":{"id":37.5,"starLevel":2,"level":1}})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"hero id a word",
       {.body = R"({"result":0,"addPet":{"id":"abc","starLevel":2,"level":1}})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"hero id true",
       {.body = R"({"result":0,"addPet":{"id":true,"starLevel":2,"level":1}})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"stars true",
       {.body = R"({"result":0,"addPet":{"id":37,"starLevel":true,"level":1}})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"stars no hero has",
       {.body = R"({"result":0,"addPet":{"id":37,"starLevel":99,"level":1}})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
  };
  for (const auto& c : cases) {
    // Clears the requests of the previous case, so the two ids expected at the end belong to this
    // one.
    server.clearRequests();
    server.answer(kPetPath, c.reply);
    bool called = false;
    auto* pick = open([&] { called = true; });
    stepSeconds(2);
    // Position before OK is tapped; the hero must return to exactly this point after the failure.
    const auto feet = pick->getHero(2)->getPosition();
    tapButton(pick->getEnsureButton());
    // Passes the 2.2 s at which the request leaves; what remains to wait for is the reply and the
    // hero's return.
    stepSeconds(2.3);
    ASSERT_TRUE(stepUntil([&] { return pick->isClickable(); })) << c.what;
    EXPECT_EQ(toastText(), c.toast) << c.what;
    EXPECT_EQ(pick->getHero(2)->getPosition(), feet) << c.what;
    EXPECT_EQ(pick->getHero(2)->getCurrentAnimationName(0), "idle") << c.what;
    stepSeconds(0.6);
    EXPECT_EQ(pick->getTipLayer()->getOpacity(), 255) << c.what;
    EXPECT_FALSE(called) << c.what;
    EXPECT_TRUE(order.empty()) << c.what << ": no report, no show";
    EXPECT_TRUE(DBTableHero::getDataByID(37).empty()) << c.what;

    tapButton(pick->getEnsureButton());
    stepSeconds(2.3);
    settle();
    // One id from the failed try and one from the second tap, which shows that the screen really
    // accepts input again.
    EXPECT_EQ(requestedIds(), (std::vector<std::string>{"37", "37"})) << c.what << ": retried";
    // The screen's callback refers to this round's local flag, so the screen has to leave before
    // the flag does.
    pick->removeFromParent();
    stepFrames(2);
  }
}

// The belt lies on the bottom edge and the background reaches down to it: no strip of the black
// behind the screen shows at either side, from the bottom edge to the top.
TEST_F(GuideSelectHeroLayerTest, BeltAndBackgroundLeaveNoBlackStrip) {
  open();
  // Well past the 1.9 s opening, so the picture shows the settled screen.
  stepSeconds(2.5);
  auto shot = vxtest::saveScreenShot(scene(), "starter_pick_belt");
  ASSERT_TRUE(shot);
  for (float x : {4.0f, 1131.0f}) {
    // Samples rows 1, 4, 7 and so on up to 637, so a black strip three pixels high cannot fall
    // between two samples. A pixel fails only if all three channels are zero.
    for (float y = 1; y < 640; y += 3) {
      auto p = shot->pixel(x, y);
      ASSERT_TRUE(p);
      EXPECT_FALSE(p->r == 0 && p->g == 0 && p->b == 0) << "black at " << x << ", " << y;
    }
  }
}

TEST_F(GuideSelectHeroLayerTest, ScreenRendersToAPng) {
  auto* pick = open();
  stepSeconds(2.5);
  // The picture takes the screen's own content size, and an empty path would mean that no file was
  // written.
  auto file = vxtest::saveOffscreenPng(scene(), pick->getContentSize(), "guide_select_hero.png");
  EXPECT_FALSE(file.empty());
  EXPECT_TRUE(pick->isClickable());
}

}  // namespace
