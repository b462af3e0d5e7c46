// The main city's head-up display: where its rows stand, what each button opens, the hero
// list's one push per stay, the chat dots, the currency boxes and the war spirit entry.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/LayerGradient.h"
#include "engine/ui/Sprite.h"
#include "src/EventName.h"
#include "src/common_layer/BoxTipsNode.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/DBTableHero.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/ModuleList.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/SettingLayer.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/macro/Openers.h"
#include "src/macro/ReplaceLayer.h"
#include "src/manager/ChatPanel.h"
#include "src/manager/ChatToggle.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/TouchDriver.h"
#include "tests/support/ScreenShot.h"
#include "src/layer/chatroom/ChatRoomLayer.h"

namespace {

using engine::json::Value;

// The jumps asked for, by any test of this file (the jump service keeps its targets).
std::vector<ReplaceLayerParams>& menuJumps() {
  // The jump targets registered in SetUp outlive the test that registered them, so they write to a
  // function-local static rather than to a fixture member. It is built on first use and emptied by
  // SetUp.
  static std::vector<ReplaceLayerParams> list;
  return list;
}

// A chat panel that stays where it is; it shows from its making, as the chat room does.
class StillPanel : public ChatPanel {
 public:
  // The showing flag is static state of the chat room, not of this object: making a panel raises
  // it and nothing here lowers it again. A test that opens a StillPanel has to set it back to
  // false itself.
  StillPanel() { ChatRoomLayer::setDisplayStatu(true); }
  void showPanel(std::string_view) override {}
  bool isSlideDone() const override { return true; }
  void setTheFrom(const Value&) override {}
};

// A settings screen that keeps the callback it was given.
class FakeSettings : public engine::Node, public SettingCallbackTarget {
 public:
  // The test plays the part of the settings screen by calling the stored `report` with the
  // arguments that a real one would send.
  void setSettingCallback(SettingCallback callback) override { report = std::move(callback); }
  SettingCallback report;
};

class MainCityMenuLayerTest : public vxtest::MainCityTest {
 protected:
  // The base SetUp runs first. The jump list is then cleared, because it is shared by the whole
  // program and would otherwise still hold the jumps of the test before.
  void SetUp() override {
    MainCityTest::SetUp();
    menuJumps().clear();
    // The recording lambdas capture nothing, so a target that stays registered after the test
    // holds no reference to a destroyed fixture.
    for (int id : {JumpId::ADVENTURE_CHAPTERS, JumpId::GOLD_JADE_TOPUP}) {
      JumpTargets::registerTarget(id,
                                  [](const ReplaceLayerParams& p) { menuJumps().push_back(p); });
    }
  }

  MainCityMenuLayer* menu(MainCitylayer* city) { return city->getMenuLayer(); }
  // For buttons that must exist: the name is checked, then the result is dereferenced. Where a
  // button may rightly be absent, as "firstCharge" is in the first test, use getButton directly
  // and compare with null.
  VXPushButton& button(MainCitylayer* city, std::string_view name) {
    auto* b = menu(city)->getButton(name);
    EXPECT_NE(b, nullptr) << name;
    return *b;
  }
  // The left edge and the bottom of a node in the menu's space.
  static engine::Vec2 leftBottom(const engine::Node& n) {
    auto box = n.getBoundingBox();
    return {box.minX(), box.minY()};
  }
};

TEST_F(MainCityMenuLayerTest, LeftTopRowStartsRightOfTheRechargeEntries) {
  struct Case {
    int firstPay;
    bool firstButton;
  } cases[] = {{0, true}, {1, true}, {2, false}};
  // The payment state is set before openCity, so the menu is laid out with it from the start.
  // States 0 and 1 keep the first-charge button, while state 2 drops it and the row has to start
  // from the charge button instead.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstPay);
    givePlayer();
    gameUser().setFirstPayState(c.firstPay);
    auto* city = openCity();
    auto* hud = menu(city);
    auto* first = hud->getButton("firstCharge");
    EXPECT_EQ(first != nullptr, c.firstButton);
    auto& charge = button(city, "charge");
    const auto& slots = hud->getLeftTopSlots();
    ASSERT_EQ(slots.size(), std::size(MainCityMenuLayer::kLeftTopMenus));
    float chargeCentre = charge.getBoundingBox().midX();
    // Where the row's first button must end on its right, measured from the centre of the entry
    // beside it. With a first-charge button centred at 200 and 80 wide this gives 200 + 80 + 30 =
    // 310. Without it, a charge button centred at 100 and 90 wide gives 100 + 90 + 50 = 240.
    float expected = first ? first->getBoundingBox().midX() + first->getContentSize().width + 30
                           : chargeCentre + charge.getContentSize().width + 50;
    auto* b0 = slots[0].second;
    EXPECT_FLOAT_EQ(b0->getBoundingBox().maxX(), expected) << "first button's right edge";
    EXPECT_FLOAT_EQ(b0->getBoundingBox().minY(), charge.getBoundingBox().maxY() - 70);
    auto* b1 = slots[1].second;
    // Adding the button's own width to the previous right edge leaves a gap of 10 between the two.
    // If the first ends at 310 and the second is 70 wide, the second spans 320 to 390.
    EXPECT_FLOAT_EQ(b1->getBoundingBox().maxX(),
                    b0->getBoundingBox().maxX() + b1->getContentSize().width + 10);
  }
}

