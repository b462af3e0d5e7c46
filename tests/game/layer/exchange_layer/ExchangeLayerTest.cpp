// The recruitment page opened through its openers against the loopback game server: the free
// states and the one ticker on the virtual clock, the stones and exchange red points, the draws
// applied in order with their refusals, the treasure result, and the move of a hero draw to
// another game server on the allow list (second login, uuid, socket, then the result show).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/config/Config.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/key/Key.h"
#include "src/language/LanguageZh.h"
#include "src/manager/ReplySync.h"
#include "src/layer/exchange_layer/ExShowEquipRewardPop.h"
#include "src/layer/exchange_layer/ExchangeLayer.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/ReplySync.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/socket/MsgCenter.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "devserver/RecruitReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace fx = vxtest::recruit;

// Passed to setUpLaunch and to the item and hero tables alike, so the rows a test writes or reads
// belong to the user who is playing.
constexpr int kRecruitUser = 5005;

// Builds the body of an opening reply with both waits in seconds; 0 makes that side free. It
// carries exchangeItemSum but no count for the hero exchange, which a test sets on gameUser()
// itself.
std::string openReply(int petCD, int itemCD, int exchangeItemSum = 3) {
  return Value{
      {"result", 0}, {"petCD", petCD}, {"itemCD", itemCD}, {"exchangeItemSum", exchangeItemSum}}
      .dump();
}

// A hero draw reply of one new hero with the given extra keys.
std::string heroDraw(Value extra = Value::object()) {
  // Keys in `extra` overwrite the canned reply's own, so a test names just the figures it is
  // about.
  auto reply = json::parse(fx::kHeroDrawOneReply).value();
  for (const auto& [k, v] : extra.items()) reply[k] = v;
  return reply.dump();
}

// The hero result show stands in for the real one: it keeps the reply and what had happened
// by the time it was made.
class FakeHeroShow : public engine::Node {
 public:
  Value reply;
  // A copy of GAME_API taken when the show is made. The server move test reads it to prove that
  // the base address had been switched before the show and not after.
  std::string gameApiAtShow;
};

// Fixture for the page opened through its opener, with every reply coming from the loopback
// server. The usual order is: script an answer, tap or open, settle(), then check. Hero shows are
// replaced by FakeHeroShow; treasure shows are the real ones.
class ExchangeLayerTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kRecruitUser, 30, 10);
    gameUser().setInstancingId(30);  // past the exchanges' unlock stage
    ModuleList::registerAll(ModuleLoader::getInstance());
    // Comes after registerAll, so that the path ends up with this factory. The factory captures
    // the fixture, which is why TearDown takes the path out again.
    ScreenModule::add(ModuleLoader::getInstance(), RecruitDraw::kHeroRewardPath,
                      [this](const ScreenArgs& args) {
                        auto show = std::make_shared<FakeHeroShow>();
                        show->setName("fakeHeroShow");
                        show->reply = args.data;
                        show->gameApiAtShow = GAME_API;
                        shows.push_back(show);
                        return show;
                      });
    vx::addEventListener(
        {PlainEventName::EXCHANGE_REFRESH_RED_POINT,
         [this](engine::EventCustom& e) { redPointEvents.push_back(e.data().dump()); }, this});
  }
  void TearDown() override {
    vx::removeEventListenersOfOwner(this);
    page.reset();
    shows.clear();
    for (const char* path : {ExchangeLayer::kModulePath, RecruitDraw::kHeroRewardPath,
                             RecruitDraw::kEquipRewardPath}) {
      // The hero path's factory holds a pointer to this fixture and must not be left in the loader
      // for the next test.
      ModuleLoader::getInstance().unregisterModule(path);
    }
    // The move tests add loopback addresses to the shared allow list; the reset keeps them from
    // being accepted in a later test.
    vx::Config::reset();
    BattleLaunchTestBase::TearDown();
  }

  // Searches the top module alone, so it gives null while a show covers the page. Tests use that
  // to prove that no show was pushed.
  ExchangeLayer* shownPage() {
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* p = dynamic_cast<ExchangeLayer*>(layer)) return p;
    }
    return nullptr;
  }
  // Opens the page over the city the way the recruitment building does.
  ExchangeLayer& openPage(const std::string& reply = openReply(30, 90)) {
    // The answer has to be in place before the opener runs, because the opener sends the request.
    server.answer(fx::kOpenPath, {.body = reply});
    vx::createExchangeLayer(LayerManager::getBaseLayer());
    settle();
    auto* p = shownPage();
    EXPECT_NE(p, nullptr);
    // The lookup gives a raw pointer; shared_from_this turns it into a share of the ownership, so
    // the page stays readable while a show lies over it.
    page = p ? std::static_pointer_cast<ExchangeLayer>(p->shared_from_this()) : nullptr;
    return *page;
  }
  // The two panels use the same child names, such as "countdown" and "oneDrawBtn", so each lookup
  // has to start at a panel and not at the page.
  engine::Node* panel(bool hero) { return page->getChildByName(hero ? "heroPanel" : "equipPanel"); }
  std::string text(bool hero, std::string_view name) {
    auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(panel(hero), name));
    return label ? label->getString() : "<none>";
  }
  // The effect counts as shown when its node exists; a side that is not free has no such child.
  bool effectShown(bool hero) {
    return panel(hero)->getChildByName(ExchangeLayer::kFreeEffectName) != nullptr;
  }
  // A `times` of 1 picks the single-draw button, any other value the ten-draw one. The ASSERT
  // leaves just this helper, so a missing button is reported while the calling test goes on.
  void tapDraw(bool hero, int times) {
    auto* button = vxtest::findByName(panel(hero), times == 1 ? "oneDrawBtn" : "tenDrawBtn");
    ASSERT_NE(button, nullptr);
    tap(*button);
  }
  // takeEvents() hands over the log and empties it, so a call counts what was sent since the last
  // one.
  std::size_t choukaMessages() {
    std::size_t n = 0;
    for (const auto& e : takeEvents()) {
      if (e.find("chouka") != std::string::npos) ++n;
    }
    return n;
  }
  bool toasted(std::string_view text) { return findOnScreenByText(text) != nullptr; }

  std::shared_ptr<ExchangeLayer> page;
  // Strong references, so a show's reply can still be read after the show was popped. The size is
  // the number of hero shows made since the last clear.
  std::vector<std::shared_ptr<FakeHeroShow>> shows;
  // The data of each red-point event as JSON, in the order sent, which lets a test check the order
  // of the two sides as well as their state.
  std::vector<std::string> redPointEvents;
};

TEST(RecruitRecordsTest, HintCountsTheDrawsToTheNextMultipleOfFive) {
  // The hint is 5 minus the remainder by 5: 12 leaves 2 and gives 3, and a full multiple gives 5,
  // not 0. For -1 the C++ remainder is -1, which would give 6; the expected 1 needs the remainder
  // 4.
  const std::pair<int, int> cases[] = {{0, 5}, {3, 2}, {4, 1}, {5, 5}, {12, 3}, {-1, 1}};
  for (auto [total, hint] : cases) EXPECT_EQ(recruitRemainCount(total), hint) << total;
}

