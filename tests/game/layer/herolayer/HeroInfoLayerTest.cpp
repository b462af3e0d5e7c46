// The hero details screen on a fixture store: what the info area, the tabs, the red points and
// the function buttons show, the lock, the listeners, the refresh modes and re-entry.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/ProgressTimer.h"
#include "src/data/GuideTriggerMap.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/GlobalValues.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/item/HeroNode.h"
#include "src/layer/herolayer/HeroSummaryPanel.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/macro/Toast.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/herolayer/HeroScreenFixture.h"
#include "tests/support/ScreenShot.h"

namespace {

using vxtest::HeroScreenTest;
using Value = engine::json::Value;

// The expected texts follow the fixture's store: two heroes, the panda at level 12 with 120 of 300
// experience, and a player at level 40. The other tests start from the same values, so a change to
// the fixture has to be carried through all of them.
TEST_F(HeroScreenTest, ShowsTheHerosLevelExperienceTypeTabsAndRedPoints) {
  auto& screen = openDetails();
  EXPECT_EQ(screen.herosData->size(), 2u);
  EXPECT_EQ(engine::json::getInt(screen.data, "heroid"), vxtest::kPanda) << "the higher level";
  EXPECT_EQ(text(screen.levelLabel()) + text(screen.levelLimitLabel()), "12 / 40");
  EXPECT_EQ(text(screen.expLabel()), "120/300");
  EXPECT_EQ(text(screen.typeLabel()), "力量");
  // A rising bar takes time to reach its ratio, so the percentage is read after a wait: 120 / 300
  // is 40 percent.
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(screen.expProgress()->getPercentage(), 40);

  // Past stage 12: level-up (stage 3), skill (12) and star-up (9) open; advance (15) closed.
  for (const char* key : {"property", "levelup", "skill", "starup"}) {
    EXPECT_TRUE(screen.tabButton(key)->isVisible()) << key;
  }
  EXPECT_FALSE(screen.tabButton("advance")->isVisible());
  EXPECT_TRUE(screen.tabButton("property")->isSelected());
  EXPECT_EQ(screen.state(), "property_layer");
  ASSERT_NE(screen.currentFunctionLayer(), nullptr);

  // 40 chips and 20000 jade pay the second star; the blade fits the empty first slot.
  EXPECT_TRUE(hasRedPoint(screen.tabButton("starup")));
  EXPECT_FALSE(hasRedPoint(screen.tabButton("levelup")));
  EXPECT_TRUE(hasRedPoint(screen.oneKeyEquipButton()));
  EXPECT_FALSE(hasRedPoint(screen.oneKeyStrengthButton())) << "no gold to strengthen with";

  // The info area reaches the panel's right edge: no empty strip before the tab column.
  auto* panel = vxtest::findByName(&screen, "heroInfoBg");
  auto* info = vxtest::findByName(&screen, "rightPart_bg");
  ASSERT_TRUE(panel && info);
  // The right edge is the node's own point (width, 0) turned into world space. The two nodes may
  // have different parents, so their local positions could not be compared directly.
  const float infoRight = info->convertToWorldSpace({info->getContentSize().width, 0}).x;
  const float panelRight = panel->convertToWorldSpace({panel->getContentSize().width, 0}).x;
  EXPECT_NEAR(infoRight, panelRight, 1);

  // The tab column stands whole on the screen, each look of a tab within its touch area, and
  // covers none of the info area's slots.
  const float screenRight = screen.getContentSize().width;
  // The advance tab is measured too although it is hidden at this stage, so its place is already
  // checked for players who have it open.
  for (const char* key : {"property", "levelup", "skill", "advance", "starup"}) {
    auto* tab = screen.tabButton(key);
    for (engine::Node* look : {tab->getStateNormal(), tab->getStateSelected()}) {
      ASSERT_NE(look, nullptr) << key;
      std::vector<engine::Node*> parts{look};
      // The walk is breadth first over a vector that grows while it is read: each node appends its
      // children behind the ones still waiting. It goes by index because push_back may move the
      // storage, which would invalidate the iterators of a range loop.
      for (std::size_t i = 0; i < parts.size(); ++i) {
        for (const auto& child : parts[i]->getChildren()) parts.push_back(child.get());
      }
      for (auto* part : parts) {
        const auto r = vxtest::worldRect(*part);
        // The two tolerances differ. On the right a part may pass the screen by half a unit,
        // enough for rounding; on the left it may reach 10.5 units into the info area.
        EXPECT_LE(r.maxX(), screenRight + 0.5f) << key << ": cut at the right edge";
        EXPECT_GE(r.minX(), infoRight - 10.5f) << key << ": over the info area";
      }
    }
  }

  auto shot = vxtest::saveScreenShot(scene(), "hero_info");
  ASSERT_TRUE(shot);
}

// The test itself sends no event and calls no refresh after changing the store, so the new texts
// have to come from the screen being entered again when the module above it is popped.
TEST_F(HeroScreenTest, EnteringAgainAfterAStoreChangeShowsTheNewValues) {
  auto& screen = openDetails();
  // Another module over the screen; meanwhile the store changes.
  auto over = engine::Node::create();
  LayerManager::pushModule(over);
  stepFrames(2);
  saveHero(vxtest::kPanda, {{"level", 13}, {"curexp", 30}, {"maxexp", 320}, {"power", 1700},
                            {"starLevel", 2}});
  // The limit beside the hero's level follows the player's level, so this call turns the "/ 40" of
  // the opening into "/ 45".
  gameUser().setLevel(45);
  LayerManager::popModule();
  stepSeconds(0.2);
  EXPECT_EQ(text(screen.levelLabel()) + text(screen.levelLimitLabel()), "13 / 45");
  EXPECT_EQ(text(screen.expLabel()), "30/320");
  // 30 / 320 is 9.375 percent, yet the bar stands at 10, so the exact ratio cannot serve as the
  // expected value here. The 120 / 300 of the first test gives a whole 40 and does not show the
  // difference.
  EXPECT_FLOAT_EQ(screen.expProgress()->getPercentage(), 10) << "a lower ratio is set at once";
  // A lit star is a child named starSpr inside its slot. With two stars, slot 2 has that child and
  // slot 3 does not.
  EXPECT_EQ(screen.starSlot(2)->getChildByName("starSpr") != nullptr, true);
  EXPECT_EQ(screen.starSlot(3)->getChildByName("starSpr"), nullptr);
  EXPECT_EQ(engine::json::getInt(screen.data, "heroid"), vxtest::kPanda)
      << "the list keeps its order";
}

TEST_F(HeroScreenTest, OpensOnTheNumberedOrNamedHeroAndRefusesAnEmptyList) {
  EXPECT_EQ(engine::json::getInt(openDetails({.heroId = vxtest::kRhino}).data, "heroid"),
            vxtest::kRhino);
  LayerManager::popModule();
  // With both options given, the number wins over the hero id: 9 is beyond the two heroes and is
  // held to the last one, the rhino, although the panda was asked for by id.
  EXPECT_EQ(engine::json::getInt(openDetails({.dataNumber = 9, .heroId = vxtest::kPanda}).data,
                                 "heroid"),
            vxtest::kRhino)
      << "a number beyond the list is the last hero";
  LayerManager::popModule();

  DBTableHero::getData(vxtest::kHeroUser);
  // The store and the game user have to move to the same other id. The list for that player is
  // then empty, and create() answers with null and a toast instead of a screen, so callers must be
  // ready for null.
  LocalStore::getInstance().use(vxtest::kHeroUser + 1);  // a player without heroes
  gameUser().setUserId(vxtest::kHeroUser + 1);
  EXPECT_EQ(HeroInfoLayer::create(), nullptr);
  EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_NOHERO));
}