TEST_F(MainCityMenuLayerTest, RowsStandWhereTheScreenEdgesSay) {
  givePlayer();
  auto* city = openCity();
  auto* hud = menu(city);
  engine::Size size = hud->getContentSize();
  // Right-top column: bottom-right corners 5 from the right, the first 115 below the top.
  auto& task = button(city, "menu_task");
  auto& lord = button(city, "menu_castallen");
  EXPECT_FLOAT_EQ(task.getBoundingBox().maxX(), size.width - 5);
  EXPECT_FLOAT_EQ(task.getBoundingBox().minY(), size.height - 115);
  // The box's bottom is compared, so the button's own height comes off as well as the gap of 10
  // under the task button. On a menu 640 high with a button 80 high: the task button's bottom is
  // at 525, this one's top at 515 and its bottom at 435.
  EXPECT_FLOAT_EQ(lord.getBoundingBox().minY(),
                  size.height - 115 - 10 - lord.getContentSize().height);
  // Left row from (5, 2); the chat button at the left edge, 30 above the middle.
  EXPECT_EQ(leftBottom(button(city, "menu_battle_left")), (engine::Vec2{5, 2}));
  auto& chat = button(city, "chat_button");
  EXPECT_FLOAT_EQ(chat.getBoundingBox().minX(), 0);
  EXPECT_FLOAT_EQ(chat.getBoundingBox().midY(), size.height / 2 + 30);
  // Currency boxes from x 282, 30 apart.
  auto& box1 = button(city, "box_1");
  auto& box2 = button(city, "box_2");
  EXPECT_FLOAT_EQ(box1.getBoundingBox().minX(), 282);
  EXPECT_FLOAT_EQ(box2.getBoundingBox().minX(), box1.getBoundingBox().maxX() + 30);
  // Label numbers follow the box numbers: 2 is gold and 4 is diamonds. The figures are those of
  // the fixture's default player.
  EXPECT_EQ(hud->getCurrencyLabel(2)->getString(), "12345");
  EXPECT_EQ(hud->getCurrencyLabel(4)->getString(), "678");
  // The opening effect plays once at the centre, then it is gone.
  auto* opening = hud->getChildByName("openingEffect");
  // Looked up before any time is stepped, since the effect removes itself; the two seconds further
  // down are there to let it finish.
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->getPosition(), (engine::Vec2{size.width / 2, size.height / 2}));
  stepSeconds(2);
  EXPECT_EQ(hud->getChildByName("openingEffect"), nullptr);
}

TEST_F(MainCityMenuLayerTest, BottomRowShowsTheOpenFunctionsPackedFromTheRight) {
  givePlayer(20,
             8);  // open: adventure, heroes, equipment (6), store (18), backpack (3), smelting (18)
  auto* city = openCity();
  auto* hud = menu(city);
  std::vector<std::string> shown;
  // The right edge expected of the next visible button. Hidden buttons are skipped without moving
  // it, so a closed function leaves no gap. With a menu 1136 wide the first visible button ends at
  // 1131, and if it is 90 wide the next one ends at 1131 - 90 - 10 = 1031.
  float right = hud->getContentSize().width - 5;
  for (auto name : MainCityMenuLayer::kBottomMenus) {
    auto& b = button(city, name);
    if (!b.isVisible()) continue;
    shown.emplace_back(name);
    EXPECT_FLOAT_EQ(b.getBoundingBox().maxX(), right) << name;
    EXPECT_FLOAT_EQ(b.getBoundingBox().minY(), 5) << name;
    right -= b.getContentSize().width + 10;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"menu_experice", "menu_hero", "menu_equip",
                                             "menu_shangdian", "menu_backpack", "menu_smelt"}));
  // A level-up re-lays the row at once.
  gameUser().setLevel(35);
  // No frame is stepped between the level change and these checks, so the row has to be laid out
  // again within setLevel itself. Level 35 is also the very level that the war spirit's lock tip
  // names, so the limit counts as open.
  EXPECT_TRUE(button(city, "menu_artifact").isVisible());
  EXPECT_TRUE(button(city, "menu_bangpai").isVisible());
}