TEST(RecruitRecordsTest, UnlockRuleDefaultsToTheFirstClearedStage) {
  auto rule = ExchangeUnlockRule::parse(Value::object());
  EXPECT_EQ(rule.unlockType, 2);
  EXPECT_EQ(rule.unlockParam, 1);
  // isOpen takes the level first and the stage second. Type 2 looks at the stage, so level 80 with
  // stage 0 stays locked.
  EXPECT_FALSE(rule.isOpen(80, 0));
  EXPECT_TRUE(rule.isOpen(1, 1));
  // Type 1 looks at the level, and the parameter may come as text: "20" works as the number 20, so
  // 19 is locked whatever the stage.
  auto byLevel = ExchangeUnlockRule::parse(Value{{"unlocktype", 1}, {"unlockparam", "20"}});
  EXPECT_FALSE(byLevel.isOpen(19, 99));
  EXPECT_TRUE(byLevel.isOpen(20, 0));
  // A type the rule does not know locks nothing.
  EXPECT_TRUE(ExchangeUnlockRule::parse(Value{{"unlocktype", 7}}).isOpen(0, 0));
}

TEST(GameServerAllowListTest, OnlyListedOriginsWithTheSameSchemeHostAndPortPass) {
  vx::Config config;
  // Captured because a refused entry is reported on standard output; the check below looks for the
  // setting's name in it.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(config.allowGameServer("https://s2.example.org"));
  // Entries are stored in a normal form: scheme and host in lower case, no trailing slash. That is
  // why the mixed-case spelling here matches a plain address below.
  EXPECT_TRUE(config.allowGameServer("HTTPS://S3.example.org:8443/"));
  EXPECT_TRUE(config.allowGameServer("http://127.0.0.1:9001"));
  EXPECT_FALSE(config.allowGameServer("http://s4.example.org")) << "http off the loopback host";
  EXPECT_FALSE(config.allowGameServer("https://u:p@s5.example.org"));
  EXPECT_FALSE(config.allowGameServer("ftp://s6.example.org"));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("VX_GAME_SERVER_ALLOW"), std::string::npos);

  const std::pair<const char*, const char*> cases[] = {
      {"https://s2.example.org", "https://s2.example.org"},
      {"https://s2.example.org/", "https://s2.example.org"},
      {"https://S2.Example.org:443", "https://s2.example.org"},
      {"https://s3.example.org:8443", "https://s3.example.org:8443"},
      {"http://127.0.0.1:9001", "http://127.0.0.1:9001"},
      {"http://s2.example.org", ""},            // another scheme
      {"https://s2.example.org:8443", ""},      // another port
      {"https://s3.example.org", ""},           // the listed port is 8443
      {"https://evil.org@s2.example.org", ""},  // user-info
      {"https://s2.example.org.evil.org", ""},  // another host
      {"https://s2.example.org/game", ""},      // a path
      {"https://s2.example.org?x=1", ""},       // a query
      {"https://s2.example.org#f", ""},         // a fragment
      {"http://127.0.0.1:9002", ""},            // another loopback port
      {"", ""},
  };
  for (auto [address, origin] : cases) {
    auto got = config.allowedGameServer(address);
    EXPECT_EQ(got.value_or(""), origin) << address;
  }
  vx::Config fromSettings;
  // The setting is one comma-separated text. Spaces around an entry are cut off and the empty
  // piece after the last comma adds nothing, so two entries remain. The second passes with plain
  // http because localhost is a loopback host.
  fromSettings.applySettings([](const char* name) -> const char* {
    return std::string_view(name) == vx::Config::kGameServerAllowSetting
               ? " https://a.example.org , http://localhost:8080,"
               : nullptr;
  });
  EXPECT_EQ(fromSettings.gameServerAllowList(),
            (std::vector<std::string>{"https://a.example.org", "http://localhost:8080"}));
}

// One opening: the two waits sent, then what the page must make of them. `chouka` is the number of
// messages of that name expected, which is 1 when neither side is free.
struct FreeStateCase {
  const char* name;
  int petCD, itemCD;
  ExchangeLayer::Ticker ticker;
  bool heroFree, equipFree;
  std::size_t chouka;
};

TEST_F(ExchangeLayerTest, TheRecruitmentBuildingOpensThePageOverTheCity) {
  // The city needs a building with id 2 in its data, the id that openFunctionsByID is given below.
  UserDataMgr::getInstance().setMainCityData(Value::array({Value{{"buildId", 2},
                                                                 {"level", 1},
                                                                 {"gold", 0},
                                                                 {"feicui", 0},
                                                                 {"upEndTime", 0},
                                                                 {"addSpeedEndTime", 0}}}));
  // Starts from a fresh base layer, here the city. The loops in other tests make the same call so
  // that no page or show of the case before is left on top.
  LayerManager::pushModule(nullptr, true);
  auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  ASSERT_NE(city, nullptr);
  server.answer(fx::kOpenPath, {.body = fx::kOpenReply});
  city->openFunctionsByID(2);
  auto* p = shownPage();
  // The page goes up at once and fills in when the answer arrives; isOpened() tells the two stages
  // apart.
  ASSERT_NE(p, nullptr) << "shown before the reply";
  EXPECT_FALSE(p->isOpened());
  settle();
  EXPECT_TRUE(p->isOpened());
  EXPECT_EQ(server.requestCount(fx::kOpenPath), 1u);
  EXPECT_EQ(LayerManager::optionsOf(p)->par, nullptr);
}