TEST_F(HeroScreenTest, AHiddenFirstTabOpensThePropertyPanelAndRedPointsAvoidTheSelectedTab) {
  // The advance tab is hidden at the fixture's stage, so asking for it falls back to the property
  // tab instead of opening a panel whose tab cannot be seen.
  auto& screen = openDetails({._type = "advance"});
  EXPECT_EQ(screen.selectedTab(), "property");
  EXPECT_EQ(screen.state(), "property_layer");

  tap(*screen.tabButton("starup"));
  stepFrames(2);
  EXPECT_EQ(screen.selectedTab(), "starup");
  EXPECT_FALSE(hasRedPoint(screen.tabButton("starup"))) << "not on the selected tab";
  EXPECT_TRUE(hasRedPoint(screen.oneKeyEquipButton())) << "whatever tab is selected";
  stepSeconds(0.2);  // the star-up panel's tutorial cover has gone

  tap(*screen.tabButton("skill"));
  stepFrames(2);
  EXPECT_EQ(screen.state(), "skill_layer");
  // Nothing in the store has changed since the star-up tab lost its point; moving the selection
  // away is enough to bring it back.
  EXPECT_TRUE(hasRedPoint(screen.tabButton("starup")));

  // The old panel's pointer is kept for comparison and is not followed later, because the second
  // tap may already have destroyed that panel.
  auto* before = screen.currentFunctionLayer();
  tap(*screen.tabButton("skill"));
  stepFrames(2);
  EXPECT_NE(screen.currentFunctionLayer(), before) << "the selected tab builds a fresh panel";
}