TEST_F(MainCityMenuLayerTest, TwoFastTapsPushOneHeroListUntilTheCityIsLeft) {
  givePlayer();
  registerFake(cityScreens::HERO);
  auto* city = openCity();
  auto& hero = button(city, "menu_hero");
  tap(hero);
  // No frame may be stepped between the two taps: the case under test is a second tap that arrives
  // while the city can still be touched.
  tap(hero);  // before the push has taken the city off the screen
  EXPECT_EQ(built.size(), 1u);
  // The city and one hero list. A second push would make it three, even if the screen count above
  // were right.
  EXPECT_EQ(LayerManager::moduleCount(), 2u);
  LayerManager::popModule();
  stepSeconds(1.5);  // the shield has gone
  tap(hero);
  EXPECT_EQ(built.size(), 2u) << "the city was left and entered again";
}

TEST_F(MainCityMenuLayerTest, MenuButtonsReachTheirScreensAndJumps) {
  givePlayer();
  // Set before openCity, so that the menu is built with the activity already open.
  gameUser().setActivityOpenStatus(Value::array({Value{{"huodongId", 7}, {"state", 1}}}));
  registerFake(cityScreens::MATCHING);
  registerFake(cityScreens::CAMP_CASTELLEN);
  registerFake(cityScreens::ACTIVITY);
  registerFake(cityScreens::MONSTER_NIAN);
  registerFake(vx::screens::EQUIP);
  registerFake(vx::screens::SOURCE_LACK_POP);
  auto* city = openCity();
  struct Case {
    const char* button;
    std::string path;
    int index;
  } cases[] = {
      {"menu_match", cityScreens::MATCHING, 0},
      {"menu_castallen", cityScreens::CAMP_CASTELLEN, 1},
      {"menu_dailyWelfare", cityScreens::ACTIVITY, 1},
      {"menu_nian", cityScreens::MONSTER_NIAN, 0},
      {"menu_equip", vx::screens::EQUIP, 0},
  };
  // Every case must add exactly one screen, because the check after the loop picks out the
  // equipment screen by its position, built[4], which is the fifth case.
  for (const auto& c : cases) {
    std::size_t before = built.size();
    stepSeconds(1.5);  // past the shield of the tap before
    tap(button(city, c.button));
    ASSERT_EQ(built.size(), before + 1) << c.button;
    EXPECT_EQ(built.back()->path, c.path) << c.button;
    EXPECT_EQ(built.back()->args.index, c.index) << c.button;
    // Removed only if it really is the top page of the screen stack; a screen shown in some other
    // way is left where it is. Without this a page would lie over the menu and take the next tap.
    if (topScreen() == built.back().get()) LayerManager::removeLayout(topScreen());
  }
  EXPECT_EQ(built[4]->args.type, 1) << "equipment of type 1";
  // The stamina plus: the resource-lack pop-up for stamina (the plus buttons lay no shield).
  stepSeconds(1.5);
  tap(button(city, "plus_1"));
  ASSERT_EQ(built.back()->path, vx::screens::SOURCE_LACK_POP);
  // The pop-up has its own numbering: stamina is id 2 there, although its currency box and plus
  // button are number 1.
  EXPECT_EQ(built.back()->args.data["id"], 2);
  // Jumps: the gold and jade plus with the city as fNode, the adventure with it as parent.
  tap(button(city, "plus_2"));
  tap(button(city, "plus_3"));
  tap(button(city, "menu_experice"));
  ASSERT_EQ(menuJumps().size(), 3u);
  EXPECT_EQ(menuJumps()[2].id, JumpId::ADVENTURE_CHAPTERS);
  EXPECT_EQ(menuJumps()[2].parent, city);
  for (int i : {0, 1}) {
    EXPECT_EQ(menuJumps()[i].id, JumpId::GOLD_JADE_TOPUP);
    EXPECT_EQ(menuJumps()[i].fNode, city);
  }
}