TEST_F(ExchangeLayerTest, OpeningReplyEvaluatesBothSides) {
  using T = ExchangeLayer::Ticker;
  const FreeStateCase cases[] = {
      {"both free", 0, 0, T::None, true, true, 0},
      {"hero free", 0, 90, T::Equip, true, false, 0},
      {"treasure free", 30, 0, T::Hero, false, true, 0},
      {"both counting", 30, 90, T::Both, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerManager::pushModule(nullptr, true);
    // The logs have to be emptied before the page opens, since the event and message checks below
    // compare whole counts for this one opening.
    redPointEvents.clear();
    takeEvents();
    auto& p = openPage(openReply(c.petCD, c.itemCD));
    EXPECT_TRUE(p.isOpened());
    EXPECT_EQ(p.ticker(), c.ticker);
    EXPECT_EQ(effectShown(true), c.heroFree);
    EXPECT_EQ(effectShown(false), c.equipFree);
    EXPECT_EQ(vxtest::findByName(panel(true), "freeThisTime")->isVisible(), c.heroFree);
    EXPECT_EQ(vxtest::findByName(panel(false), "freeThisTime")->isVisible(), c.equipFree);
    EXPECT_EQ(json::toNumber(gameUser().getFreeChouHero()).value_or(-1), c.heroFree ? 1 : 0);
    EXPECT_EQ(json::toNumber(gameUser().getFreeChouTools()).value_or(-1), c.equipFree ? 1 : 0);
    // The hero event comes before the treasure event, and both are sent even when nothing is free.
    EXPECT_EQ(redPointEvents,
              (std::vector<std::string>{Value{{"_type", "hero"}, {"free", c.heroFree}}.dump(),
                                        Value{{"_type", "equip"}, {"free", c.equipFree}}.dump()}));
    EXPECT_EQ(choukaMessages(), c.chouka);
    // The space before the last character appears in the hero's opening text when both sides
    // count, and is absent when the treasure side is free.
    EXPECT_EQ(text(true, "countdown"),
              c.heroFree ? "免费" : (c.equipFree ? "00:00:30后" : "00:00:30 后"));
  }
}

// The ten-draw buttons' discount badge keeps off their caption and their price.
TEST_F(ExchangeLayerTest, TheDiscountBadgeKeepsOffTheCaption) {
  openPage(openReply(30, 90));
  for (bool hero : {true, false}) {
    SCOPED_TRACE(hero ? "hero" : "treasure");
    auto* ten = dynamic_cast<VXPushButton*>(vxtest::findByName(panel(hero), "tenDrawBtn"));
    ASSERT_NE(ten, nullptr);
    auto* badge = vxtest::findByName(ten, RecruitDraw::kDiscountBadgeName);
    ASSERT_NE(badge, nullptr);
    // The badge belongs to the button and the price to the panel, so both are compared in world
    // coordinates.
    const auto covers = vxtest::worldRect(*badge);
    EXPECT_TRUE(vxtest::keepApart(covers, vxtest::worldRect(*ten->getLabel()),
                                  RecruitDraw::kBadgeClearance));
    for (const char* name : {"tenPrice", "tenPriceIcon"}) {
      EXPECT_FALSE(vxtest::overlaps(covers, vxtest::worldRect(*vxtest::findByName(panel(hero), name))))
          << name;
    }
  }
}

TEST_F(ExchangeLayerTest, TheTickerCountsBothSidesDownOverNinetyOneSeconds) {
  auto& p = openPage(openReply(30, 90));
  ASSERT_EQ(p.ticker(), ExchangeLayer::Ticker::Both);
  EXPECT_EQ(text(true, "countdown"), "00:00:30 后");
  EXPECT_EQ(text(true, "freeWord"), "免费");
  EXPECT_EQ(text(false, "countdown"), "00:01:30后");
  // Seconds since the opening, then the hero and treasure labels. A wait of w reads w - t + 1 at
  // second t, since the first tick repeats the opening value: at 30 the sides read 1 and 61, and
  // they turn free at 31 and 91.
  const std::vector<std::pair<double, std::pair<std::string, std::string>>> timeline = {
      {1, {"00:00:30后", "00:01:30后"}},  {2, {"00:00:29后", "00:01:29后"}},
      {30, {"00:00:01后", "00:01:01后"}}, {31, {"免费", "00:01:00后"}},
      {90, {"免费", "00:00:01后"}},       {91, {"免费", "免费"}},
  };
  double now = 0;
  for (const auto& [at, labels] : timeline) {
    // The times in the table count from the opening, so each step covers the difference to the row
    // before.
    stepSeconds(at - now);
    now = at;
    SCOPED_TRACE(at);
    EXPECT_EQ(text(true, "countdown"), labels.first);
    EXPECT_EQ(text(false, "countdown"), labels.second);
  }
  EXPECT_EQ(text(true, "freeWord"), "");
  EXPECT_TRUE(effectShown(true));
  EXPECT_TRUE(effectShown(false));
  EXPECT_EQ(p.ticker(), ExchangeLayer::Ticker::None);
  // With both sides free the repeating action itself is gone, not just idle.
  EXPECT_EQ(p.getActionByTag(ExchangeLayer::SCHEDULE_TAY_ONE), nullptr) << "the ticker stopped";
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_page_free"));
}

TEST_F(ExchangeLayerTest, ACountdownOfThreeReadsThreeThreeTwoOneThenFree) {
  auto& p = openPage(openReply(3, 0));
  std::vector<std::string> seen{text(true, "countdown")};
  for (int i = 0; i < 4; ++i) {
    stepSeconds(1);
    seen.push_back(text(true, "countdown"));
  }
  // Three seconds read 3, 3, 2, 1 and then free, with no space in the opening text because the
  // treasure side is free from the start.
  EXPECT_EQ(seen, (std::vector<std::string>{"00:00:03后", "00:00:03后", "00:00:02后", "00:00:01后",
                                            "免费"}));
  EXPECT_EQ(p.ticker(), ExchangeLayer::Ticker::None);
  // A countdown that runs out by ticking ends at 0; the -1 in a later test comes from a draw with
  // a petCD of 0.
  EXPECT_EQ(p.heroCountdown(), 0);
}

// A result show pushed over the page holds the page's actions; the countdowns still keep real
// time, and the page tells the right wait as soon as it is back.
TEST_F(ExchangeLayerTest, TheCountdownsKeepRealTimeUnderAShowPushedOverThePage) {
  openPage(openReply(30, 90));
  stepSeconds(1);
  EXPECT_EQ(text(false, "countdown"), "00:01:30后");
  LayerManager::pushModule(engine::Node::create());
  // Longer than the hero's remaining wait, so that side runs out while the page's actions are
  // held.
  stepSeconds(33);
  LayerManager::popModule();
  stepSeconds(1);
  EXPECT_EQ(text(true, "countdown"), "免费");
  // 35 s have passed since the opening, so the treasure side reads 90 - 35 + 1 = 56.
  EXPECT_EQ(text(false, "countdown"), "00:00:56后") << "34 s after the first tick";
}

// A draw made from the show sets its own side's wait and takes no time from the other's; the
// page tells both waits as they stand the moment it is back, before its next tick.
TEST_F(ExchangeLayerTest, ADrawUnderTheShowKeepsTheOtherWaitAndTheReturnShowsBothAtOnce) {
  openPage(openReply(30, 90));
  stepSeconds(1);
  LayerManager::pushModule(engine::Node::create());
  stepSeconds(20);
  // The event stands for a draw made from the show. It carries petCD alone, so it may change the
  // hero's wait and not the treasure's.
  vx::dispatchEvent(RecruitDraw::kCountdownsEvent, Value{{"petCD", 40}});
  stepSeconds(13);
  LayerManager::popModule();
  // No step is made between the pop and these reads, so the labels have to be right on return. The
  // treasure side follows the opening, 90 - 34 + 1 = 57; the hero side follows the draw, 40 - 13 =
  // 27, without a repeated first second.
  EXPECT_EQ(text(false, "countdown"), "00:00:57后") << "34 s after the opening";
  EXPECT_EQ(text(true, "countdown"), "00:00:27后") << "13 s after the draw's 40";
  stepSeconds(1);
  EXPECT_EQ(text(false, "countdown"), "00:00:56后");
  EXPECT_EQ(text(true, "countdown"), "00:00:26后");
}

// A free draw says so once, on its button, and asks no price; a counting side shows its wait
// and its price. No two words of a side lie on each other in either state.
TEST_F(ExchangeLayerTest, AFreeDrawSaysFreeOnceAndShowsNoPrice) {
  openPage(openReply(0, 90));
  // Walks from the node up to the page, so a label inside a hidden parent counts as hidden. A node
  // that is missing or does not hang below the page counts as hidden too.
  auto shown = [this](bool hero, const char* name) {
    for (auto* n = vxtest::findByName(panel(hero), name); n; n = n->getParent()) {
      if (!n->isVisible()) return false;
      if (n == page.get()) return true;
    }
    return false;
  };
  // Checks one side in the state the caller expects: the "this time free" label and the group of
  // wait and price labels exclude each other, while the ten-draw price shows in both states.
  auto check = [&](bool hero, bool free) {
    SCOPED_TRACE(std::string(hero ? "hero" : "treasure") + (free ? " free" : " counting"));
    EXPECT_EQ(shown(hero, "freeThisTime"), free);
    for (const char* name : {"countdown", "freeWord", "onePrice", "onePriceIcon"}) {
      EXPECT_EQ(shown(hero, name), !free) << name;
    }
    EXPECT_TRUE(shown(hero, "tenPrice"));
    std::vector<engine::Node*> words;
    for (const char* name : {"freeThisTime", "countdown", "freeWord", "onePrice", "tenPrice"}) {
      auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(panel(hero), name));
      // Labels with empty text are left out, since they draw nothing that could lie on another
      // word.
      if (label && shown(hero, name) && !label->getString().empty()) words.push_back(label);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Starting at i + 1 compares each pair once and no label with itself.
      for (std::size_t j = i + 1; j < words.size(); ++j) {
        EXPECT_FALSE(overlaps(worldRect(*words[i]), worldRect(*words[j])))
            << words[i]->getName() << " / " << words[j]->getName();
      }
    }
  };
  check(true, true);
  check(false, false);
  // The treasure wait of 90 turns free on second 91, so after this both sides are free.
  stepSeconds(91);
  check(false, true);
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_page_both_free"));
}