TEST_F(HeroScreenTest, StarsTurnToDiamondsAboveFive) {
  auto& screen = openDetails();
  struct Case {
    int star;
    const char* slotImage;
    int lit;
  };
  // Up to five, the count is the number of lit slots; above five it starts again with diamonds, so
  // 6 lights 6 - 5 = 1 and 10 lights 5. For 0 one slot is lit, which matches the star count of 1
  // put into the record just before the call.
  for (const Case& c : std::vector<Case>{{5, "star_dark", 5}, {6, "zhuanshi_dark", 1},
                                         {10, "zhuanshi_dark", 5}, {0, "star_dark", 1}}) {
    screen.data["star"] = c.star == 0 ? 1 : c.star;
    screen.reFreshHeroStars(c.star);
    int lit = 0;
    // Slots are numbered from 1 to kStars inclusive, unlike the zero-based lists elsewhere in
    // these tests.
    for (int n = 1; n <= HeroInfoLayer::kStars; ++n) {
      if (screen.starSlot(n)->getChildByName("starSpr")) ++lit;
    }
    EXPECT_EQ(lit, c.lit) << c.star;
    EXPECT_EQ(screen.starSlot(1)->getChildByName("starSpr") != nullptr, c.lit > 0);
  }
}

TEST_F(HeroScreenTest, FunctionButtonsOpenByStarAndFunctionAndSwapArtOnlyOnAChange) {
  auto& screen = openDetails();
  EXPECT_EQ(screen.functionButtonUnlock(1), "close") << "one star";
  tap(*screen.functionButton(1));
  EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_WORDS104));
  // The wait keeps the toasts apart, so that the next toastText() reads the answer to the second
  // tap and not what is left of the first.
  stepSeconds(3);
  tap(*screen.functionButton(2));
  EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_WORDS11)) << "the bond is never open";
  stepSeconds(3);
  // The player's level 40 lies between the two limits: 45 keeps button 3 closed while 35 opens
  // button 4. An open button reports a name for its state, a shut one reports "close".
  EXPECT_EQ(screen.functionButtonUnlock(3), "close") << "meridians from player level 45";
  EXPECT_EQ(screen.functionButtonUnlock(4), "Shenqi") << "war spirit from level 35, none bound";

  // The image node's address is the evidence here. Five stars open button 1 in the refresh, while
  // button 4 stays in the same state and must keep the very same node; art rebuilt on each refresh
  // would give another address.
  auto* image = screen.functionButton(4)->getStateNormal();
  saveHero(vxtest::kPanda, {{"level", 12}, {"starLevel", 5}});
  screen.refreshInfoLayer();
  EXPECT_EQ(screen.functionButtonUnlock(1), "Neigong");
  EXPECT_EQ(screen.functionButton(4)->getStateNormal(), image) << "unchanged state keeps its art";
}

TEST_F(HeroScreenTest, TheLockHoldsTabsArrowsAndPanelButNotTheOtherButtons) {
  auto& screen = openDetails();
  screen.setButtonClickableState(false);
  // The panel is held across the whole lock. The tap on the locked tab builds no new panel, so
  // this pointer still names the current one when unlocking takes the blocker child off again.
  auto* panel = screen.currentFunctionLayer();
  EXPECT_NE(panel->getChildByName(HeroFunctionPanel::kBlockerName), nullptr);
  EXPECT_FALSE(screen.leftArrow()->isClickable());
  tap(*screen.tabButton("skill"));
  stepFrames(2);
  EXPECT_EQ(screen.state(), "property_layer") << "a locked tab does nothing";
  tap(*screen.functionButton(2));
  EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_WORDS11)) << "function buttons stay usable";

  screen.setButtonClickableState(true);
  EXPECT_EQ(panel->getChildByName(HeroFunctionPanel::kBlockerName), nullptr);
  tap(*screen.tabButton("skill"));
  stepFrames(2);
  EXPECT_EQ(screen.state(), "skill_layer");
}