TEST_F(MainCityMenuLayerTest, ButtonsOfScreensWithServerDataAskTheServerFirst) {
  givePlayer();
  gameUser().setActivityOpenStatus(Value::array({Value{{"huodongId", 11}, {"state", 1}}}));
  // Each row pairs a button with the screen it would open and the request it must send first.
  // "charge" and "plus_4" share both screen and endpoint.
  struct Case {
    const char* button;
    const char* screen;
    std::string endpoint;
  } cases[] = {
      {"menu_task", vx::screens::TASK, "/game/taskList"},
      {"menu_baodian", vx::screens::BIBLE, "/game/baodianWindow"},
      {"menu_battle_left", vx::screens::PVP_MAIN, "/game/arenaTeams"},
      {"vip", vx::screens::VIP_REWARD, "/game/vipRewardRecord"},
      {"charge", vx::screens::VIP_RECHARGE, "/game/payWindows"},
      {"plus_4", vx::screens::VIP_RECHARGE, "/game/payWindows"},
      {"menu_timehero", vx::screens::TIME_HERO_TURN, "/game/limitPetList"},
  };
  // The screens are registered although none should open: a button that ignored the refusal would
  // then leave an entry in `built`, which the check after the loop expects to be empty.
  for (const auto& c : cases) {
    registerFake(c.screen);
    server.answer(c.endpoint, {.body = R"({"result":7,"msg":"稍后再来"})"});
  }
  auto* city = openCity();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The count is compared with its value before the tap, not with zero, since "plus_4" asks the
    // endpoint that "charge" has already asked.
    std::size_t before = server.requestCount(c.endpoint);
    tap(button(city, c.button));
    // First wait until the request has gone out, then let the reply be handled; the toast comes
    // from the reply's message, so reading it any earlier would find nothing.
    ASSERT_TRUE(stepUntil([&] { return server.requestCount(c.endpoint) > before; }));
    settle();
    EXPECT_EQ(toastText(), "稍后再来");
    stepSeconds(3);  // the toast and the shield have gone
  }
  EXPECT_TRUE(built.empty()) << "a refusal opens nothing";
  // The guild page opens over the menu at once.
  tap(button(city, "menu_bangpai"));
  EXPECT_NE(findByName("GuildLayer"), nullptr);
}

TEST_F(MainCityMenuLayerTest, ClosedCityLordAndWarSpiritToastTheirTips) {
  givePlayer(20, 9);  // past chapter one: no pointer holds the taps
  registerFake(cityScreens::CAMP_CASTELLEN);
  registerFake(vx::screens::ARTIFACT);
  auto* city = openCity();
  tap(button(city, "menu_castallen"));
  stepFrames(2);
  EXPECT_EQ(toastText(), "玩家等级达到30解锁城主争夺");
  // Lets the first tip fade, so that the text read next can only be the second one.
  stepSeconds(3);
  // Called directly because the bottom row does not show the war spirit button at level 20, so
  // there would be nothing to tap.
  menu(city)->enterArtifact();
  stepFrames(2);
  EXPECT_EQ(toastText(), "玩家等级达到35解锁战灵");
  EXPECT_TRUE(built.empty());
}

TEST_F(MainCityMenuLayerTest, WarSpiritEntryOpensTheOwnedSpiritOrSaysThereIsNone) {
  // Level 40 is past the 35 at which the war spirit opens, so what decides here is whether the
  // player owns one, not the lock.
  gameUser().initWithData(Value{{"id", 4242}, {"level", 40}});
  registerFake(vx::screens::ARTIFACT);
  auto* city = openCity();
  menu(city)->enterArtifact();
  stepFrames(2);
  EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_WORDS4));
  EXPECT_TRUE(built.empty());
  // The two ids differ on purpose: the screen must receive the owned spirit's godid, 5, and not
  // its templateId, 2.
  ASSERT_TRUE(DBTableArtifact::analysDataAndUpdate(Value{{"godid", 5}, {"templateId", 2}}));
  menu(city)->enterArtifact();
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->args.godId, 5);
}

// The chat panel opened from the city lies above the head bar: its tabs cover the level and
// camp badges instead of lying under them.
TEST_F(MainCityMenuLayerTest, TheOpenChatPanelCoversTheHeadBarsBadges) {
  givePlayer();
  auto* city = openCity();
  ASSERT_NE(city, nullptr);
  // Puts the real chat room behind the chat button. The panel factory is shared beyond this test,
  // which is why it is set back to null at the end.
  ChatRoomLayer::install();
  tap(button(city, "chat_button"));
  stepSeconds(1);
  auto* hud = menu(city);
  auto* panel = hud->getChildByName(vx::kChatRoomName);
  ASSERT_NE(panel, nullptr);
  for (const char* badge : {"levelBadge", "campBadge"}) {
    auto* node = hud->getChildByName(badge);
    ASSERT_NE(node, nullptr) << badge;
    // Local z-orders can be compared only between children of the same parent. Both nodes are
    // looked up as direct children of the menu, so the higher number is drawn on top.
    EXPECT_GT(panel->getLocalZOrder(), node->getLocalZOrder()) << badge;
  }
  EXPECT_TRUE(vxtest::saveScreenShot(scene(), "city_chat_open"));
  ChatPanel::setFactory(nullptr);
}