TEST_F(ExchangeLayerTest, AFailedOpeningLeavesTheHeroSideWorking) {
  // A scripted answer and the toast it must lead to. The server's own message is shown when there
  // is one; a refusal without a message and an unusable answer share one text.
  const std::pair<ScriptedReply, std::string> cases[] = {
      {{.body = R"({"result":5,"msg":"招募暂未开放"})"}, "招募暂未开放"},
      {{.body = R"({"result":5})"}, std::string(LANGUAGE_TIPS_WEBERROR)},
      // An answer that is no usable reply: the one network-failure text.
      {{.status = 500, .body = openReply(0, 0)}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {{.body = "<html>busy</html>", .contentType = "text/html"}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {{.dropConnection = true}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {{.body = openReply(0, 0), .endless = true}, std::string(LANGUAGE_TIPS_WEBERROR)},
  };
  for (const auto& [reply, toast] : cases) {
    SCOPED_TRACE(toast);
    LayerManager::pushModule(nullptr, true);
    // openPage() can script just a plain body, so these failures are scripted and opened by hand.
    server.answer(fx::kOpenPath, reply);
    vx::createExchangeLayer(LayerManager::getBaseLayer());
    settle();
    ASSERT_NE(shownPage(), nullptr);
    page = std::static_pointer_cast<ExchangeLayer>(shownPage()->shared_from_this());
    EXPECT_TRUE(toasted(toast));
    EXPECT_FALSE(page->isOpened());
    EXPECT_EQ(vxtest::findByName(panel(false), "oneDrawBtn"), nullptr) << "no treasure controls";
    // With no usable wait the hero label shows zero time and not the free word, which tells a
    // failed opening from a free draw.
    EXPECT_EQ(text(true, "countdown"), "00:00:00 " + std::string(LANGUAGE_TIPS_AFTER));
    // Drops what the opening may have sent, so the check after the draw sees the draw's own event.
    redPointEvents.clear();

    server.answer(fx::kDrawPath, {.body = heroDraw({{"petCD", 20}})});
    tapDraw(true, 1);
    settle();
    // The treasure side never opened, so the ticker runs for the hero alone and one red-point
    // event is sent. The wait is the reply's 20 less one.
    EXPECT_EQ(page->ticker(), ExchangeLayer::Ticker::Hero);
    EXPECT_EQ(page->heroCountdown(), 19);
    EXPECT_EQ(redPointEvents, (std::vector<std::string>{R"({"_type":"hero","free":false})"}));
    LayerManager::popModule();  // the result show
    settle();
  }
}

TEST_F(ExchangeLayerTest, ExchangeRedPointNeedsStonesExchangesAndTheUnlock) {
  struct Case {
    const char* name;
    int stones;
    int exchanges;
    double stage;
    // The first case meets all three conditions and each of the others fails exactly one, so a
    // wrong result points at the condition. Stage 19 is the last locked one, as the shipped unlock
    // value is 20.
    bool shown;
  } cases[] = {
      {"all three", 2, 1, 30, true},
      {"no stones", 0, 1, 30, false},
      {"no exchanges left", 1, 0, 30, false},
      {"locked", 1, 1, 19, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerManager::pushModule(nullptr, true);
    gameUser().setInstancingId(c.stage);
    // The hero's exchange count is set here because the opening reply built below carries the
    // treasure side's count alone.
    gameUser().setRecruitExchangeSum(c.exchanges);
    // Item 2302 is the stone of the hero panel and 2301 that of the treasure panel. Both get the
    // same count, so one expectation fits both sides.
    ASSERT_TRUE(DBTableItem::replaceStacks(
        kRecruitUser, Value::array({Value{{"dbId", 1}, {"itemId", 2302}, {"count", c.stones}},
                                    Value{{"dbId", 2}, {"itemId", 2301}, {"count", c.stones}}})));
    openPage(openReply(5, 5, c.exchanges));
    for (bool hero : {true, false}) {
      EXPECT_EQ(text(hero, "stoneCount"), std::to_string(c.stones));
      EXPECT_EQ(vxtest::findByName(panel(hero), "redPoint")->isVisible(), c.shown) << hero;
    }
  }
  // A stone bought elsewhere reaches the row through the page's own listener.
  ASSERT_TRUE(DBTableItem::replaceStacks(
      kRecruitUser, Value::array({Value{{"dbId", 1}, {"itemId", 2302}, {"count", 7}}})));
  vx::dispatchEvent(PlainEventName::UPDATE_PIECE_NUM);
  EXPECT_EQ(text(true, "stoneCount"), "7");
}

TEST_F(ExchangeLayerTest, ALockedEntryToastsItsTipOrTheGenericText) {
  EXPECT_EQ(ExchangeUnlockRule::fromTable().unlockParam, 20) << "the shipped row 57";
  gameUser().setInstancingId(3);
  openPage();
  tap(*vxtest::findByName(panel(true), "exchangeEntry"));
  EXPECT_TRUE(toasted("通关历练关卡2-10解锁英雄装备兑换"));
  stepSeconds(3);

  // Cuts row 57 down to its id. Without a type and a parameter the rule falls back to stage 1, so
  // stage 0 is locked, and without a tip the generic text is all there is to show. The edited rows
  // are a copy until setTable puts them back.
  auto rows = gameData().getDataFromCSV("FunctionInfoList");
  for (auto& row : rows) {
    if (json::getInt(row, "id") == ExchangeUnlockRule::kFunctionId) row = Value{{"id", 57}};
  }
  gameData().setTable("FunctionInfoList", rows);
  LayerManager::pushModule(nullptr, true);
  gameUser().setInstancingId(0);
  openPage();
  tap(*vxtest::findByName(panel(false), "exchangeEntry"));
  EXPECT_TRUE(toasted(LANGUAGE_KEY_UNLOCK));
  // A tip that is not in the row must not be turned into the word "null".
  EXPECT_FALSE(toasted("null"));
}

// The exchange screens are not built yet: an open entry says the function is not open, in the
// same way as every other unbuilt screen.
TEST_F(ExchangeLayerTest, AnOpenEntryOfAnUnbuiltExchangeToastsNotOpen) {
  gameUser().setInstancingId(30);
  auto& p = openPage();
  for (bool hero : {true, false}) {
    SCOPED_TRACE(hero);
    // Compared after the tap to show that the entry adds nothing to the page besides the toast.
    const auto children = p.getChildrenCount();
    tap(*vxtest::findByName(panel(hero), "exchangeEntry"));
    EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS11));
    EXPECT_EQ(p.getChildrenCount(), children);
    stepSeconds(3);
  }
}

TEST_F(ExchangeLayerTest, HeroDrawRepliesAreAppliedInOrder) {
  auto& p = openPage(openReply(0, 90));
  // A total of 3 leaves 2 draws to the next multiple of five. The label follows when the event is
  // sent, not when the total is set.
  gameUser().setRecruitTotal(3);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECUIT_COUNT);
  EXPECT_EQ(text(true, "remainCount"), "再抽 2");
  EXPECT_EQ(text(true, "mustGet") + text(true, "mustGetWhat"), "十连抽必得稀有英雄");

  // One draw: the count stays; the diamonds, the countdowns, the show.
  server.answer(fx::kDrawPath, {.body = heroDraw({{"recruitTotal", 7}, {"ingot", 4321}})});
  tapDraw(true, 1);
  settle();
  auto sent = server.requests().back();
  EXPECT_EQ(sent.params.find("recruitType")->second, "1");
  EXPECT_EQ(sent.params.find("sum")->second, "1");
  EXPECT_EQ(text(true, "remainCount"), "再抽 2");
  EXPECT_EQ(gameUser().getIngot(), 4321);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(json::getInt(shows[0]->reply, "ingot"), 4321) << "the whole reply";
  // One second less than a day, since a draw's wait is stored one lower than the figure in the
  // reply.
  EXPECT_EQ(p.heroCountdown(), 86399);
  EXPECT_EQ(p.ticker(), ExchangeLayer::Ticker::Both);
  LayerManager::popModule();
  settle();
  // Read after the show is gone, to check that the new diamonds reached the page's top bar and not
  // just the player data.
  auto figures = static_cast<TopBarLayer*>(p.getChildByName("TopBarLayer"))->getFigureTexts();
  EXPECT_NE(std::find(figures.begin(), figures.end(), "4321"), figures.end());

  // Ten: the count and the hint.
  server.answer(fx::kDrawPath, {.body = fx::kHeroDrawTenReply});
  tapDraw(true, 10);
  settle();
  EXPECT_EQ(server.requests().back().params.find("sum")->second, "10");
  // This time the reply's total is taken over, and 7 gives the hint 5 - 2 = 3.
  EXPECT_EQ(gameUser().getRecruitTotal(), 7);
  EXPECT_EQ(text(true, "remainCount"), "再抽 3");
  LayerManager::popModule();
  settle();

  // A reply without countdowns or lists: the countdowns stay, no show.
  server.answer(fx::kDrawPath, {.body = R"({"result":0,"ingot":10})"});
  tapDraw(true, 1);
  settle();
  EXPECT_EQ(shows.size(), 2u);
  EXPECT_GT(p.heroCountdown(), 86000);
  EXPECT_EQ(gameUser().getIngot(), 10);
}

TEST_F(ExchangeLayerTest, RefusedAndFailedDrawsToastAndApplyNothing) {
  auto& p = openPage(openReply(0, 0));
  // The delay keeps the reply outstanding while the next two taps land.
  server.answer(fx::kDrawPath, {.body = R"({"result":2,"msg":"钻石不足"})", .delayMs = 30});
  tapDraw(true, 1);
  EXPECT_TRUE(p.isDrawing(true));
  tapDraw(true, 10);  // both hero buttons wait for the reply
  tapDraw(true, 1);
  settle();
  // The two extra taps sent nothing: one draw at a time on a side, whichever of its buttons is
  // tapped.
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 1u);
  EXPECT_TRUE(toasted("钻石不足"));
  EXPECT_FALSE(p.isDrawing(true));
  EXPECT_TRUE(shows.empty());
  EXPECT_EQ(p.heroCountdown(), 0);

  server.answer(fx::kDrawPath, {.body = R"({"result":2})"});
  tapDraw(true, 1);
  settle();
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WEBERROR));
  EXPECT_TRUE(shows.empty());

  // An answer that is no usable reply shows the one network-failure text, on both sides.
  const ScriptedReply unusable[] = {{.status = 500, .body = heroDraw()},
                                    {.body = "<html>busy</html>", .contentType = "text/html"},
                                    {.dropConnection = true},
                                    {.body = heroDraw(), .endless = true}};
  for (bool hero : {true, false}) {
    for (const auto& reply : unusable) {
      SCOPED_TRACE(std::to_string(reply.status) + (hero ? " hero" : " treasure"));
      // Without the wait, the toast left by the case before would satisfy this case's check.
      stepSeconds(3);  // the toasts before have gone
      server.answer(fx::kDrawPath, reply);
      tapDraw(hero, 1);
      settle();
      EXPECT_TRUE(toasted(LANGUAGE_TIPS_WEBERROR));
      EXPECT_FALSE(toasted(LANGUAGE_KEY_ERROR_NETWORK));
      EXPECT_FALSE(p.isDrawing(hero));
      EXPECT_TRUE(shows.empty());
    }
  }
  // Two refusals, then four unusable answers on each of two sides: 2 + 8 = 10. No failed draw was
  // sent a second time.
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 10u);

  server.answer(fx::kDrawPath, {.body = R"({"result":2,"msg":"钻石不足"})", .delayMs = 30});
  tapDraw(false, 10);
  tapDraw(false, 1);
  settle();
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 11u);
  EXPECT_EQ(server.requests().back().params.find("recruitType")->second, "2");
  // A sum of 10 shows that the first tap was the one sent, and that the single draw after it was
  // held back.
  EXPECT_EQ(server.requests().back().params.find("sum")->second, "10");
  EXPECT_EQ(p.equipCountdown(), 0) << "a refusal applies nothing";
}