// A slot offers the bag's best pieces first: wearable before not, then quality (a piece's own,
// else its item's rank) and power, both descending, then the stored order; the store is asked
// only for each item's best few.
TEST_F(HeroScreenTest, ASlotOffersTheBestPiecesOfAllItsItemsFirst) {
  // A null quality leaves the field out of the stored piece, which makes the order fall back on
  // the item's rank. A failing ASSERT_TRUE leaves just this lambda and not the test, and it
  // compiles here because the lambda returns nothing.
  auto piece = [](int dbId, int itemId, Value quality, int power) {
    Value e{{"dbId", dbId}, {"itemId", itemId}, {"count", 1}, {"power", power}};
    if (!quality.is_null()) e["quality"] = quality;
    ASSERT_TRUE(DBTableItem::insertData(vxtest::kHeroUser, e));
  };
  // Bronze blades (rank 1, any level), iron blades (rank 2, level 10), one piece above level 12.
  for (auto [dbId, quality, power] : std::initializer_list<std::tuple<int, Value, int>>{
           {8001, Value(), 10}, {8002, Value(), 20}, {8003, Value(), 30}, {8004, 3, 5},
           {8005, 2, 100}, {8006, 2, 100}, {8007, 1, 999}}) {
    piece(dbId, vxtest::kBronzeBlade, quality, power);
  }
  for (auto [dbId, quality, power] : std::initializer_list<std::tuple<int, Value, int>>{
           {8101, Value(), 50}, {8102, 3, 50}, {8103, 3, 60}, {8104, Value(), 1},
           {8105, Value(), 2}, {8106, Value(), 3}, {8107, Value(), 4}}) {
    piece(dbId, 110021, quality, power);
  }
  piece(8201, 110041, 6, 999);
  // The pieces have to be in the store before the screen opens, because the test reads the slot's
  // offers without a refresh in between.
  auto& screen = openDetails();
  const Value& offered = screen.slotState(1).ItemInfo;
  std::vector<int> first;
  // The offered list may be longer than the chooser's rows, so the loop stops at whichever ends
  // first and the order is compared for those rows.
  for (std::size_t i = 0; i < offered.size() && i < heroInfo::kChooserRows; ++i) {
    first.push_back(offered[i]["dbid"].get<int>());
  }
  // Quality 3 comes first, by power: 8103 (60), 8102 (50), 8004 (5). Then rank 2: 8005 and 8006
  // tie at 100 and keep their stored order, and 8101 follows with its item's rank 2 and power 50.
  // Piece 8007 has power 999 but quality 1, so it does not reach these rows: power decides only
  // between equal qualities.
  EXPECT_EQ(first, (std::vector<int>{8103, 8102, 8004, 8005, 8006, 8101}));
  // With quality 6 and power 999 this piece would lead the list, were wearability not compared
  // before both.
  EXPECT_EQ(offered.back()["dbid"], 8201) << "a piece above the hero's level comes last";
  EXPECT_EQ(screen.slotState(1).type, "can_equip");
}

TEST_F(HeroScreenTest, RefreshModesReReadTheStoreAndKeepTheWornListWhenAsked) {
  auto& screen = openDetails();
  wear(vxtest::kPanda, vxtest::kBronzeBlade, 7002, 1);
  // Both modes leave equipedItemData as it was, empty from the opening, although the blade is now
  // worn in the store. The hero's own record is still read again, so for a moment its equipments
  // list one piece that the worn list lacks; the plain refresh below brings the two together.
  screen.refreshInfoLayer(Value(), "noEquip");
  EXPECT_EQ(screen.equipedItemData.size(), 0u);
  EXPECT_EQ(screen.data["equipments"].size(), 1u) << "the hero's record is rebuilt";
  screen.refreshInfoLayer(Value(), "noEquipInfo");
  EXPECT_EQ(screen.equipedItemData.size(), 0u);
  screen.refreshInfoLayer();
  ASSERT_EQ(screen.equipedItemData.size(), 1u);
  EXPECT_EQ(screen.equipedItemData[0]["name"], "青铜刀");
  // The chips of a hero are an item whose id is 1000 plus the hero's id.
  EXPECT_EQ(screen.ownedCount(1000 + vxtest::kPanda), 40);
  // The keys of items_data are the dbids written as strings, so a lookup by number or by item id
  // would miss.
  EXPECT_TRUE(screen.items_data.contains("7002")) << "the equipment stacks by dbid";
  EXPECT_FALSE(screen.items_data.contains("7001")) << "chips are counted, not read";
}