TEST_F(MainCityMenuLayerTest, ChatDotsFollowTheNotification) {
  givePlayer();
  auto* city = openCity();
  auto* hud = menu(city);
  std::vector<Value> camp;
  // The callback writes to a local vector by reference, so the listener has to be removed before
  // the test returns. It is taken off right after the first three notifications, and the later
  // ones are not recorded.
  vx::addEventListener({.name = CUSTOM_EVENT::SHOW_CHAT_REDDOT_AT_CAMP,
                        .callback = [&](engine::EventCustom& e) { camp.push_back(e.data()); },
                        .owner = this});
  // The red dot follows `visible` alone. The yellow one needs `visible` and `multiTeamID`
  // together, so the last row, a team message marked not visible, lights neither.
  struct Case {
    bool visible, multiTeam;
    bool red, yellow;
  } cases[] = {
      {true, false, true, false},
      {true, true, true, true},
      {false, true, false, false},
  };
  for (const auto& c : cases) {
    vx::dispatchEvent(EVENT_NAME_CHANGE_CHAT_REDDOT,
                      Value{{"visible", c.visible}, {"multiTeamID", c.multiTeam}});
    EXPECT_EQ(hud->getRedDot("chat")->isVisible(), c.red) << c.visible << c.multiTeam;
    EXPECT_EQ(hud->getYellowDot()->isVisible(), c.yellow) << c.visible << c.multiTeam;
  }
  ASSERT_EQ(camp.size(), 3u);
  // The menu passes on the visible flag alone: the third notification also carried multiTeamID,
  // and that must not reach the camp.
  EXPECT_EQ(camp[2], Value({{"visible", false}}));
  vx::removeEventListenersOfOwner(this);

  // With the chat panel open, a new message leaves the red dot as it was and shows no yellow.
  ChatPanel::setFactory([](engine::Node*, std::shared_ptr<engine::LayerColor>,
                           std::shared_ptr<VXDialog>) { return std::make_shared<StillPanel>(); });
  // Opening the panel makes a StillPanel, whose constructor raises the chat room's showing flag;
  // the next checks depend on that flag.
  tap(button(city, "chat_button"));
  ASSERT_NE(hud->getChildByName(vx::kChatRoomName), nullptr);
  // Both starting values are tried, because one alone could not tell a dot that was left as it was
  // from one that was switched to that value.
  for (bool red : {false, true}) {
    hud->getRedDot("chat")->setVisible(red);
    vx::dispatchEvent(EVENT_NAME_CHANGE_CHAT_REDDOT,
                      Value{{"visible", true}, {"multiTeamID", true}});
    EXPECT_EQ(hud->getRedDot("chat")->isVisible(), red);
    EXPECT_FALSE(hud->getYellowDot()->isVisible());
  }
  // The chat room's showing flag decides, not the panel node: a panel sliding out (still a
  // child) no longer shows, and a showing panel elsewhere on the screen still does.
  ChatRoomLayer::setDisplayStatu(false);
  hud->getRedDot("chat")->setVisible(false);
  vx::dispatchEvent(EVENT_NAME_CHANGE_CHAT_REDDOT, Value{{"visible", true}, {"multiTeamID", true}});
  EXPECT_TRUE(hud->getRedDot("chat")->isVisible());
  EXPECT_TRUE(hud->getYellowDot()->isVisible());
  // Now the opposite mix: no panel under the menu but the flag raised. The yellow dot was lit by
  // the notification before, so here it has to go out, while the red one must stay hidden as set.
  hud->removeChildByName(vx::kChatRoomName);
  ChatRoomLayer::setDisplayStatu(true);
  hud->getRedDot("chat")->setVisible(false);
  vx::dispatchEvent(EVENT_NAME_CHANGE_CHAT_REDDOT, Value{{"visible", true}, {"multiTeamID", true}});
  EXPECT_FALSE(hud->getRedDot("chat")->isVisible());
  EXPECT_FALSE(hud->getYellowDot()->isVisible());
  // The flag and the factory are shared state that outlasts the test; left as they are, they would
  // change how later tests see the chat dots and the chat button.
  ChatRoomLayer::setDisplayStatu(false);
  ChatPanel::setFactory(nullptr);
}