// The tutorial's bubble over the draw button, which stands low on the page, is drawn whole on
// the screen: neither its art nor its text is cut at the bottom edge.
TEST_F(ExchangeLayerTest, TheDrawStepsBubbleLiesWholeOnTheScreen) {
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap::fromGameData());
  // Puts the tutorial at step 1:3, the draw step, before the page opens, so that the step shows
  // over it.
  guide.skipGuideOnGI(1, 3, false);
  openPage(openReply(0, 0));
  auto* step = guide.getCurrentGuideLayer().first;
  ASSERT_NE(step, nullptr) << "step 1:3 shows";
  stepSeconds(0.5);
  ASSERT_NE(step->getWordDialog(), nullptr);
  const engine::Rect drawn = vxtest::drawnRect(*step->getWordDialog());
  // The screen in design units from the origin, the space in which the drawn rectangle of the
  // bubble is compared.
  const engine::Rect screen{{0, 0}, engine::View::getInstance().getDesignSize()};
  EXPECT_TRUE(vxtest::inside(drawn, screen))
      << "the bubble from " << drawn.minX() << "," << drawn.minY() << " to " << drawn.maxX() << ","
      << drawn.maxY();
  EXPECT_TRUE(saveScreenShot(scene(), "recruitment_draw_step"));
}