TEST_F(HeroScreenTest, ListenersRebuildDataOnlyAndCleanupLeavesOthersListeners) {
  auto& screen = openDetails();
  saveHero(vxtest::kPanda, {{"level", 20}, {"curexp", 0}, {"maxexp", 400}});
  // The event carries the hero's id and rebuilds the record alone. Until a refresh runs, data and
  // labels may differ: level 20 in the record, 12 on the screen.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_HERODATABYID, Value{{"heroid", vxtest::kPanda}});
  EXPECT_EQ(engine::json::getInt(screen.data, "level"), 20);
  EXPECT_EQ(text(screen.levelLabel()), "12") << "the view waits for the next refresh";
  // An id that is not in the list neither adds an entry nor removes one.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_HERODATABYID, Value{{"heroid", 99}});
  EXPECT_EQ(screen.herosData->size(), 2u);

  // A returning chapter map or recruitment result: data and view refreshed.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK);
  EXPECT_EQ(text(screen.levelLabel()), "20");

  int heard = 0;
  // The variable's value does not matter; its address serves as the owner that tells this listener
  // apart from the screen's listener on the same event.
  int other = 0;
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_COSTMONEY_STATE,
                        .callback = [&](engine::EventCustom&) { ++heard; },
                        .owner = &other});
  LayerManager::popModule();
  // The fixture holds the screen as well, so its handle is dropped after the pop and some frames
  // pass before the event is sent. Sent earlier, the event could still meet a living screen and
  // prove nothing about the cleanup.
  details.reset();
  stepFrames(2);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_COSTMONEY_STATE);
  EXPECT_EQ(heard, 1) << "the screen removed only its own listener";
  // The callback refers to a local variable of this test, so it must be removed before the test
  // returns; a later dispatch would otherwise write to a dead variable.
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_COSTMONEY_STATE, &other);
}

TEST_F(HeroScreenTest, TheHudHeroButtonListsHeroesAndATapOpensTheirDetails) {
  tap(*findByName("menu_hero"));
  stepSeconds(1.5);  // the touch shield of the push has gone
  auto* list = dynamic_cast<HeroLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->heroes().size(), 2u);
  EXPECT_EQ(engine::json::getInt(list->heroes()[1], "heroid"), vxtest::kRhino);
  // Portraits count from 1 and heroes() from 0, so portrait 2 belongs to heroes()[1], the rhino.
  auto* portrait = list->portraitAt(2);
  ASSERT_NE(portrait, nullptr);
  tap(*portrait);
  stepFrames(3);
  auto* screen = dynamic_cast<HeroInfoLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(engine::json::getInt(screen->data, "heroid"), vxtest::kRhino);
  EXPECT_EQ(text(screen->levelLabel()), "10");

  tap(*screen->backButton());
  stepSeconds(0.2);  // a screen closed by a tap holds the next taps a moment
  // The list stayed alive beneath the details: closing them shows the same object again, not a
  // newly built list.
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), list) << "back to the list";
  tap(*findByName("topBarBackBtn"));
  stepFrames(2);
  EXPECT_EQ(LayerManager::moduleCount(), 1u) << "back to the city";
}