TEST_F(MainCityMenuLayerTest, PressingACurrencyBoxShowsItsTipUntilReleased) {
  givePlayer();
  registerFake(cityScreens::BOX_TIPS);
  auto* city = openCity();
  auto* hud = menu(city);
  auto& gold = button(city, "box_2");
  auto centre = vxtest::worldCentre(gold);
  // Only the start of the touch is sent, so the box stays held while the tip is examined; the
  // matching touchEnded comes at the end.
  events().touchBegan(1, centre);
  EXPECT_FLOAT_EQ(gold.getScale(), 0.9f);
  auto* tips = hud->getChildByName(MainCityMenuLayer::kBoxTipsName);
  ASSERT_NE(tips, nullptr);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->args.index, 2) << "the gold box";
  // The anchor is the tip's top right corner, so from the position below it spreads to the left
  // and downwards.
  EXPECT_EQ(tips->getAnchorPoint(), (engine::Vec2{1, 1}));
  // Read while the box is still held. The tip's corner lies 25 inside the box's left edge and half
  // its height below it: for a box at (400, 600) and 40 high that is (425, 580).
  auto area = gold.getBoundingBox();
  EXPECT_EQ(tips->getPosition(),
            (engine::Vec2{area.minX() + 25, area.minY() - area.size.height / 2}));
  events().touchEnded(1, centre);
  EXPECT_FLOAT_EQ(gold.getScale(), 1.0f);
  EXPECT_EQ(hud->getChildByName(MainCityMenuLayer::kBoxTipsName), nullptr);
}

TEST_F(MainCityMenuLayerTest, SettingsOverTheMenuReportANewAvatarAndChangedFigures) {
  givePlayer();
  std::shared_ptr<FakeSettings> settings;
  // Registered by hand instead of through registerFake, because the menu needs a screen that
  // accepts a settings callback and the test needs a pointer to it. The factory writes to a local
  // variable, so the module is unregistered before the test ends.
  ScreenModule::add(ModuleLoader::getInstance(), cityScreens::SETTING,
                    [&settings](const ScreenArgs&) {
                      settings = std::make_shared<FakeSettings>();
                      return settings;
                    });
  auto* city = openCity();
  auto* hud = menu(city);
  tap(button(city, "avatar"));
  ASSERT_NE(settings, nullptr);
  auto options = LayerManager::optionsOf(settings.get());
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->par, hud);
  EXPECT_TRUE(options->noHide) << "the city stays shown below";
  ASSERT_TRUE(settings->report);
  // Kind 1 reports a new avatar and carries its id.
  settings->report(1, 7);
  EXPECT_EQ(gameUser().getTemplateId(), 7);
  auto* avatar = dynamic_cast<engine::Sprite*>(findByName("avatarImage"));
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->getTexture()->path, "avatar/player_7.png");  // in normal form
  gameUser().setGold(4321);
  // Kind 2 carries no value: it only says that figures have changed, and the menu reads the new
  // gold from the player data itself.
  settings->report(2, nullptr);
  EXPECT_EQ(hud->getCurrencyLabel(2)->getString(), "4321");
  ModuleLoader::getInstance().unregisterModule(cityScreens::SETTING);
}

}  // namespace

namespace {

std::vector<int>& laterJumps() {
  static std::vector<int> list;
  return list;
}

// Runs the menu against the real screens instead of recording fakes, so its tests can look inside
// the pop-ups and take pictures of them. The base SetUp has to come first, then the program's
// modules are registered.
class HudScreensTest : public MainCityMenuLayerTest {
 protected:
  void SetUp() override {
    MainCityMenuLayerTest::SetUp();
    ModuleList::registerAll(ModuleLoader::getInstance());
    laterJumps().clear();
  }
  void shot(const char* name) {
    auto renderer =
        engine::SdlRenderer::createOffscreen(engine::View::getInstance().getDesignSize());
    // An ASSERT in a helper returns from the helper alone. A failed picture marks the test as
    // failed, but the checks after the call still run.
    ASSERT_TRUE(renderer);
    ASSERT_FALSE(vxtest::saveGalleryPng(*renderer, scene(), name).empty());
  }
};

TEST_F(HudScreensTest, TheBottomShadeRunsFromBlackToClear) {
  givePlayer();
  auto* hud = menu(openCity());
  auto* shade = dynamic_cast<engine::LayerGradient*>(hud->getChildByName("bottomShade"));
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->getBottomColor(), (engine::Color4B{0, 0, 0, 190}));
  // Only the alpha is compared, as the colour of a fully clear edge cannot be seen.
  EXPECT_EQ(shade->getTopColor().a, 0);
  EXPECT_EQ(shade->getContentSize(), (engine::Size{hud->getContentSize().width, 50}));
  EXPECT_EQ(shade->getPosition(), (engine::Vec2{0, 0}));
}