// The draw step can be tapped again after whatever is no draw: a refusal, an empty reply, a
// server that cannot be reached (the time-out text); then a draw goes through.
TEST_F(ExchangeLayerTest, TheTutorialStepLeadsToTheDrawAndComesBackAfterAnyAnswerButADraw) {
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap::fromGameData());
  guide.skipGuideOnGI(1, 3, false);
  openPage(openReply(0, 0));
  ASSERT_NE(guide.getCurrentGuideLayer().first, nullptr) << "step 1:3 shows";
  EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{1, 3}));

  // Kept because the unreachable case points GAME_API at a port where no server listens. It is put
  // back right after that tap settles, so the final draw reaches the loopback server.
  const std::string api = GAME_API;
  const struct {
    const char* what;
    ScriptedReply reply;
    bool reachable;
    std::string toast;
  } cases[] = {
      {"refused", {.body = R"({"result":2,"msg":"钻石不足"})"}, true, "钻石不足"},
      {"empty", {.body = "{}"}, true, std::string(LANGUAGE_TIPS_WEBERROR)},
      {"unreachable", {}, false, std::string(LANGUAGE_KEY_ERROR_NETWORK)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stepSeconds(3);  // the toasts before have gone
    server.answer(fx::kDrawPath, c.reply);
    if (!c.reachable) GAME_API = "http://127.0.0.1:1/game/";
    tapDraw(true, 1);  // through the overlay
    // The answer has to be fully handled before GAME_API is restored and the step is looked up
    // again.
    settle();
    GAME_API = api;
    EXPECT_TRUE(toasted(c.toast));
    EXPECT_TRUE(shows.empty());
    EXPECT_NE(guide.getCurrentGuideLayer().first, nullptr) << "the step can be tapped again";
  }
  // Three taps but two requests: the unreachable one never got to this server.
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 2u);

  server.answer(fx::kDrawPath, {.body = heroDraw()});
  tapDraw(true, 1);
  settle();
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 3u);
  EXPECT_EQ(shows.size(), 1u);
}

// A hero draw whose free countdown is 0 leaves the hero countdown at -1: the hero side is free.
TEST_F(ExchangeLayerTest, AHeroDrawWithAPetCDOfZeroLeavesTheHeroSideFree) {
  auto& p = openPage(openReply(30, 90));
  EXPECT_FALSE(effectShown(true));
  server.answer(fx::kDrawPath, {.body = heroDraw({{"petCD", 0}})});
  tapDraw(true, 1);
  settle();
  LayerManager::popModule();
  settle();
  // The stored wait is the reply's value less one, so 0 becomes -1. Code that asks whether the
  // hero is free must accept values below zero and not just 0.
  EXPECT_EQ(p.heroCountdown(), -1);
  EXPECT_TRUE(effectShown(true));
  EXPECT_FALSE(effectShown(false)) << "the treasure side still counts";
}

TEST_F(ExchangeLayerTest, TreasureDrawStoresItsItemsAndShowsThem) {
  auto& p = openPage(openReply(30, 0));
  EXPECT_EQ(text(false, "stoneCount"), "0");
  // One reply with all a treasure draw can bring: diamonds, both waits, a new hero, a stack and
  // two results. The stack's count of 4 is the new total of the stone, not the one piece that was
  // drawn.
  server.answer(fx::kDrawPath, {.body = R"({"result":0,"ingot":900,"petCD":30,"itemCD":600,)"
                                        R"("addPets":[{"id":12,"starLevel":3}],)"
                                        R"("bagItems":[{"dbId":9201,"itemId":2301,"count":4}],)"
                                        R"("resultList":[{"showType":1,"petId":12,"starLevel":3},)"
                                        R"({"showType":3,"itemId":2301,"itemCount":1}]})"});
  tapDraw(false, 1);
  settle();
  EXPECT_EQ(text(false, "stoneCount"), "4");
  EXPECT_EQ(DBTableHero::getData(kRecruitUser, Value{{"heroid", 12}}).value("star", 0), 3);
  EXPECT_EQ(gameUser().getIngot(), 900);
  // Stored one lower than the reply's 600, by the same rule as the hero's wait.
  EXPECT_EQ(p.equipCountdown(), 599);
  EXPECT_TRUE(shows.empty()) << "no hero show and no server move for a treasure draw";
  auto layouts = LayerManager::topModuleLayouts();
  ASSERT_FALSE(layouts.empty());
  auto* show = dynamic_cast<ExShowEquipRewardPop*>(layouts.back());
  ASSERT_NE(show, nullptr);
  // One card for each entry of resultList. The two names below come from different keys, petId for
  // showType 1 and itemId for showType 3.
  EXPECT_EQ(vxtest::findAllByName(show, "rewardCard").size(), 2u);
  EXPECT_NE(vxtest::findByText(show, "九尾灵狐"), nullptr);
  EXPECT_NE(vxtest::findByText(show, "天晶石"), nullptr);
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_treasure_result"));
  tap(*vxtest::findByName(show, "okBtn"));
  settle();
  EXPECT_EQ(shownPage(), &p);
}

// A draw reply listing more stacks than any reply means is refused before it is decoded: the
// too-long toast, no diamonds, stacks or show; the longest list a reply means is applied.
TEST_F(ExchangeLayerTest, ADrawListingMoreStacksThanAnyReplyMeansIsRefusedWhole) {
  auto& p = openPage(openReply(30, 0));
  // Each stack gets its own dbId and a count of 1, so the units stored afterwards equal the number
  // of stacks applied and a list cut short would show.
  auto drawOf = [](std::size_t stacks) {
    Value items = Value::array();
    for (std::size_t i = 0; i < stacks; ++i) {
      items.push_back(Value{{"dbId", 9000 + static_cast<int>(i)}, {"itemId", 2301}, {"count", 1}});
    }
    return Value{{"result", 0}, {"ingot", 900}, {"itemCD", 600}, {"bagItems", items},
                 {"resultList", Value::array({Value{{"showType", 3}, {"itemId", 2301}, {"itemCount", 1}}})}}
        .dump();
  };
  const double ingot = gameUser().getIngot();
  // One entry past the bound is refused and, further down, exactly the bound is applied, which
  // fixes the limit as inclusive.
  server.answer(fx::kDrawPath, {.body = drawOf(vx::kMaxItemEntries + 1)});
  tapDraw(false, 1);
  settle();
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_REPLY_TOO_LONG));
  // The reply offered 900 diamonds and a wait of 600; neither may be taken from a refused reply.
  EXPECT_EQ(gameUser().getIngot(), ingot);
  EXPECT_EQ(DBTableItem::unitsOf(2301), 0);
  EXPECT_EQ(p.equipCountdown(), 0);
  EXPECT_FALSE(p.isDrawing(false)) << "the button takes a tap again";

  server.answer(fx::kDrawPath, {.body = drawOf(vx::kMaxItemEntries)});
  tapDraw(false, 1);
  settle();
  EXPECT_EQ(DBTableItem::unitsOf(2301), static_cast<std::int64_t>(vx::kMaxItemEntries));
  EXPECT_EQ(gameUser().getIngot(), 900);
}