// The tutorial's groups of the hero screens lead from the city's hero button to the list,
// whose step points at the first portrait; its tap opens that hero's details, where the group
// goes on with the details' own step.
TEST_F(HeroScreenTest, TheHeroListsStepLeadsFromTheCityIntoTheFirstHerosDetails) {
  auto& guide = GuideMarg::getInstance();
  struct Case {
    int group;
    bool story;                 // the details' step is a story
    const char* detailsTarget;  // else the name of its target
  } cases[] = {{2, false, "equipBtn"}, {5, false, "skill"}, {13, true, nullptr}};
  // The steps run the same way in each group: 2 on the city, 3 on the list, 4 on the details. The
  // cases differ in what step 4 shows.
  for (const auto& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    GuideMarg::reset();
    guide.useSteps(GuideTriggerMap::fromGameData());
    LayerManager::pushModule(nullptr, true);
    stepFrames(1);
    // The push with a null layer is followed by reading the base layer again, because the button
    // compared below must belong to the city now in place and not to one kept from the previous
    // round.
    city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
    ASSERT_NE(city, nullptr);
    // The group is set to its step 2 before the city is asked for its guide, so the city shows the
    // step that points at the hero button.
    guide.skipGuideOnGI(c.group, 2, false);
    city->addGuide();
    auto* step = guide.getCurrentGuideLayer().first;
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->getCurrentElement(), city->getMenuLayer()->getButton("menu_hero"));
    tap(*step->getCurrentElement());
    stepSeconds(1.5);
    auto* list = dynamic_cast<HeroLayer*>(LayerManager::topModuleLayouts().back());
    ASSERT_NE(list, nullptr);
    step = guide.getCurrentGuideLayer().first;
    ASSERT_NE(step, nullptr) << "the list shows the hand";
    EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{c.group, 3}));
    EXPECT_EQ(step->getCurrentElement(), list->portraitAt(1));
    EXPECT_EQ(step->getParent(), list);
    tap(*list->portraitAt(1));
    stepSeconds(0.5);
    auto* details = dynamic_cast<HeroInfoLayer*>(LayerManager::topModuleLayouts().back());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(engine::json::getInt(details->data, "heroid"), vxtest::kPanda);
    EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{c.group, 4}));
    // The pair holds the overlay that points at a target first and the story second; a step is
    // checked through the one that fits its kind.
    auto [overlay, story] = guide.getCurrentGuideLayer();
    if (c.story) {
      EXPECT_NE(story, nullptr);
    } else {
      ASSERT_NE(overlay, nullptr);
      ASSERT_NE(overlay->getCurrentElement(), nullptr);
      const std::string want = c.detailsTarget;
      // The table can hold just a name for the target, since the details screen and its nodes do
      // not exist until the portrait has been tapped.
      engine::Node* target =
          want == "skill" ? details->tabButton("skill") : details->oneKeyEquipButton();
      EXPECT_EQ(overlay->getCurrentElement(), target);
    }
  }
}

// A step whose row returns to the city (the details' back button at the end of the equipment
// steps) closes the list under the details too, so the city's next step can show.
TEST_F(HeroScreenTest, TheDetailsBackStepReturnsToTheCity) {
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap::fromGameData());
  MainCitylayer::linkTutorialHome();
  LayerManager::pushModule(HeroLayer::create());
  stepSeconds(0.2);
  auto& screen = openDetails();
  // The three modules are the city, the hero list and the details. An ordinary back tap would
  // leave two; the tutorial's step has to bring the count down to one.
  ASSERT_EQ(LayerManager::moduleCount(), 3u);
  guide.skipGuideOnGI(2, 7, false);
  guide.doNextGuide();
  ASSERT_NE(guide.getCurrentGuideLayer().first, nullptr);
  ASSERT_EQ(guide.getCurrentGuideLayer().first->getCurrentElement(), screen.backButton());
  tap(*screen.backButton());
  stepSeconds(0.5);
  EXPECT_EQ(LayerManager::moduleCount(), 1u) << "back in the city";
  auto* next = guide.getCurrentGuideLayer().first;
  ASSERT_NE(next, nullptr) << "the city's step 2:8";
  EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{2, 8}));
  EXPECT_EQ(next->getCurrentElement(), city->getMenuLayer()->getButton("menu_experice"));
  // The link to the city is kept in the shared GuideMarg instance, which outlives this test, so it
  // is taken out again at the end.
  guide.links().gotoMaincity = nullptr;
}

TEST_F(HeroScreenTest, AnOpenersListKeepsItsOrderAndSeesTheRebuiltEntries) {
  // The rhino at level 10 stands before the panda at level 12, the reverse of the order the screen
  // gives a list it builds itself, so any sorting would show at once.
  auto list = std::make_shared<Value>(Value::array(
      {Value{{"heroid", vxtest::kRhino}, {"level", 10}, {"equipments", Value::array()}},
       Value{{"heroid", vxtest::kPanda}, {"level", 12}, {"equipments", Value::array()}}}));
  auto& screen = openDetails({.herosData = list});
  EXPECT_EQ(screen.herosData, list) << "the very list";
  EXPECT_EQ(engine::json::getInt(screen.data, "heroid"), vxtest::kRhino) << "not re-sorted";
  screen.refreshInfoLayer();
  // The opener's entry had no power field at all. The 900 comes from the store and is visible
  // through the opener's own pointer because the screen works on the shared list, not on a copy.
  EXPECT_EQ((*list)[0]["power"], 900) << "the opener sees the rebuilt record";
  EXPECT_EQ(text(screen.typeLabel()), "力量");
}