// At 90 of 120 stamina the plus asks for more stamina without saying it lacks, over the HUD,
// and each of its ways is a button that jumps.
TEST_F(HudScreensTest, TheStaminaPlusOffersWaysThatCanBeTappedWithoutSayingItLacks) {
  givePlayer();
  gameUser().setTiliNow(90);
  // These recorders take the place of real jumps, so tapping a way in the pop-up leaves an id in
  // the list and moves to no other page.
  for (int id : {13, 20}) {
    JumpTargets::registerTarget(id, [](const ReplaceLayerParams& p) { laterJumps().push_back(p.id); });
  }
  auto* city = openCity();
  auto* hud = menu(city);
  tap(button(city, "plus_1"));
  auto* pop = dynamic_cast<SourceLackPop*>(hud->getChildByName(SourceLackPop::kName));
  ASSERT_NE(pop, nullptr) << "a child of the HUD";
  EXPECT_EQ(pop->getLackId(), 2);
  // "不足" means "not enough": the title must name stamina without claiming a shortage, as the
  // player still has 90.
  EXPECT_EQ(pop->getTitle().find("不足"), std::string::npos) << pop->getTitle();
  EXPECT_NE(pop->getTitle().find("体力"), std::string::npos);
  EXPECT_NE(vxtest::findByText(pop, pop->getTitle()), nullptr);
  stepSeconds(0.5);
  shot("stamina_plus_pop.png");
  ASSERT_EQ(pop->getWays().size(), 2u);
  auto* buy = vxtest::findByName(pop, SourceLackPop::wayName(0));
  ASSERT_NE(buy, nullptr);
  EXPECT_NE(vxtest::findByText(buy, pop->getWays()[0]), nullptr);
  tap(*buy);
  stepSeconds(0.5);
  // Comparing the whole list also proves that one tap made one jump.
  EXPECT_EQ(laterJumps(), (std::vector<int>{13}));
  EXPECT_EQ(hud->getChildByName(SourceLackPop::kName), nullptr) << "the pop-up made way";

  // A real lack still says so.
  auto lack = SourceLackPop::create({.id = 2});
  // Searching backwards from position 0 can match only at the very start, so the title must begin
  // with the shortage, not just contain it. Here the pop-up is created with nothing but the
  // resource id.
  EXPECT_EQ(lack->getTitle().rfind("体力不足", 0), 0u);
}

TEST_F(HudScreensTest, TheSettingsOfferThePlayersHeroesAsAvatarsAndPassOnChangedFigures) {
  givePlayer();
  Value heroes = Value::array();
  for (int id : {3, 7, 12}) heroes.push_back({{"id", id}, {"starLevel", 3}, {"level", 10}});
  // Saved under the id of the test's player, before the settings are opened, so that the avatar
  // list finds these three heroes.
  ASSERT_TRUE(DBTableHero::saveHeroes(4242, heroes));
  auto* city = openCity();
  auto* hud = menu(city);
  tap(button(city, "avatar"));
  auto* settings = dynamic_cast<SettingLayer*>(findByName(SettingLayer::kName));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->avatarIds(), (std::vector<long long>{3, 7, 12}));
  EXPECT_NE(vxtest::findByText(settings, "测试玩家  Lv.40"), nullptr);
  stepSeconds(1.1);  // past the tap shield
  shot("settings.png");
  tap(*vxtest::findByName(settings, SettingLayer::avatarName(7)));
  EXPECT_EQ(gameUser().getTemplateId(), 7);
  auto* avatar = dynamic_cast<engine::Sprite*>(findByName("avatarImage"));
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->getTexture()->path, "avatar/player_7.png");
  // The player's figures change while the settings are open: the HUD follows.
  gameUser().setGold(4321);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  EXPECT_EQ(hud->getCurrencyLabel(2)->getString(), "4321");
  tap(*vxtest::findByName(settings, "settingClose"));
  stepSeconds(0.5);
  EXPECT_EQ(findByName(SettingLayer::kName), nullptr);
  // Nothing is expected after this last notification: it must simply pass without trouble once the
  // settings layer and its callback are gone.
  gameUser().setGold(55);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);  // no settings, no report
}

