// The star-up panel on the fixture store: its three states, the cost colours and tests of the
// taps, the request and the application of scripted replies (store, player, screen, result
// pop-up, power banner, evolved figure).
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableViewCell.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/db/DBTableItem.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/herolayer/HeroStarUpNode.h"
#include "src/layer/herolayer/HeroStarupResultPopLayer.h"
#include "src/layer/pub/SourceLackPop.h"
#include "devserver/HeroReplies.h"
#include "tests/game/layer/herolayer/HeroScreenFixture.h"
#include "tests/support/ScreenShot.h"

namespace {

using Value = engine::json::Value;
namespace json = engine::json;
using State = HeroStarUpNode::State;

// The key must name a colour the panel knows, since the lookup's result is dereferenced at once.
// The colour is cut down to r, g and b to compare with a label's getColor().
engine::Color3B rgb(std::string_view key) {
  auto c = *HeroStarUpNode::getStarUpTextColor(key);
  return {c.r, c.g, c.b};
}

class HeroStarUpTest : public vxtest::HeroScreenTest {
 protected:
  // Opens the details screen on the star-up tab and hands out its panel. openDetails steps 0.3 s,
  // past the carousel refresh at 0.16 s that builds the panel again, so the reference is to the
  // panel that stays. It must not be used after the module is popped.
  HeroStarUpNode& openStarUp() {
    openDetails({._type = "starup"});
    auto* panel = dynamic_cast<HeroStarUpNode*>(details->currentFunctionLayer());
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Asks the screen afresh each time, so a test can see whether a reply kept the panel or replaced
  // it. Null when the current tab is not the star-up one.
  HeroStarUpNode* panel() { return dynamic_cast<HeroStarUpNode*>(details->currentFunctionLayer()); }

  // Hero 1's star-up reply: two stars, power 1800, its 40 chips used up.
  static std::string starUpReply(const std::string& items) {
    // `items` is pasted in as it is and must be a complete JSON array. The feicui value is the
    // jade left after the star-up, not the price: 0 here takes the player from 20000 to 0.
    return R"({"result":0,"feicui":0,"petId":1,"petProperty":["415,2","407,1800"],"items":)" +
           items + "}";
  }
  // The record read back holds the star under `star`, while saveHero writes it as `starLevel`.
  Value storedHero(int id) {
    return DBTableHero::getData(vxtest::kHeroUser, Value{{"heroid", id}});
  }
  // An empty value means that the stack is gone from the store.
  Value stack(int dbId) {
    return DBTableItem::getData(vxtest::kHeroUser, Value{{"dbid", dbId}});
  }
};

TEST_F(HeroStarUpTest, ShowsTheGrowthPreviewAndTheCostOfTheNextStar) {
  auto& p = openStarUp();
  EXPECT_EQ(p.state(), State::StarUp);
  EXPECT_EQ(p.costTitle()->getString(), std::string(LANGUAGE_KEY_HERO_TEXT.starupCostTextJq));
  // The fixture owns exactly the price, 40 chips and 20000 jade. This is the edge where enough
  // begins, so neither label may turn red.
  EXPECT_DOUBLE_EQ(p.chipNumber(), 40);
  EXPECT_DOUBLE_EQ(p.startUpList(), 40) << "starcount2";
  EXPECT_EQ(p.ownedLabel()->getString(), "40");
  EXPECT_EQ(p.ownedLabel()->getColor(), rgb("shenhese")) << "equal counts are enough";
  EXPECT_EQ(p.needLabel()->getString(), " / 40");
  EXPECT_EQ(p.jadeLabel()->getString(), "20000") << "shown in full";
  EXPECT_EQ(p.jadeLabel()->getColor(), rgb("baise")) << "equal jade is enough";
  EXPECT_EQ(p.itemNameLabel()->getString(), "灵石.墨竹熊猫");
  EXPECT_NE(p.starUpButton()->getChildByName(HeroStarUpNode::kGlowName), nullptr)
      << "the hero can star up";
  // Each label stands beside its own attribute's growth at stars 1 and 2 (hero 1's rows).
  const struct {
    const char* label;
    const char* now;
    const char* next;
  } rows[] = {{"生命", "66", "99"},
              {"外功", "5.5", "7.7"},
              {"内功", "3.6", "5.1"},
              {"外防", "2.5", "3.5"},
              {"内防", "2", "2.7"}};
  for (int row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    const auto& want = rows[row - 1];
    const std::string n = std::to_string(row);
    // text() turns a missing node into "<no label>", so a lost row fails with a readable
    // difference and does not crash.
    EXPECT_EQ(text(p.propertyArea()->getChildByName("rowLabel" + n)), want.label);
    EXPECT_EQ(text(p.propertyArea()->getChildByName("rowNow" + n)), want.now);
    EXPECT_EQ(text(p.propertyArea()->getChildByName("rowNext" + n)), want.next);
  }
  // Stars end at 6; asking for the growth at star 7 gives 0.
  EXPECT_EQ(p.getAddNumber("hp", 7), 0);
  ASSERT_TRUE(vxtest::saveScreenShot(scene(), "hero_starup"));
}

TEST_F(HeroStarUpTest, TapsTestJadeBeforeChipsAndSendNothingShort) {
  struct Case {
    const char* name;
    double jade;
    int chips;
    bool lackPop;
    bool chipToast;
  };
  // The first case is short of both, 19999 of 20000 jade and 39 of 40 chips, and must open only
  // the jade pop-up: this fixes the order of the two tests. The second leaves the chips as the
  // single shortage.
  for (const Case& c : {Case{"one jade short, chips short too", 19999, 39, true, false},
                        Case{"jade enough, one chip short", 20000, 39, false, true}}) {
    // Jade and chips are set before the panel opens, because the colours are checked as first
    // drawn. Inserting dbId 7001 again replaces the fixture's count of 40 and does not add to it.
    gameUser().setFeicui(c.jade);
    items(1000 + vxtest::kPanda, c.chips, 7001);
    auto& p = openStarUp();
    EXPECT_EQ(p.ownedLabel()->getColor(), rgb(c.chips < 40 ? "hongse" : "shenhese")) << c.name;
    EXPECT_EQ(p.jadeLabel()->getColor(), rgb(c.jade < 20000 ? "hongse" : "baise")) << c.name;
    tap(*p.starUpButton());
    stepFrames(2);
    EXPECT_EQ(details->getChildByName(SourceLackPop::kName) != nullptr, c.lackPop) << c.name;
    if (c.chipToast) {
      EXPECT_EQ(toastText(), LANGUAGE_TIPS_isNoEnoughHeroChipTextJq("灵石.墨竹熊猫")) << c.name;
    }
    EXPECT_EQ(p.starUpButton()->getChildByName(HeroStarUpNode::kGlowName), nullptr)
        << "a tap takes the glow off";
    EXPECT_EQ(server.requestCount(vxtest::hero::kStarUpPath), 0u) << c.name;
    // The next case needs a new panel built from its own numbers, and time for the toast to go.
    LayerManager::popModule();
    stepSeconds(3);
  }
}

TEST_F(HeroStarUpTest, AStarUpReplyUpdatesTheStoreThePlayerAndTheScreen) {
  // The middle entry has neither dbId nor count. It must be passed over without losing the one
  // after it, which takes stack 7002 from 1 to 3.
  server.answer(vxtest::hero::kStarUpPath,
                {.body = starUpReply(R"([{"dbId":7001,"itemId":1001,"count":0},)"
                                     R"({"itemId":5},)"
                                     R"({"dbId":7002,"itemId":110011,"count":3}])")});
  auto& p = openStarUp();
  tap(*p.starUpButton());
  // Looked at straight after the tap, before the wait for the reply.
  EXPECT_TRUE(!details->heroTableView()->isTouchEnabled()) << "locked while the request runs";
  // The pop-up is the sign that the reply has been applied, so the checks below wait for it.
  ASSERT_TRUE(stepUntil([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  EXPECT_EQ(sentParam(vxtest::hero::kStarUpPath, "petId"), "1");

  EXPECT_EQ(json::getInt(storedHero(vxtest::kPanda), "star"), 2);
  EXPECT_EQ(json::getInt(storedHero(vxtest::kPanda), "power"), 1800);
  EXPECT_EQ(gameUser().getFeicui(), 0);
  EXPECT_TRUE(stack(7001).empty()) << "count 0 deletes the chips";
  EXPECT_EQ(json::getInt(stack(7002), "count"), 3) << "every changed stack is applied";
  // The screen keeps its own copy of the hero, which has to follow the store or the stars and
  // costs drawn from it would be out of date.
  EXPECT_EQ(json::getInt(details->data, "star"), 2);
  EXPECT_NE(details->starSlot(2)->getChildByName("starSpr"), nullptr);
  EXPECT_NE(findByName("fightBgSprite"), nullptr) << "the power banner";
  // The pop-up shows the hero as it is after the reply, so its result already has star 2.
  auto* pop = dynamic_cast<HeroStarupResultPopLayer*>(
      details->getChildByName(HeroStarupResultPopLayer::kName));
  EXPECT_EQ(json::getInt(pop->result(), "star"), 2);
  // The growth of stars 1 and 2, each beside its own attribute's label.
  const std::pair<const char*, const char*> labelled[] = {
      {"生命", "99"}, {"外功", "7.7"}, {"内功", "5.1"}, {"外防", "3.5"}, {"内防", "2.7"}};
  for (int row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(text(findByName("resultName" + std::to_string(row))), labelled[row - 1].first);
    EXPECT_EQ(text(findByName("resultNew" + std::to_string(row))), labelled[row - 1].second);
  }
  EXPECT_TRUE(details->heroTableView()->isTouchEnabled()) << "unlocked";
  // The panel is redrawn in place, so `p` is still valid and now answers for the step from star 2
  // to star 3: 60 chips needed and 0 owned.
  ASSERT_EQ(panel(), &p) << "the same panel, redrawn";
  EXPECT_EQ(p.state(), State::StarUp);
  EXPECT_DOUBLE_EQ(p.startUpList(), 60) << "starcount3 now";
  EXPECT_EQ(p.ownedLabel()->getString(), "0");
  stepSeconds(0.4);  // the pop-up has grown, the banner has shrunk to its size
  EXPECT_EQ(text(details->powerPlate()->getChildByName("fight_label")), "1800");
  ASSERT_TRUE(vxtest::saveScreenShot(scene(), "hero_starup_result"));
}

// A star-up reply with a list longer than any it can mean is refused before anything of it is
// applied: the toast only, no result pop-up, the chips and jade kept, the hero's stars as they were.
TEST_F(HeroStarUpTest, AReplyWithAListPastItsBoundAppliesNothing) {
  // The list is one entry longer than allowed and its first entry is a real star 2. If entries
  // were applied before the length was checked, the hero's star would show it.
  Value properties = propertiesPastTheBound("407,1800");
  properties[0] = "415,2";
  struct Case {
    const char* key;
    // The stacks list works the same way: its first entry would use up stack 7001.
    Value list;
  } cases[] = {{"petProperty", properties}, {"items", stacksPastTheBound(7001, 1001)}};
  auto& p = openStarUp();
  const double jade = gameUser().getFeicui();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Every round starts from a valid reply and lengthens one list, so the other list cannot be
    // the cause of the refusal.
    Value reply = Value::parse(starUpReply(R"([{"dbId":7001,"itemId":1001,"count":0}])"));
    reply[c.key] = c.list;
    server.answer(vxtest::hero::kStarUpPath, {.body = reply.dump()});
    tap(*p.starUpButton());
    settle();
    stepSeconds(1);
    EXPECT_EQ(toastText(), LANGUAGE_TIPS_REPLY_TOO_LONG);
    EXPECT_EQ(details->getChildByName(HeroStarupResultPopLayer::kName), nullptr);
    EXPECT_EQ(json::getInt(storedHero(vxtest::kPanda), "star"), 1);
    EXPECT_EQ(json::getInt(stack(7001), "count"), 40);
    EXPECT_EQ(gameUser().getFeicui(), jade);
    EXPECT_EQ(json::getInt(details->data, "star"), 1);
    EXPECT_TRUE(details->heroTableView()->isTouchEnabled()) << "unlocked";
    stepSeconds(3);
  }
  // Both requests went out, so the length is judged on the reply.
  EXPECT_EQ(server.requestCount(vxtest::hero::kStarUpPath), 2u);
}

// A star-up or evolution that teaches the hero a skill sends its levels beside `petId`.
TEST_F(HeroStarUpTest, AStarUpReplysSkillLevelsReplaceTheHerosSkillRecord) {
  // The stored level 9 is above the 2 that the reply brings. Ending at 2 shows that the reply
  // wins, not the higher level.
  DBTableHeroSkill::saveData(vxtest::kHeroUser, vxtest::kPanda, Value{{"skillid1lv", 9}});
  std::string reply = starUpReply(R"([{"dbId":7001,"itemId":1001,"count":0}])");
  // The last character is the closing brace; inserting before it keeps the new key inside the
  // object.
  reply.insert(reply.size() - 1, R"(,"skillLevels":"2#2#2#2#2#0")");
  server.answer(vxtest::hero::kStarUpPath, {.body = reply});
  tap(*openStarUp().starUpButton());
  ASSERT_TRUE(stepUntil([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  const Value skills =
      DBTableHeroSkill::getData(vxtest::kHeroUser, Value{{"heroid", vxtest::kPanda}});
  // The text is split at each #. Its six parts fill six fields: the last part, 0, lands in
  // skillid3lv and the other five hold 2.
  EXPECT_EQ(skills, (Value{{"talentlv", 2},
                           {"skillidlv", 2},
                           {"skillid0lv", 2},
                           {"skillid1lv", 2},
                           {"skillid2lv", 2},
                           {"skillid3lv", 0}}));
}

TEST_F(HeroStarUpTest, ABadFirstEntryIsSkippedAndTheRestStillRuns) {
  // The first entry has no dbId and so names no stack. The second sets stack 7001 from 40 to 12,
  // which also shows that count is the new total and not the number taken.
  server.answer(vxtest::hero::kStarUpPath,
                {.body = starUpReply(R"([{"itemId":1001,"count":0},)"
                                     R"({"dbId":7001,"itemId":1001,"count":12}])")});
  auto& p = openStarUp();
  tap(*p.starUpButton());
  ASSERT_TRUE(stepUntil([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  EXPECT_EQ(json::getInt(stack(7001), "count"), 12);
  EXPECT_EQ(json::getInt(details->data, "star"), 2) << "the screen refreshed";
}

TEST_F(HeroStarUpTest, ARefusedRequestUnlocksAndChangesNothing) {
  server.answer(vxtest::hero::kStarUpPath, {.body = vxtest::hero::kStarUpRefusedReply});
  auto& p = openStarUp();
  tap(*p.starUpButton());
  settle();
  // The failure path has to release the lock taken at the tap, or the hero table would stay dead
  // to touches.
  EXPECT_TRUE(details->heroTableView()->isTouchEnabled());
  EXPECT_EQ(json::getInt(storedHero(vxtest::kPanda), "star"), 1);
  EXPECT_EQ(json::getInt(stack(7001), "count"), 40);
  EXPECT_EQ(p.starUpButton()->getChildByName(HeroStarUpNode::kGlowName), nullptr)
      << "the glow stays off until the next refresh";
  EXPECT_EQ(details->getChildByName(HeroStarupResultPopLayer::kName), nullptr);
}

TEST_F(HeroStarUpTest, StatesFollowStarAndRankAndTurnInPlace) {
  struct Case {
    const char* name;
    int star, rank;
    State state;
    std::string prompt;
  };
  // Five stars alone do not open the evolution: at rank 4 the panel is Top with one prompt, at
  // rank 6 it is Evolution. Six stars are Top again, with the other prompt, because no star
  // follows.
  const std::vector<Case> cases = {
      {"five stars below rank 6", 5, 4, State::Top,
       std::string(LANGUAGE_KEY_HERO_TEXT.starupTopPromptTextJq1)},
      {"five stars at rank 6", 5, 6, State::Evolution, ""},
      {"six stars", 6, 6, State::Top, std::string(LANGUAGE_KEY_HERO_TEXT.starupTopPromptTextJq)},
  };
  for (const auto& c : cases) {
    // The hero is saved before the panel opens, since the panel takes its state from the stored
    // star and rank.
    saveHero(vxtest::kPanda, {{"level", 30}, {"starLevel", c.star}, {"rank", c.rank}});
    auto& p = openStarUp();
    EXPECT_EQ(p.state(), c.state) << c.name;
    EXPECT_EQ(p.costTitle()->getString(),
              std::string(LANGUAGE_KEY_HERO_TEXT.evolutionCostTextJq)) << c.name;
    if (c.state == State::Top) {
      // Top offers nothing to pay for, so a prompt stands in place of both buttons.
      ASSERT_NE(p.promptLabel(), nullptr) << c.name;
      EXPECT_EQ(p.promptLabel()->getString(), c.prompt) << c.name;
      EXPECT_EQ(p.starUpButton(), nullptr);
      EXPECT_EQ(p.reHandlingButton(), nullptr);
    } else {
      EXPECT_NE(p.reHandlingButton(), nullptr);
      // The evolution shows a fixed title where the star-up shows the name of the hero's chips,
      // and its cost icon has no add button.
      EXPECT_EQ(p.itemNameLabel()->getString(),
                std::string(LANGUAGE_KEY_HERO_TEXT.JinhuaTitleTextJq));
      EXPECT_EQ(p.costIcon()->getChildByName("addButton"), nullptr);
    }
    // The growth column for the next star exists only while there is a next star to reach, so it
    // is tied to Evolution here.
    EXPECT_EQ(p.propertyArea()->getChildByName("rowNext1") != nullptr, c.state == State::Evolution)
        << c.name;
    LayerManager::popModule();
    stepFrames(2);
  }
}

TEST_F(HeroStarUpTest, ReachingFiveStarsAtRankSixTurnsThePanelIntoEvolution) {
  // Rank 6 is already met, so the one star from 4 to 5 is all that the evolution still lacks.
  saveHero(vxtest::kPanda, {{"level", 30}, {"starLevel", 4}, {"rank", 6}});
  // Jade and chips are raised well above the fixture's, because the tap sends nothing unless both
  // cover the price of the fifth star.
  gameUser().setFeicui(2000000);
  items(1000 + vxtest::kPanda, 200, 7001);
  server.answer(vxtest::hero::kStarUpPath,
                {.body = R"({"result":0,"feicui":1000000,"petId":1,"petProperty":["415,5"],)"
                         R"("items":[{"dbId":7001,"itemId":1001,"count":0}]})"});
  auto& p = openStarUp();
  tap(*p.starUpButton());
  ASSERT_TRUE(stepUntil([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  // The same panel object changes state: its star-up button becomes null and the evolution button
  // appears. A button pointer taken before the reply must not be used after it.
  EXPECT_EQ(p.state(), State::Evolution);
  EXPECT_EQ(p.starUpButton(), nullptr);
  EXPECT_NE(p.reHandlingButton(), nullptr);
  EXPECT_EQ(p.itemNameLabel()->getString(), std::string(LANGUAGE_KEY_HERO_TEXT.JinhuaTitleTextJq));
  EXPECT_EQ(findByName("fightBgSprite"), nullptr) << "no power in the reply: no banner";
}

TEST_F(HeroStarUpTest, AnEvolutionRebuildsTheFigureEvolvedAndIdling) {
  saveHero(vxtest::kPanda, {{"level", 30}, {"starLevel", 5}, {"rank", 6}});
  // Two stacks of the same item under different dbIds: 1 + 2 gives the 3 stones expected below,
  // and the reply has to empty both.
  items(9000, 1, 7003);
  items(9000, 2, 7004);
  server.answer(vxtest::hero::kReHandlingPath,
                {.body = R"({"result":0,"feicui":20000,"petId":1,"petProperty":["415,6","407,5000"],)"
                         R"("items":[{"dbId":7003,"itemId":9000,"count":0},{"dbId":7004,"itemId":9000,"count":0}]})"});
  auto& p = openStarUp();
  EXPECT_DOUBLE_EQ(p.evolutionRock(), 3) << "stones of both stacks count";
  tap(*p.reHandlingButton());
  ASSERT_TRUE(stepUntil([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  EXPECT_TRUE(stack(7003).empty());
  EXPECT_TRUE(stack(7004).empty());
  // The figure is looked up after the reply, because the evolution builds a new one and an earlier
  // pointer would be to the old figure.
  auto* figure = details->figureOf(details->ringCell(HeroInfoLayer::kCurrent));
  ASSERT_NE(figure, nullptr);
  EXPECT_NE(figure->getChildByName("ishower"), nullptr) << "the evolved look";
  EXPECT_EQ(figure->getCurrentAnimationName(0), "idle");
  // The slots start over after five stars, so star 6 lights slot 1 and leaves slot 2 dark.
  EXPECT_NE(details->starSlot(1)->getChildByName("starSpr"), nullptr);
  EXPECT_EQ(details->starSlot(2)->getChildByName("starSpr"), nullptr) << "one diamond lit";
  EXPECT_EQ(p.state(), State::Top);
  EXPECT_EQ(p.promptLabel()->getString(), std::string(LANGUAGE_KEY_HERO_TEXT.starupTopPromptTextJq));
  auto* pop = dynamic_cast<HeroStarupResultPopLayer*>(
      details->getChildByName(HeroStarupResultPopLayer::kName));
  EXPECT_EQ(json::getInt(pop->result(), "star"), 6);
}

TEST_F(HeroStarUpTest, TheLoopbackServersStarUpReplyRaisesHero37) {
  // Hero 37 is not in the fixture's store. Its chips follow the same numbering as hero 1's, 1000 +
  // 37 = 1037, and stack 3701 is the one that the scripted reply uses up.
  saveHero(37, {{"level", 30}, {"power", 150}});
  items(1037, 40, 3701);
  server.answer(vxtest::hero::kStarUpPath, {.body = vxtest::hero::kStarUpReply});
  // heroId opens the screen on hero 37; without it the first hero of the list would be shown and
  // asked for.
  openDetails({._type = "starup", .heroId = 37});
  auto* p = panel();
  ASSERT_NE(p, nullptr);
  tap(*p->starUpButton());
  ASSERT_TRUE(stepUntil([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  EXPECT_EQ(json::getInt(storedHero(37), "star"), 2);
  EXPECT_TRUE(stack(3701).empty());
}

TEST_F(HeroStarUpTest, ThePanelsTutorialCoverGoesAfterATenthOfASecond) {
  struct Case {
    int star;
    bool step;
  };
  // A hero at star 6 is Top and has no star-up button, so step 13:6 has nothing to point at. The
  // cover must still come and go.
  for (const Case& c : {Case{1, true}, Case{6, false}}) {
    saveHero(vxtest::kPanda, {{"level", 30}, {"starLevel", c.star}, {"rank", 6}});
    // The screen is pushed by hand because openDetails steps 0.3 s, and by then the cover would
    // already be gone.
    details = HeroInfoLayer::create({._type = "starup"});
    LayerManager::pushModule(details);
    stepFrames(1);
    EXPECT_NE(details->getChildByTag(GuideMarg::ktag_Cover), nullptr) << c.star;
    // 0.05 s is half of the tenth of a second, so the cover must still be there.
    stepSeconds(0.05);
    EXPECT_NE(details->getChildByTag(GuideMarg::ktag_Cover), nullptr) << "still up " << c.star;
    // The carousel's first refresh at 0.16 s builds the panel again, with its own cover.
    stepSeconds(0.4);
    EXPECT_EQ(details->getChildByTag(GuideMarg::ktag_Cover), nullptr) << c.star;
    // A registration can outlive its button. One left by the first case counts as absent once its
    // target has expired, so the target is tested as well as the step.
    const GuideStep* step = GuideMarg::getInstance().registration(13, 6);
    EXPECT_EQ(step && !step->target.expired(), c.step) << "step 13:6 on the star-up button";
    LayerManager::popModule();
    stepFrames(2);
  }
}

// A jade cost above one million shows shortened to whole ten-thousands; up to it, in full.
TEST_F(HeroStarUpTest, LargeJadeCostsShowShortened) {
  // The table is shared through gameData() and is changed below, so the original rows are kept to
  // be put back.
  const Value saved = gameData().getDataFromCSV("HeroStarupList");
  const struct {
    int cost;
    // The limit itself stays in full: 1000000 is shown whole, while 1000001 / 10000 is 100.0001
    // and is cut to 100万. 2500000 gives 250万.
    const char* shown;
  } cases[] = {{20000, "20000"}, {1000000, "1000000"}, {1000001, "100万"}, {2500000, "250万"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost);
    Value rows = saved;
    for (auto& row : rows) {
      // Hero 1 is at star 1, so the price on the panel is the one for star 2.
      if (json::getInt(row, "id") == vxtest::kPanda) row["goldcost2star"] = c.cost;
    }
    gameData().setTable("HeroStarupList", rows);
    // The lookup by key is built from the table, so it is renewed after each setTable, also after
    // the last one that restores the rows.
    gameData().analyseDataByPrimaryKey();
    auto& p = openStarUp();
    EXPECT_EQ(p.jadeLabel()->getString(), c.shown);
    // The player holds 20000 jade, so only the first price can be paid.
    EXPECT_EQ(p.jadeLabel()->getColor(), rgb(c.cost <= 20000 ? "baise" : "hongse"));
    LayerManager::popModule();
    stepFrames(2);
  }
  // Later tests read the same table and would otherwise see a price of 2500000.
  gameData().setTable("HeroStarupList", saved);
  gameData().analyseDataByPrimaryKey();
}

// The evolution tap tests jade before stones and sends nothing short of either (hero 8's sixth
// star: 30 stones and 5,000,000 jade).
TEST_F(HeroStarUpTest, TheEvolutionTapTestsJadeBeforeStonesAndSendsNothingShort) {
  saveHero(vxtest::kRhino, {{"level", 30}, {"starLevel", 5}, {"rank", 6}});
  struct Case {
    const char* name;
    double jade;
    int stones;
    bool lackPop;
    bool stoneToast;
  };
  // Built like the star-up case: short of both opens only the jade pop-up, and with exactly
  // 5000000 jade the missing stone, 29 of 30, is what stops the tap.
  for (const Case& c : {Case{"one jade short, stones short too", 4999999, 29, true, false},
                        Case{"jade enough, one stone short", 5000000, 29, false, true}}) {
    SCOPED_TRACE(c.name);
    gameUser().setFeicui(c.jade);
    items(9000, c.stones, 7005);
    openDetails({._type = "starup", .heroId = vxtest::kRhino});
    auto* p = panel();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->state(), State::Evolution);
    EXPECT_EQ(p->jadeLabel()->getString(), "500万");
    EXPECT_EQ(p->needLabel()->getString(), " / 30");
    tap(*p->reHandlingButton());
    stepFrames(2);
    EXPECT_EQ(details->getChildByName(SourceLackPop::kName) != nullptr, c.lackPop);
    // Comparing against the flag also checks that the stone toast stays away when jade is the
    // shortage.
    EXPECT_EQ(toastText() == LANGUAGE_KEY_HERO_TEXT.starupTopJHTextJq, c.stoneToast);
    EXPECT_EQ(server.requestCount(vxtest::hero::kReHandlingPath), 0u);
    LayerManager::popModule();
    stepSeconds(3);
  }
  // With both the evolution goes out.
  items(9000, 30, 7005);
  // A refusal is enough as the answer, since this part only checks that the request is sent. The
  // jade is still 5000000 from the last case, and the stack now holds the 30 stones needed.
  server.answer(vxtest::hero::kReHandlingPath, {.body = vxtest::hero::kStarUpRefusedReply});
  openDetails({._type = "starup", .heroId = vxtest::kRhino});
  tap(*panel()->reHandlingButton());
  settle();
  // The two short taps sent nothing, so this one is the first request on the path.
  EXPECT_EQ(server.requestCount(vxtest::hero::kReHandlingPath), 1u);
  EXPECT_EQ(sentParam(vxtest::hero::kReHandlingPath, "petId"), "8");
}

}  // namespace