TEST_F(HeroScreenTest, MissingRowsAndValuesTakeTheirFallbacks) {
  auto& screen = openDetails();
  gameUser().setLevel(999);  // no PlayerInfoList row
  // A null level gives an empty text, and a player level without a row gives the limit 0, which
  // together read " / 0".
  screen.reFreshHeroLevel(Value());
  EXPECT_EQ(text(screen.levelLabel()) + text(screen.levelLimitLabel()), " / 0");

  // A power of -1 stands for a missing value: it is replaced by the stored 1500. The 2000 passed
  // next goes to the label and leaves the record at 1500.
  screen.reFreshFightLabel(-1);
  EXPECT_EQ(screen.data["power"], 1500) << "a missing power is read from the store";
  screen.reFreshFightLabel(2000);
  EXPECT_EQ(screen.data["power"], 1500) << "a given power is only shown";

  // With a maximum of 0 there is no ratio to compute; the bar has to stand at 0 percent and not at
  // the result of a division by zero.
  screen.reFreshExpvalue(0, 0);
  EXPECT_EQ(text(screen.expLabel()), "0/0");
  EXPECT_FLOAT_EQ(screen.expProgress()->getPercentage(), 0);

  // An empty name is replaced by the name of the hero on display.
  screen.reFreshHeroName("", 3);
  EXPECT_EQ(text(screen.namePlate()->getChildByName("heroname_label")), "墨竹熊猫");
}

TEST_F(HeroScreenTest, EachEntryRegistersTheScreensTutorialSteps) {
  auto& screen = openDetails();
  auto& guide = GuideMarg::getInstance();
  struct Case {
    int group, index;
    engine::Node* target;
  };
  // The advance tab is registered for 7:4 even though it is hidden at this stage. Step 13:4 has no
  // target because it is a story.
  for (const Case& c : std::vector<Case>{{2, 4, screen.oneKeyEquipButton()},
                                         {2, 5, screen.oneKeyStrengthButton()},
                                         {2, 7, screen.backButton()},
                                         {5, 6, screen.backButton()},
                                         {5, 4, screen.tabButton("skill")},
                                         {7, 4, screen.tabButton("advance")},
                                         {13, 4, nullptr},
                                         {13, 5, screen.tabButton("starup")}}) {
    const GuideStep* step = guide.registration(c.group, c.index);
    ASSERT_NE(step, nullptr) << c.group << ":" << c.index;
    EXPECT_EQ(step->parent.lock().get(), &screen);
    // The registration holds its nodes weakly, and an expired or unset pointer locks to null. For
    // the story step null is the expected value; for the others a match also proves that the node
    // is still alive.
    EXPECT_EQ(step->target.lock().get(), c.target) << c.group << ":" << c.index;
  }
}

TEST_F(HeroScreenTest, CleanupClearsThePresenceFlagAndCallsTheCloseCallback) {
  int closed = 0;
  openDetails({._closeCallback = [&] { ++closed; }});
  EXPECT_TRUE(SCENEEXIST.HEROINFOLAYER);
  tap(*details->backButton());
  // The second tap arrives before any frame has passed and must have no effect: the callback runs
  // once, and the city below is not popped as well.
  tap(*details->backButton());
  stepFrames(3);
  // The fixture's own hold on the screen is released so that its cleanup can run; the presence
  // flag is read after that.
  details.reset();
  stepFrames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(SCENEEXIST.HEROINFOLAYER);
  EXPECT_EQ(LayerManager::moduleCount(), 1u) << "one tap left the module";
}