TEST_F(HudScreensTest, ACurrencyTipTellsTheResourceOfItsBox) {
  givePlayer();
  gameUser().setTiliNow(90);
  // The remaining time is set first and then stamped with the present moment; the tip counts down
  // from that stamp. 125 seconds read 00:02:05, and the expected text stops before the last digit
  // so that a few seconds may pass.
  gameUser().setTiliRestCD(125);
  gameUser().setTiliSysytemTime();
  auto* city = openCity();
  auto* hud = menu(city);
  struct Case {
    const char* box;
    std::vector<std::string> parts;
  } cases[] = {
      {"box_1", {"当前拥有体力：90", "当前体力上限：120", "恢复下一点体力还剩：\n00:02:0"}},  // 125 s from the stamp, read a moment later
      {"box_2", {"金币", "12345"}},
      {"box_3", {"勾玉", "90"}},
      {"box_4", {"钻石", "678"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    auto centre = vxtest::worldCentre(button(city, c.box));
    events().touchBegan(1, centre);
    auto* tips = dynamic_cast<BoxTipsNode*>(hud->getChildByName(MainCityMenuLayer::kBoxTipsName));
    ASSERT_NE(tips, nullptr);
    auto* text = dynamic_cast<engine::Label*>(vxtest::findByName(tips, "boxTipsText"));
    ASSERT_NE(text, nullptr);
    for (const auto& part : c.parts)
      EXPECT_NE(text->getString().find(part), std::string::npos) << text->getString();
    if (std::string(c.box) == "box_1") shot("currency_tip.png");
    // The release takes the tip away, so the next case finds its own tip under the shared name and
    // not this one.
    events().touchEnded(1, centre);
  }
  // At the cap the stamina tip has no countdown.
  gameUser().setTiliNow(120);
  EXPECT_EQ(BoxTipsNode::tipText(1).find("恢复"), std::string::npos);
  // A countdown of any length keeps every digit of its hours.
  gameUser().setTiliNow(90);
  // 123456789 hours, 59 minutes and 59 seconds, about 4.4e11 seconds in all, far past a 32-bit
  // integer; the ".0" keeps the product in floating point. The line break in the expected text
  // pins the first digit of the hours, and the last digit of the seconds is left open for the time
  // that passes.
  gameUser().setTiliRestCD(123456789.0 * 3600 + 3599);
  gameUser().setTiliSysytemTime();
  EXPECT_NE(BoxTipsNode::tipText(1).find("\n123456789:59:5"), std::string::npos)
      << BoxTipsNode::tipText(1);
}

}  // namespace

// The compose bubble over the equipment button shows with the compose dot, and only up to level
// 30, from the city's first frame after a login.
TEST_F(MainCityMenuLayerTest, TheComposeBubbleShowsOnlyWhileTheEquipmentComposeDotDoes) {
  constexpr int kGreenBladePiece = 1110021;  // ten of them and 1,000 gold compose 精铁刀 from 10
  struct Case {
    // Both limits are tried on either side: level 30 against 31 with enough pieces, and ten pieces
    // against nine at level 20.
    int level;
    int pieces;
    bool shown;
  } cases[] = {{20, 10, true}, {30, 10, true}, {31, 10, false}, {50, 10, false}, {20, 9, false}};
  for (const auto& c : cases) {
    givePlayer(c.level, 30);
    // The pieces are stored before the city opens, and the bubble is checked before any frame is
    // stepped, so it must be right as soon as the menu is built.
    gameData().saveDataToDB(
        Value::array({Value{{"dbId", 7001}, {"itemId", kGreenBladePiece}, {"count", c.pieces}}}),
        2);
    auto* city = openCity();
    auto* bubble = button(city, "menu_equip").getChildByName("composeBubble");
    // The bubble exists in every case and is merely hidden when it does not apply, so a null here
    // is a failure and not the hidden state.
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->isVisible(), c.shown) << "level " << c.level << ", " << c.pieces << " pieces";
    stepSeconds(0.9);  // halfway through its bob
    EXPECT_FALSE(
        vxtest::overlaps(vxtest::worldRect(*bubble), vxtest::worldRect(button(city, "menu_equip"))))
        << "the bubble stands clear of the button it names";
    // Clears the city away, so the next case opens its own with a new level and number of pieces.
    LayerManager::reset();
  }
}