// A draw reply's figures the player cannot have are left out: countdowns out of range keep the
// page's own, diamonds of -1 and heroes the tables do not know are stored nowhere.
TEST_F(ExchangeLayerTest, DrawFiguresOutOfRangeAreLeftOut) {
  auto& p = openPage(openReply(30, 0));
  // The lowest int64, one past the highest int64 and a double far outside the integers, so each
  // number type a JSON value can hold is tried with a value that is no wait.
  const Value extremes[] = {Value(std::numeric_limits<std::int64_t>::min()),
                            Value(std::uint64_t{9223372036854775808u}), Value(1e308)};
  for (const Value& countdown : extremes) {
    SCOPED_TRACE(countdown.dump());
    // Set again for each case, so that a stored -1 could not go unnoticed.
    gameUser().setIngot(500);
    Value reply = json::parse(R"({"result":0,"addPets":[{"id":-1,"starLevel":3},)"
                              R"({"id":99999,"starLevel":1}],"bagItems":[],)"
                              R"("resultList":[{"showType":1,"petId":99999,"starLevel":1}]})")
                      .value();
    reply["ingot"] = -1;
    reply["petCD"] = countdown;
    reply["itemCD"] = countdown;
    server.answer(fx::kDrawPath, {.body = reply.dump()});
    tapDraw(false, 1);
    settle();
    EXPECT_EQ(gameUser().getIngot(), 500);
    EXPECT_TRUE(DBTableHero::getDataByID(99999).empty());
    EXPECT_TRUE(DBTableHero::getDataByID(-1).empty());
    EXPECT_EQ(p.equipCountdown(), 0);
    // The hero side keeps counting from the opening's 30 through all three cases, so a range is
    // checked. The treasure side was free and must stay at 0 exactly.
    EXPECT_GE(p.heroCountdown(), 0);
    EXPECT_LE(p.heroCountdown(), 30);
    // The result list is not empty, so the draw still leads to a show; it is taken off before the
    // next tap.
    LayerManager::popModule();
    settle();
  }
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 3u);
}

// A draw whose stack or hero list is longer than any draw can mean is refused whole with the
// toast, on both sides: no diamonds, countdown, store row or show; the buttons come back.
TEST_F(ExchangeLayerTest, ADrawWithAListPastItsBoundAppliesNothing) {
  auto& p = openPage(openReply(0, 0));
  Value stacks = Value::array();
  // The <= makes the list one entry longer than the bound, the shortest list that must be refused.
  for (std::size_t i = 0; i <= vx::kMaxItemEntries; ++i) {
    stacks.push_back(Value{{"dbId", 30000 + i}, {"itemId", 2301}, {"count", 1}});
  }
  Value heroes = Value::array();
  for (std::size_t i = 0; i <= vx::kMaxItemEntries; ++i) {
    // The same hero over and over: the bound is on the length of the list, not on the number of
    // different heroes.
    heroes.push_back(Value{{"id", 12}, {"starLevel", 3}});
  }
  struct Case {
    bool hero;
    const char* key;
    // A reference, since the long lists are shared between the cases and need no copy.
    const Value& list;
  } cases[] = {{true, "bagItems", stacks}, {false, "bagItems", stacks}, {true, "addPets", heroes}};
  gameUser().setIngot(500);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hero ? "hero " : "treasure ") + c.key);
    // Valid figures go along with the bad list. If they were applied before the list was checked,
    // the diamonds or a countdown would give it away.
    Value reply = json::parse(heroDraw({{"ingot", 4321}, {"petCD", 600}, {"itemCD", 600}})).value();
    reply[c.key] = c.list;
    server.answer(fx::kDrawPath, {.body = reply.dump()});
    tapDraw(c.hero, 1);
    settle();
    EXPECT_TRUE(toasted(LANGUAGE_TIPS_REPLY_TOO_LONG));
    EXPECT_EQ(gameUser().getIngot(), 500);
    EXPECT_TRUE(DBTableItem::getData(kRecruitUser, Value{{"dbid", 30000}}).empty());
    EXPECT_TRUE(DBTableHero::getDataByID(12).empty());
    EXPECT_TRUE(shows.empty());
    EXPECT_EQ(shownPage(), &p) << "no show over the page";
    EXPECT_EQ(p.heroCountdown(), 0);
    EXPECT_EQ(p.equipCountdown(), 0);
    EXPECT_FALSE(p.isDrawing(c.hero));
    // All cases expect the same toast, so the last one has to be gone before the next draw.
    stepSeconds(3);
  }
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 3u);
}

TEST_F(ExchangeLayerTest, CleanupRemovesOnlyThePagesOwnListeners) {
  int others = 0;
  int otherOwner = 0;
  vx::addEventListener(
      {PlainEventName::UPDATE_PIECE_NUM, [&](engine::EventCustom&) { ++others; }, &otherOwner});
  openPage();
  LayerManager::removeLayout(page.get());
  page.reset();
  stepFrames(2);
  // Opening or closing the page may have sent the event already; from here one dispatch must give
  // exactly one call.
  others = 0;
  vx::dispatchEvent(PlainEventName::UPDATE_PIECE_NUM);
  vx::dispatchEvent(PlainEventName::UPDATE_PIECE_DATA);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECUIT_COUNT);
  EXPECT_EQ(others, 1);
  vx::dispatchEvent(PlainEventName::EXCHANGE_REFRESH_RED_POINT, Value{{"_type", "hero"}});
  // Two events from the opening, one for each side, plus the one sent here. The page is gone, yet
  // the fixture's own listener still hears it.
  EXPECT_EQ(redPointEvents.size(), 3u) << "another screen's red-point listener stays";
  vx::removeEventListenersOfOwner(&otherOwner);
}

// --- The move to another game server ---

class ServerMoveTest : public ExchangeLayerTest {
 protected:
  void SetUp() override {
    ExchangeLayerTest::SetUp();
    // This value is kept outside the player data, so one left by another test would spoil the
    // check that a refused login stores none.
    engine::UserDefault::getInstance().deleteValueForKey(KEY_NAME_LAST_UUID);
    gameUser().setSocketIP("127.0.0.1");
    gameUser().setSocketPort(oldSocket.port());
    // The address and the port are set before this call, because it starts the session that
    // waitForClient then waits for.
    MsgCenter::getInstance();
    ASSERT_TRUE(waitForClient(oldSocket));
  }
  // Client, server and frames share one thread, so each round drives all three in turn. It gives
  // up after 400 rounds and reports whether a client is there. The connection may not exist yet,
  // hence the null check.
  bool waitForClient(LoopbackSocketServer& socket) {
    for (int i = 0; i < 400 && !socket.hasClient(); ++i) {
      if (auto* connection = MsgCenter::record().connection()) connection->tcp().pollWaiting(5);
      socket.poll();
      stepFrames(1);
    }
    return socket.hasClient();
  }
  // The record the new server sends after the login. Its 777 diamonds occur nowhere else, so
  // finding them proves whose state is in use, and its socket port leads to newSocket.
  std::string loginRecord() {
    return Value{{"result", 0},
                 {"id", kRecruitUser},
                 {"uuid", "u-2"},
                 {"level", 30},
                 {"ingot", 777},
                 {"instancingid", 30},
                 {"socketIp", "127.0.0.1"},
                 {"socketPort", std::to_string(newSocket.port())}}
        .dump();
  }
  // The default token is made of characters that have a meaning in a query (space, plus, slash,
  // equals), so it arrives intact only if it is escaped.
  std::string movingDraw(const std::string& address, const std::string& token = "t k+/=") {
    return heroDraw({{"serverAddress", address}, {"token", token}});
  }