// The reset preview's pop-up is not built yet: below level 5 the level toast, from level 5 the
// not-open toast; neither sends the preview request.
TEST_F(HeroScreenTest, TheResetPreviewAsksForItsPopUpBeforeItSends) {
  auto& screen = openDetails();
  screen.resetBtnCallback();
  settle();
  EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_WORDS11));
  stepSeconds(3);
  // The hero drops from level 12 to 4, across the limit of 5, and the refresh makes the screen
  // read the stored level before the button is tried again.
  saveHero(vxtest::kPanda, {{"level", 4}});
  screen.refreshInfoLayer();
  screen.resetBtnCallback();
  settle();
  EXPECT_EQ(toastText(), std::string(LANGUAGE_KEY_HERO_TEXT.openResetBtnLimitToastJq));
  // The count covers both attempts, the one stopped by the missing pop-up and the one stopped by
  // the level.
  EXPECT_EQ(server.requestCount("/game/heroResetBackInfo"), 0u);
}

// The skill tab lists every skill of the hero's row, its third active skill too, each with the
// level the hero's skill record holds; a hero without a record shows the names alone.
TEST_F(HeroScreenTest, TheSkillTabListsEverySkillWithItsLevel) {
  constexpr int kHero = 37;
  saveHero(kHero, {{"level", 20}});
  const std::vector<std::string> names = {"幻色本能", "普通攻击", "幻色千钧",
                                          "幻色回春", "幻色冲撞", "幻色连击"};
  // This check has to come before the skill record is saved, because the same call adds the levels
  // once a record exists.
  EXPECT_EQ(HeroSummaryPanel::linesOf(HeroSummaryPanel::Kind::Skill, Value{{"heroid", kHero}}),
            names);
  ASSERT_TRUE(DBTableHeroSkill::saveData(vxtest::kHeroUser, kHero,
                                         Value{{"talentlv", 1},
                                               {"skillidlv", 5},
                                               {"skillid0lv", 4},
                                               {"skillid1lv", 3},
                                               {"skillid2lv", 0},
                                               {"skillid3lv", 2}}));
  const std::string ji(LANGUAGE_UNKNOWN.ji);
  // The record's fields match the lines in order: talentlv is the first line, skillidlv the
  // second, skillid0lv to skillid3lv the rest. A level of 0 is not printed as a number; that line
  // shows the unlock text instead, as the fifth one does.
  const std::vector<std::string> withLevels = {
      names[0] + " 1" + ji, names[1] + " 5" + ji, names[2] + " 4" + ji,
      names[3] + " 3" + ji, names[4] + " " + std::string(LANGUAGE_KEY_UNLOCK),
      names[5] + " 2" + ji};
  EXPECT_EQ(HeroSummaryPanel::linesOf(HeroSummaryPanel::Kind::Skill, Value{{"heroid", kHero}}),
            withLevels);
}

// The advance tab shows what the next advance gives and asks: the advance level, each
// attribute's bonus now and after it, and the hero level, the material and the jade that step
// asks beside what the hero and the player have; at the last advance, the bonus and that it is
// the last.
TEST_F(HeroScreenTest, TheAdvanceTabShowsWhatTheNextAdvanceGivesAndAsks) {
  items(2251, 50, 7301);
  gameUser().setFeicui(1000);
  // The hero is passed as a value with its own advance and level, so each call can ask about
  // another advance without saving a hero first.
  auto lines = [](int advance) {
    return HeroSummaryPanel::linesOf(
        HeroSummaryPanel::Kind::Advance,
        Value{{"heroid", 37}, {"name", "隐匿变色龙"}, {"advance", advance}, {"level", 20}});
  };
  // The bonus lines read "now → after", and the cost lines read "have/asked": level 20 of 22, 50
  // stones of 200, 1000 jade of 60000. A shortfall is shown as it is and hides no line.
  EXPECT_EQ(lines(1), (std::vector<std::string>{
                          "隐匿变色龙", "进阶等级: 1", "生命加成: 0 → 6000", "外功加成: 0 → 390",
                          "外防加成: 0 → 81", "内伤加成: 0 → 141", "内防加成: 0 → 61", "进阶消耗",
                          "等级: 20/22", "突破石: 50/200", "勾玉: 1000/60000"}));
  // At the last advance there is no later value, so the arrows and the cost lines drop out and a
  // closing line takes their place. The name gains "+1" here, while advance 1 shows it plain.
  EXPECT_EQ(lines(16), (std::vector<std::string>{
                           "隐匿变色龙+1", "进阶等级: 16", "生命加成: 105600", "外功加成: 6862",
                           "外防加成: 1433", "内伤加成: 2482", "内防加成: 1070", "已达最高等级"}));
}

}  // namespace