  LoopbackSocketServer oldSocket, newSocket;
  LoopbackHttpServer other;
};

TEST_F(ServerMoveTest, ADrawNamingAnAllowedServerMovesThereBeforeTheShow) {
  vx::config().allowGameServer(other.baseUrl());
  // The delay holds the login open, so the state between the draw's reply and the move can be
  // looked at.
  other.answer("/game/newLogin", {.body = loginRecord(), .delayMs = 30});
  auto& p = openPage(openReply(30, 90));
  EXPECT_EQ(text(true, "countdown"), "00:00:30 后");
  stepSeconds(91);
  EXPECT_EQ(text(true, "countdown"), "免费");
  EXPECT_EQ(text(false, "countdown"), "免费");
  const std::string oldApi = GAME_API;

  // The address comes with a trailing slash. It must still match the entry on the allow list, and
  // the new base must have a single slash before "game/".
  server.answer(fx::kDrawPath, {.body = movingDraw(other.baseUrl() + "/")});
  tapDraw(true, 1);
  // Stops as soon as the draw is applied; settle() would run on through the login and hide the
  // state in between.
  ASSERT_TRUE(stepUntil(
      [&] { return server.requestCount(fx::kDrawPath) == 1 && p.heroCountdown() == 86399; }));
  // The page goes on at once; the show waits for the login at the new server.
  EXPECT_EQ(p.heroCountdown(), 86399);
  EXPECT_TRUE(shows.empty());
  EXPECT_EQ(GAME_API, oldApi) << "the base switches only after the login is accepted";
  EXPECT_EQ(gameUser().getNewLoginToken(), "t k+/=");
  settle();

  ASSERT_EQ(other.requestCount("/game/newLogin"), 1u);
  // Space, plus, slash and equals are each escaped. A bare plus matters most, since many servers
  // read it as a space.
  EXPECT_EQ(other.requests()[0].query, "token=t%20k%2B%2F%3D");
  EXPECT_EQ(GAME_API, other.baseUrl() + "/game/");
  EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(KEY_NAME_LAST_UUID), "u-2");
  // The login record is applied after the draw, so its diamonds replace those from the draw's
  // reply.
  EXPECT_EQ(gameUser().getIngot(), 777) << "the player state is the new server's";
  ASSERT_EQ(shows.size(), 1u);
  // The order the move has to keep: the base is switched first and the show is made afterwards, so
  // requests from the show go to the new server.
  EXPECT_EQ(shows[0]->gameApiAtShow, other.baseUrl() + "/game/");
  EXPECT_EQ(json::getString(shows[0]->reply, "serverAddress"), other.baseUrl() + "/");
  EXPECT_TRUE(waitForClient(newSocket)) << "the socket session starts again at the new address";
  EXPECT_TRUE(MsgCenter::record().didInit());

  // Later requests go to the new server.
  LayerManager::popModule();
  settle();
  other.answer(fx::kDrawPath, {.body = heroDraw()});
  tapDraw(true, 1);
  settle();
  EXPECT_EQ(other.requestCount(fx::kDrawPath), 1u);
  // Still the one draw that started the move; the later one went to the new server.
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 1u);
}

TEST_F(ServerMoveTest, ARefusedLoginThereEndsAtTheLoginScreenOnTheOldServer) {
  vx::config().allowGameServer(other.baseUrl());
  const std::pair<const char*, ScriptedReply> cases[] = {
      {"refused", {.body = R"({"result":1009,"msg":"x"})"}},
      {"unreachable", {.dropConnection = true}},
  };
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    LayerManager::pushModule(nullptr, true);
    // Each case begins on the first server, whatever the case before left behind.
    GAME_API = server.baseUrl() + "/game/";
    other.answer("/game/newLogin", reply);
    openPage(openReply(0, 0));
    server.answer(fx::kDrawPath, {.body = movingDraw(other.baseUrl())});
    tapDraw(true, 1);
    // Lets go of the page before the wait, as the way to the login screen takes it off the stack.
    page.reset();
    ASSERT_TRUE(stepUntil([&] { return findByName(LoginLayer::kName) != nullptr; }));
    EXPECT_EQ(GAME_API, server.baseUrl() + "/game/");
    // The failed move signs the player out: the token is gone, no uuid is stored, and the base
    // still names the first server, so the next login goes there.
    EXPECT_EQ(gameUser().getToken(), "");
    EXPECT_TRUE(shows.empty());
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(KEY_NAME_LAST_UUID), "");
  }
}

TEST_F(ServerMoveTest, OnlyAReplyNamingAnAllowedAddressAndATokenMoves) {
  vx::config().allowGameServer("https://s2.example.org");
  struct Case {
    const char* name;
    Value extra;
    // Whether MsgCenter must have started a session after the draw. In this table an empty address
    // is the one case where it must not.
    bool socketAsked;
  } cases[] = {
      {"off the allow list", Value{{"serverAddress", other.baseUrl()}, {"token", "t"}}, true},
      {"user-info", Value{{"serverAddress", "https://x@s2.example.org"}, {"token", "t"}}, true},
      {"empty address", Value{{"serverAddress", ""}, {"token", "t"}}, false},
      {"empty token", Value{{"serverAddress", "https://s2.example.org"}, {"token", ""}}, true},
      {"neither", Value::object(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerManager::pushModule(nullptr, true);
    shows.clear();
    // SetUp already started a session, so the record is cleared to let didInit() speak for this
    // case alone.
    MsgCenter::record().reset();
    openPage(openReply(0, 0));
    auto reply = json::parse(heroDraw(c.extra)).value();
    // Adding no keys is not enough for this case, as the canned reply may bring its own address
    // and token; both are taken out.
    if (c.extra.empty()) {
      reply.erase("serverAddress");
      reply.erase("token");
    }
    server.answer(fx::kDrawPath, {.body = reply.dump()});
    tapDraw(true, 1);
    settle();
    EXPECT_EQ(other.requests().size(), 0u);
    EXPECT_EQ(GAME_API, server.baseUrl() + "/game/");
    // A draw that does not move is still a draw: the result is shown once, with the base unchanged
    // and no request sent to the other server.
    EXPECT_EQ(shows.size(), 1u) << "shown on this server";
    EXPECT_EQ(MsgCenter::record().didInit(), c.socketAsked);
  }
}

}  // namespace
}  // namespace vxtest
