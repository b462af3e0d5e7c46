// The equipment slots and the one-key actions on a fixture hero with two worn pieces: slot types
// and what one-key equip asks for, the prompt arrows, the chooser, the requests sent to the
// loopback server, the store after scripted replies and the change animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/HeroReplies.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GuideTriggerMap.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableItem.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/herolayer/HeroChooseEquipmentLayer.h"
#include "src/layer/herolayer/HeroEquipmentInfoPopLayer.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/herolayer/HeroScreenFixture.h"
#include "tests/support/ScreenShot.h"

namespace {

using Value = engine::json::Value;
namespace json = engine::json;
using heroInfo::StrengthReadiness;

constexpr int kHelmet = 210011;     // slot 2, hero type 1, quality 1
constexpr int kArmour = 310011;     // slot 3, quality 1, any level
constexpr int kIronArmour = 310021; // slot 3, quality 2, hero level 10
constexpr int kJadeArmour = 310121; // slot 3, quality 2, hero level 30

// The tests write worn pieces and bag stacks straight into the store, open the screen, tap, and
// let the loopback server answer. They then compare three places that must agree: the request
// sent, the store, and the slots on screen. The store is prepared before openDetails, and a
// scripted answer before the tap that asks for it.
class HeroEquipmentTest : public vxtest::HeroScreenTest {
 protected:
  // Hero 1 (level 12, player level 40) wears the bronze blade (strengthened to 3, power 100) and
  // the helmet at the player's level; the bag holds a stronger blade and two armours.
  void twoWornPieces() {
    wearPiece(vxtest::kBronzeBlade, 8001, 1, 3, 100);
    wearPiece(kHelmet, 8002, 2, 40, 60);
    // Stack 7002 is the blade the fixture puts in the bag. Without this, two spare blades would
    // compete for slot 1 and the expected id 7003 would not be certain.
    DBTableItem::deleteData(vxtest::kHeroUser, 7002);
    bagPiece(vxtest::kBronzeBlade, 7003, 1, 150);
    // Both armours fit slot 3 and no armour is worn, so that slot has two candidates; 7011 leads
    // with quality 2 against 1.
    bagPiece(kArmour, 7010, 1, 40);
    bagPiece(kIronArmour, 7011, 2, 90);
  }
  // An ASSERT in a helper leaves only the helper, so after a failed insert the test runs on and
  // reports further failures.
  static void wearPiece(int itemId, int dbId, int slot, int streng, int power) {
    ASSERT_TRUE(DBTableEquipment::insertData(
        vxtest::kHeroUser,
        Value{{"heroid", vxtest::kPanda}, {"itemid", itemId}, {"dbid", dbId}, {"bagindex", slot},
              {"quality", 1}, {"strengLevel", streng}, {"power", power}},
        Value()));
  }
  // The item table is written with the keys dbId and itemId, the equipment table above with dbid
  // and itemid; the two must not be mixed.
  static void bagPiece(int itemId, int dbId, int quality, int power) {
    ASSERT_TRUE(DBTableItem::insertData(vxtest::kHeroUser,
                                        Value{{"dbId", dbId}, {"itemId", itemId}, {"count", 1},
                                              {"quality", quality}, {"power", power}}));
  }
  // One-key strengthen tapped and its dialog confirmed, until the dialog has closed.
  bool confirmStrengthen(HeroInfoLayer& s) {
    // Returns false when no dialog opens, as when gold or material is short and another pop-up
    // takes its place. Callers therefore assert the result before they look at the reply.
    tap(*s.oneKeyStrengthButton());
    stepFrames(2);
    auto* dialog = dynamic_cast<VXConfirmDialog*>(s.getChildByName("oneKeyStrengthDialog"));
    if (!dialog) return false;
    tap(*dialog->getRightButton());
    return stepUntil([&] { return !dialog->isShown(); });
  }
  // Counts hero 1 only. Tests about other heroes bring their own counter.
  Value wornOfHero() {
    Value list = Value::array();
    for (const auto& piece : DBTableEquipment::getData(vxtest::kHeroUser)) {
      if (json::getInt(piece, "heroid") == vxtest::kPanda) list.push_back(piece);
    }
    return list;
  }
  // An empty value means that the stack is gone from the bag, which is how the tests check a count
  // of 0 in a reply.
  Value stack(int dbId) { return DBTableItem::getData(vxtest::kHeroUser, Value{{"dbid", dbId}}); }
  // Slots are numbered from 1 to 6, so the entry at index 0 belongs to slot 1.
  std::vector<std::string> types(HeroInfoLayer& s) {
    std::vector<std::string> out;
    for (int n = 1; n <= 6; ++n) out.push_back(s.slotState(n).type);
    return out;
  }
  std::vector<std::string> asked(HeroInfoLayer& s) {
    // Entry 0 is slot 1; an empty text stands for a slot that asks for nothing.
    return {s.currentCanEquipItems().begin(), s.currentCanEquipItems().end()};
  }
  // Gives the prompt's type only if the arrow really hangs on the button, so a prompt that is
  // known but not drawn counts as none.
  std::string arrowOf(HeroInfoLayer& s, int slot) {
    auto* button = s.slotButton(slot);
    return button && button->getChildByName(HeroInfoLayer::kPromptName) ? s.slotState(slot).promptType
                                                                          : "";
  }
};

TEST_F(HeroEquipmentTest, SlotsShowWornPiecesAndWhatOneKeyEquipAsksFor) {
  twoWornPieces();
  auto& s = openDetails();
  // Slot 3 is empty but has armour in the bag, so it differs from slots 4 to 6, for which the bag
  // holds nothing.
  EXPECT_EQ(types(s), (std::vector<std::string>{"is_equipped", "is_equipped", "can_equip",
                                                "no_equip", "no_equip", "no_equip"}));
  // Slot 1 asks for 7003 because the quality is equal and power 150 beats 100. Slot 2 names the
  // piece already worn, since the request describes all six slots and not just the changes.
  EXPECT_EQ(asked(s), (std::vector<std::string>{"7003", "8002", "7011", "", "", ""}))
      << "the stronger blade, the helmet itself, the best armour";
  EXPECT_TRUE(s.isHaveEquipment());
  // One piece that can be strengthened is enough: the blade is at 3, while the helmet stands at
  // the player's level 40 and cannot go higher.
  EXPECT_EQ(s.isCanStrength(), StrengthReadiness::Yes);
  EXPECT_EQ(arrowOf(s, 1), "canChangeBetterItem");
  // Both prompts hold for the blade, but the arrow shows only the first of them.
  EXPECT_EQ(s.slotState(1).prompts,
            (std::vector<std::string>{"canChangeBetterItem", "canStreng"}));
  EXPECT_EQ(arrowOf(s, 2), "") << "the helmet is at the player's level";
  auto* level = dynamic_cast<engine::Label*>(
      s.slotButton(1)->getChildByName("level_bg")->getChildByName("label_level"));
  EXPECT_EQ(level->getString(), "3");
  // The phase stars along the bottom edge pass under the level, not over it.
  auto* stars = s.slotButton(1)->getChildByName("phaseBg");
  ASSERT_NE(stars, nullptr);
  EXPECT_GT(level->getParent()->getLocalZOrder(), stars->getLocalZOrder());
  ASSERT_TRUE(vxtest::saveScreenShot(scene(), "hero_slots"));

  tap(*s.slotButton(1));
  stepFrames(2);
  auto* pop = dynamic_cast<HeroEquipmentInfoPopLayer*>(s.getChildByName(HeroEquipmentInfoPopLayer::kName));
  ASSERT_NE(pop, nullptr);
  // The pop-up must get the same prompts, in the same order, as the slot it was opened from.
  EXPECT_EQ(pop->prompts(), s.slotState(1).prompts);
}

TEST_F(HeroEquipmentTest, ASlotWhosePiecesNeedAHigherLevelAsksForNothing) {
  // The armour needs level 30 and the hero has 12. The slot is then cannot_equip, not no_equip,
  // because a piece for it does exist.
  bagPiece(kJadeArmour, 7012, 2, 300);
  auto& s = openDetails();
  EXPECT_EQ(s.slotState(3).type, "cannot_equip");
  EXPECT_EQ(s.currentCanEquipItems()[2], "") << "only a piece the hero can wear is asked for";
  EXPECT_EQ(s.slotState(1).type, "can_equip") << "the fixture's bronze blade";
}

TEST_F(HeroEquipmentTest, OneKeyEquipSendsTheSixSlotsAndAppliesTheReply) {
  twoWornPieces();
  // The reply lists what is worn and which stacks changed. Count 0 removes a stack, and 8001
  // returns to the bag. The helmet comes back as it was, and the fourth piece has a position
  // outside 1 to 6.
  server.answer("/game/heroOneKeyEquip",
                {.body = R"({"result":0,"petId":1,"petProperty":["407,1700"],"petItems":[)"
                         R"({"itemId":110011,"dbId":7003,"position":1,"power":150,"quality":1,"property":{"strengLevel":0}},)"
                         R"({"itemId":210011,"dbId":8002,"position":2,"power":60,"quality":1,"property":{"strengLevel":40}},)"
                         R"({"itemId":310021,"dbId":7011,"position":3,"power":90,"quality":2,"property":{"strengLevel":0}},)"
                         R"({"itemId":310011,"dbId":7010,"position":9,"power":40,"quality":1}],)"
                         R"("items":[{"dbId":7003,"count":0},{"dbId":7011,"count":0},)"
                         R"({"dbId":8001,"itemId":110011,"count":1,"quality":1,"power":100}]})"});
  // Gives the hero power 1500 before the screen opens, so that the 1700 of the reply is a change
  // that can be seen.
  saveHero(vxtest::kPanda, {{"level", 12}, {"curexp", 120}, {"maxexp", 300}, {"power", 1500}});
  auto& s = openDetails();
  // The addresses of the buttons are kept to tell a button that was reused from one that was built
  // again.
  auto* keptBlade = s.slotButton(1);
  auto* helmet = s.slotButton(2);
  tap(*s.oneKeyEquipButton());
  ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/heroOneKeyEquip") == 1; }));
  settle();
  EXPECT_EQ(sentParam("/game/heroOneKeyEquip", "petId"), "1");
  // The ids are sent as numbers and the empty slots as empty texts, always in slot order.
  EXPECT_EQ(sentParam("/game/heroOneKeyEquip", "dbIds"), R"([7003,8002,7011,"","",""])");

  const Value worn = wornOfHero();
  ASSERT_EQ(worn.size(), 3u) << "the piece naming slot 9 is left out";
  EXPECT_EQ(json::getInt(worn[0], "dbid"), 7003);
  EXPECT_TRUE(stack(7003).empty());
  EXPECT_TRUE(stack(7011).empty());
  EXPECT_EQ(json::getInt(stack(8001), "count"), 1) << "the old blade back in the bag";
  EXPECT_EQ(json::getInt(s.data, "power"), 1700);
  // Slot 1 keeps its button (same item, another stack) and plays the equip animation; slot 3
  // has a new piece; slot 2 did not change.
  EXPECT_EQ(s.slotButton(1), keptBlade);
  EXPECT_NE(s.equipmentSlot(1)->getChildByName("changeFrames"), nullptr);
  EXPECT_EQ(s.slotButton(1)->getOpacity(), 0) << "fading in after 0.165 s";
  EXPECT_NE(s.equipmentSlot(3)->getChildByName("changeFrames"), nullptr);
  EXPECT_EQ(s.slotButton(2), helmet);
  // The helmet has the same stack before and after, so no animation may play on its slot.
  EXPECT_EQ(s.equipmentSlot(2)->getChildByName("changeFrames"), nullptr);
  EXPECT_EQ(s.slotState(3).type, "is_equipped");
  // One second is past the delay of 0.165 s and the fade, so the button is fully visible and the
  // light has removed itself.
  stepSeconds(1);
  EXPECT_EQ(s.slotButton(1)->getOpacity(), 255);
  EXPECT_EQ(s.equipmentSlot(1)->getChildByName("changeFrames"), nullptr) << "the light has gone";
}

TEST_F(HeroEquipmentTest, OneKeyEquipGuardsAndRepliesThatChangeNothing) {
  DBTableItem::deleteData(vxtest::kHeroUser, 7002);
  auto& s = openDetails();
  tap(*s.oneKeyEquipButton());
  EXPECT_EQ(toastText(), std::string(LANGUAGE_KEY_HERO_TEXT.noCanEquipItemsTextJq));
  // Settling first gives a request that was sent by mistake the time to arrive, so the count of 0
  // means something.
  settle();
  EXPECT_EQ(server.requestCount("/game/heroOneKeyEquip"), 0u);
  LayerManager::popModule();
  // The toast has to be gone before the next part, or its text could be taken for the new one.
  stepSeconds(3);

  twoWornPieces();
  // A reply without worn pieces and with no changed stacks counts as success that changed nothing,
  // and has its own toast.
  server.answer("/game/heroOneKeyEquip", {.body = R"({"result":0,"petId":1,"items":[]})"});
  auto& again = openDetails();
  tap(*again.oneKeyEquipButton());
  ASSERT_TRUE(stepUntil([&] { return toastText() == LANGUAGE_KEY_HERO_TEXT.noCanEquipTextJq; }));
  EXPECT_EQ(wornOfHero().size(), 2u);
  stepSeconds(3);

  // Stacks changed but no list of worn pieces: the worn pieces stay as stored.
  server.answer("/game/heroOneKeyEquip",
                {.body = R"({"result":0,"petId":1,"items":[{"dbId":7010,"count":0}]})"});
  tap(*again.oneKeyEquipButton());
  // The emptied stack is the sign that this reply was applied; only then does it mean something
  // that two pieces are still worn.
  ASSERT_TRUE(stepUntil([&] { return stack(7010).empty(); }));
  settle();
  EXPECT_EQ(wornOfHero().size(), 2u);
}

// Nothing to put on during the equipment steps: they go on at the back button (the step that
// returns to the city), saved, and the overlay of the step tapped no longer holds the screen.
TEST_F(HeroEquipmentTest, DuringTheTutorialNothingToPutOnMovesItToTheBackStepAndSavesIt) {
  DBTableItem::deleteData(vxtest::kHeroUser, 7002);  // nothing fits any slot
  server.answer("/game/updateGuide", {});
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap::fromGameData());
  // The tutorial is put on step 2:4 before the screen opens, so the screen finds that step waiting
  // and shows it on its button.
  guide.skipGuideOnGI(2, 4, false);
  auto& s = openDetails();
  ASSERT_NE(guide.getCurrentGuideLayer().first, nullptr) << "step 2:4 on the one-key equip button";
  tap(*s.oneKeyEquipButton());
  EXPECT_EQ(toastText(), std::string(LANGUAGE_KEY_HERO_TEXT.noCanEquipItemsTextJq));
  // The steps for strengthening are passed over as well: without a worn piece there would be
  // nothing to strengthen, so the position goes from 4 to 7.
  EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{2, 7}));
  auto* shown = guide.getCurrentGuideLayer().first;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getCurrentElement(), s.backButton()) << "the hand on the way back";
  settle();
  const auto requests = server.requests();
  // The step completed is saved as well; the two requests may arrive in either order.
  bool savedSeven = false;
  for (const auto& r : requests) {
    if (r.path != "/game/updateGuide") continue;
    // Once found, the result stays true, so a later request for another step cannot undo it.
    savedSeven =
        savedSeven || r.params.find("guides")->second.find("\"index\":7") != std::string::npos;
  }
  EXPECT_TRUE(savedSeven);
  EXPECT_EQ(server.requestCount("/game/heroOneKeyEquip"), 0u);
}

TEST_F(HeroEquipmentTest, TheLoopbackServersOneKeyRepliesDressAndStrengthenHero37) {
  // Power 200 lies far below the 4580 of the reply, so a reply that was not applied is easy to
  // tell.
  saveHero(37, {{"level", 30}, {"power", 200}});
  bagPiece(130011, 3711, 1, 50);  // the bronze bow, slot 1, hero type 3
  for (const auto& reply : vxtest::fixture::kHeroReplies) server.answer(reply.path, {.body = reply.body});
  auto& s = openDetails({.heroId = 37});
  EXPECT_EQ(s.currentCanEquipItems()[0], "3711");
  tap(*s.oneKeyEquipButton());
  ASSERT_TRUE(stepUntil([&] { return s.slotState(1).type == "is_equipped"; }));
  EXPECT_TRUE(stack(3711).empty());
  EXPECT_EQ(json::getInt(s.data, "power"), 4580);
  settle();
  // Waits until the toast of the equip has gone before the strengthen button is used.
  stepSeconds(3);
  ASSERT_TRUE(confirmStrengthen(s));
  EXPECT_EQ(json::getInt(s.slotState(1).equipInfo, "strengLevel"), 50);
  EXPECT_EQ(gameUser().getGold(), 1175457);
}

// A one-key equip reply whose worn list no hero can wear (more pieces than slots, two for one
// slot) is refused before anything of it is applied: the toast, hero 37 bare, its bow in the bag
// and its power kept. The loopback server's own reply then dresses the one slot.
TEST_F(HeroEquipmentTest, AOneKeyEquipReplyWithAWornListNoHeroCanWearAppliesNothing) {
  saveHero(37, {{"level", 30}, {"power", 200}});
  bagPiece(130011, 3711, 1, 50);
  const Value dressed = Value::parse(vxtest::hero::kOneKeyEquipReply);
  // Takes the good reply and appends copies of its first piece, with ids from 50001 up, all for
  // the given slot. With 0 extra pieces the reply stays as it was, so each case differs from the
  // good one only in the worn list.
  auto withPieces = [&](int extra, int slot) {
    Value reply = dressed;
    for (int i = 1; i <= extra; ++i) {
      Value piece = dressed["petItems"][0];
      piece["dbId"] = 50000 + i;
      piece["position"] = slot;
      reply["petItems"].push_back(piece);
    }
    return reply;
  };
  // Starts with the one piece for slot 1. Each round then takes element 1 of a helper reply, which
  // is the added piece, for slots 2 to 6; the one for slot 9 makes seven.
  Value everySlot = withPieces(0, 1);
  for (int slot = 2; slot <= 6; ++slot)
    everySlot["petItems"].push_back(withPieces(1, slot)["petItems"][1]);
  everySlot["petItems"].push_back(withPieces(1, 9)["petItems"][1]);
  const struct {
    const char* name;
    Value reply;
  } cases[] = {{"1,001 pieces for slot 1", withPieces(1000, 1)},
               {"two pieces for slot 1", withPieces(1, 1)},
               {"seven pieces, one for each slot and one for slot 9", everySlot}};
  auto& s = openDetails({.heroId = 37});
  auto wornBy37 = [] {
    int n = 0;
    for (const auto& piece : DBTableEquipment::getData(vxtest::kHeroUser))
      n += json::getInt(piece, "heroid") == 37;
    return n;
  };
  // All cases run on one open screen, so whatever a refused reply left behind would show in the
  // next round.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer(vxtest::hero::kOneKeyEquipPath, {.body = c.reply.dump()});
    tap(*s.oneKeyEquipButton());
    settle();
    EXPECT_EQ(toastText(), LANGUAGE_TIPS_REPLY_TOO_LONG);
    EXPECT_EQ(wornBy37(), 0);
    EXPECT_FALSE(stack(3711).empty());
    // The reply also carries a new power, so 200 shows that the hero's values were not taken over
    // ahead of the worn list.
    EXPECT_EQ(json::getInt(s.data, "power"), 200);
    EXPECT_EQ(s.slotState(1).type, "can_equip");
    stepSeconds(3);
  }
  // Each case reached the server, so the toast came from refusing the reply and not from a guard
  // before the request.
  EXPECT_EQ(server.requestCount(vxtest::hero::kOneKeyEquipPath), 3u);
  // The same screen must still take a good reply: a refusal may not leave the button or the
  // request blocked.
  server.answer(vxtest::hero::kOneKeyEquipPath, {.body = vxtest::hero::kOneKeyEquipReply});
  tap(*s.oneKeyEquipButton());
  ASSERT_TRUE(stepUntil([&] { return s.slotState(1).type == "is_equipped"; }));
  EXPECT_EQ(wornBy37(), 1);
}

TEST_F(HeroEquipmentTest, OneKeyStrengthenGuardsOpenTheRightPopUp) {
  struct Case {
    const char* name;
    std::vector<Value> up;
    double gold;
    int lackId;  // 0: a toast instead
  };
  // The two costs belong to the quality of the piece: consume1 is the gold for quality 1, consume2
  // for quality 2.
  auto row = [](int level, int c1, int c2, int need, int num) {
    return Value{{"itemlevel", level}, {"consume1", c1}, {"consume2", c2}, {"need", need},
                 {"num", num}};
  };
  // Both cases have 50 gold. The first needs 100, so gold is short; the second needs only 10, so
  // the 2 pieces of item 2240 are what is short.
  const std::vector<Case> cases = {
      {"short of gold", {row(1, 100, 100, 0, 0)}, 50, 3},
      {"short of material", {row(1, 10, 10, 2240, 2)}, 50, 5},
  };
  for (const auto& c : cases) {
    gameData().setTable("ItemEquipUp", Value(c.up));
    gameData().analyseDataByPrimaryKey();
    gameUser().setGold(c.gold);
    // The piece of the round before is removed first, so that each round starts from a single
    // blade at level 0.
    for (const auto& piece : wornOfHero()) DBTableEquipment::deleteData(vxtest::kHeroUser, piece["dbid"]);
    wearPiece(vxtest::kBronzeBlade, 8001, 1, 0, 100);
    auto& s = openDetails();
    tap(*s.oneKeyStrengthButton());
    stepFrames(2);
    auto* pop = dynamic_cast<SourceLackPop*>(s.getChildByName(SourceLackPop::kName));
    ASSERT_NE(pop, nullptr) << c.name;
    EXPECT_EQ(pop->getLackId(), c.lackId) << c.name;
    EXPECT_EQ(s.getChildByName("oneKeyStrengthDialog"), nullptr) << c.name;
    LayerManager::popModule();
    stepFrames(2);
  }
  // One piece short of gold and one short of material: gold, whatever the slots.
  gameData().setTable("ItemEquipUp", Value::array({row(1, 100, 10, 2240, 2)}));
  gameData().analyseDataByPrimaryKey();
  // Runs both orders: with first = 1 the piece short of gold is in slot 1 and the other in 3 - 1 =
  // 2, with first = 2 they change places. The gold is still the 50 of the last case. A result that
  // depended on the order of the slots would differ between the rounds.
  for (int first : {1, 2}) {
    for (const auto& piece : wornOfHero()) DBTableEquipment::deleteData(vxtest::kHeroUser, piece["dbid"]);
    // Quality 1 needs 100 gold (short); quality 2 needs 10 gold and the material (short).
    ASSERT_TRUE(DBTableEquipment::insertData(
        vxtest::kHeroUser,
        Value{{"heroid", 1}, {"itemid", vxtest::kBronzeBlade}, {"dbid", 8001}, {"bagindex", first},
              {"quality", 1}, {"strengLevel", 0}},
        Value()));
    ASSERT_TRUE(DBTableEquipment::insertData(
        vxtest::kHeroUser,
        Value{{"heroid", 1}, {"itemid", kHelmet}, {"dbid", 8002}, {"bagindex", 3 - first},
              {"quality", 2}, {"strengLevel", 0}},
        Value()));
    auto& s = openDetails();
    EXPECT_EQ(s.isCanStrength(), StrengthReadiness::NoCoin) << "first slot " << first;
    LayerManager::popModule();
    stepFrames(2);
  }
  // Nothing worn.
  for (const auto& piece : wornOfHero()) DBTableEquipment::deleteData(vxtest::kHeroUser, piece["dbid"]);
  auto& bare = openDetails();
  // With nothing worn there is no cost to speak of, so the answer is a toast and neither a dialog
  // nor a pop-up.
  tap(*bare.oneKeyStrengthButton());
  EXPECT_EQ(toastText(), std::string(LANGUAGE_KEY_HERO_TEXT.noEquipmentsTextJq));
}

TEST_F(HeroEquipmentTest, OneKeyStrengthenShowsTheCostSendsOnceAndAppliesTheReply) {
  twoWornPieces();
  // Five of item 2240 in stack 7020, which the reply below sets to 0.
  items(2240, 5, 7020);
  server.answer("/game/heroOneKeyStrength",
                {.body = R"({"result":0,"gold":100,"petId":1,"property":["407,1500"],)"
                         R"("items":[{"position":1,"dbId":8001,"itemId":110011,"strengLevel":5,"power":100,"quality":1},)"
                         R"({"position":7,"dbId":8009,"itemId":110011,"strengLevel":5}],)"
                         R"("bagItems":[{"dbId":7020,"itemId":2240,"count":0}]})"});
  auto& s = openDetails();
  tap(*s.oneKeyStrengthButton());
  stepFrames(2);
  auto* dialog = dynamic_cast<VXConfirmDialog*>(s.getChildByName("oneKeyStrengthDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(findByName("cost_gold"), nullptr) << "the gold entry is always there";
  auto* confirm = dialog->getRightButton();
  tap(*confirm);
  // The second tap comes before a frame has run, when the dialog may still be there; it must not
  // send the costs a second time.
  tap(*confirm);
  // Waits for at least one request and settles before the exact count, so a second one would have
  // time to arrive and be counted.
  ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/heroOneKeyStrength") >= 1; }));
  settle();
  EXPECT_EQ(server.requestCount("/game/heroOneKeyStrength"), 1u) << "one dialog, one request";
  EXPECT_EQ(sentParam("/game/heroOneKeyStrength", "petId"), "1");

  EXPECT_EQ(gameUser().getGold(), 100);
  Value blade;
  for (const auto& piece : wornOfHero()) {
    if (json::getInt(piece, "dbid") == 8001) blade = piece;
  }
  EXPECT_EQ(json::getInt(blade, "strengLevel"), 5);
  EXPECT_EQ(wornOfHero().size(), 2u) << "the entry naming slot 7 is left out";
  EXPECT_TRUE(stack(7020).empty()) << "count 0 removes the material stack";
  EXPECT_NE(s.equipmentSlot(1)->getChildByName("changeFrames"), nullptr) << "the strengthen light";
  // The light belongs to the slots the reply names. The helmet is not among them and stays still.
  EXPECT_EQ(s.equipmentSlot(2)->getChildByName("changeFrames"), nullptr);
  EXPECT_EQ(toastText(), std::string(LANGUAGE_FUNCTION5)) << "power unchanged";
  // With no change in power the success text shows in place of the display for a power change.
  EXPECT_EQ(findByName("fightBgSprite"), nullptr);
  EXPECT_FALSE(dialog->isShown());
}

// A one-key strengthen reply with a list longer than any it can mean is refused before anything
// of it is applied: the toast only, no success text, the gold, the levels and the material kept.
TEST_F(HeroEquipmentTest, AOneKeyStrengthenReplyWithAListPastItsBoundAppliesNothing) {
  twoWornPieces();
  items(2240, 5, 7020);
  // Far from the 100 gold of the reply, so even a partly applied reply would show in the purse.
  gameUser().setGold(5000000);
  struct Case {
    const char* key;
    // In each round only one list is too long and the rest of the reply is good, so the gold and
    // the level would be applied if the lists were checked one after the other while storing.
    Value list;
  } cases[] = {{"property", propertiesPastTheBound("407,1500")},
               {"bagItems", stacksPastTheBound(7020, 2240)}};
  auto& s = openDetails();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Value reply = Value::parse(
        R"({"result":0,"gold":100,"petId":1,"property":["407,1500"],)"
        R"("items":[{"position":1,"dbId":8001,"itemId":110011,"strengLevel":50,"power":100,"quality":1}],)"
        R"("bagItems":[{"dbId":7020,"itemId":2240,"count":0}]})");
    reply[c.key] = c.list;
    server.answer("/game/heroOneKeyStrength", {.body = reply.dump()});
    ASSERT_TRUE(confirmStrengthen(s));
    settle();
    EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_REPLY_TOO_LONG));
    EXPECT_EQ(gameUser().getGold(), 5000000);
    for (const auto& piece : wornOfHero()) {
      if (json::getInt(piece, "dbid") == 8001) {
        // The blade was put on at level 3 and the reply says 50.
        EXPECT_EQ(json::getInt(piece, "strengLevel"), 3);
      }
    }
    EXPECT_EQ(json::getInt(stack(7020), "count"), 5);
    EXPECT_EQ(s.equipmentSlot(1)->getChildByName("changeFrames"), nullptr);
    stepSeconds(3);
  }
  EXPECT_EQ(server.requestCount("/game/heroOneKeyStrength"), 2u);
}

TEST_F(HeroEquipmentTest, AtTutorialStepSixTheDialogsConfirmIsRegistered) {
  twoWornPieces();
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap::fromGameData());
  auto& s = openDetails();
  // Here the step is set after the screen has opened, just before the dialog, because it is the
  // dialog's button that belongs to it.
  guide.skipGuideOnGI(2, 6, false);
  tap(*s.oneKeyStrengthButton());
  // After one frame the dialog exists but its cover is still up, so the step is registered and not
  // yet shown.
  stepFrames(1);
  auto* dialog = dynamic_cast<VXConfirmDialog*>(s.getChildByName("oneKeyStrengthDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(s.getChildByTag(GuideMarg::ktag_Cover), nullptr);
  const GuideStep* step = guide.registration(2, 6);
  ASSERT_NE(step, nullptr);
  // The step holds its target weakly, so it is locked for the comparison and would give null once
  // the button is gone.
  EXPECT_EQ(step->target.lock().get(), dialog->getRightButton());
  EXPECT_FALSE(step->needNext);
  // The cover goes away after the dialog has opened; only then may the step be shown, as the hand
  // needs a button that can be reached.
  stepSeconds(0.3);
  EXPECT_EQ(s.getChildByTag(GuideMarg::ktag_Cover), nullptr);
  EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{2, 6})) << "the step is shown";
}

// During the equipment steps a lost strengthen goes back to the strengthen button's step;
// outside them it leaves the tutorial where it stands.
TEST_F(HeroEquipmentTest, AStrengthenTransportFailureGoesBackToTheTutorialStep) {
  twoWornPieces();
  server.answer("/game/heroOneKeyStrength", {.dropConnection = true});
  server.answer("/game/updateGuide", {});
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap::fromGameData());
  // Step 2:5 belongs to the strengthen button, so the tap below moves the tutorial on to 2:6, the
  // dialog's confirm.
  guide.skipGuideOnGI(2, 5, false);
  auto& s = openDetails();
  ASSERT_EQ(guide.getLastShownSteps(), (GuidePosition{2, 5}));
  tap(*s.oneKeyStrengthButton());
  stepSeconds(0.3);  // the confirm's step shows once the dialog's cover is gone
  auto* dialog = dynamic_cast<VXConfirmDialog*>(s.getChildByName("oneKeyStrengthDialog"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(guide.getLastShownSteps(), (GuidePosition{2, 6}));
  tap(*dialog->getRightButton());
  // The dialog closes after a lost connection too, and by then its confirm button can no longer
  // carry the tutorial, which is why the position goes back.
  ASSERT_TRUE(stepUntil([&] { return !dialog->isShown(); }));
  EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{2, 5})) << "step 2:5 is shown again";
  // The step must point at the button of the screen again, not at the one of the closed dialog.
  EXPECT_EQ(guide.registration(2, 5)->target.lock().get(), s.oneKeyStrengthButton());
  EXPECT_NE(guide.getCurrentGuideLayer().first, nullptr);
  EXPECT_EQ(json::getInt(wornOfHero()[0], "strengLevel"), 3) << "nothing stored";
  LayerManager::popModule();
  stepFrames(2);

  GuideMarg::reset();
  // The scripted lost connection is still in force, so the second half meets the same failure with
  // only the tutorial's position changed.
  guide.skipGuideOnGI(8, 2, false);  // another group's step, on the city
  auto& outside = openDetails();
  ASSERT_TRUE(confirmStrengthen(outside));
  EXPECT_EQ(guide.getGuideSteps(), (GuidePosition{8, 2})) << "the position stays";
  EXPECT_EQ(guide.getCurrentGuideLayer().first, nullptr) << "no equipment step shows";
}

TEST_F(HeroEquipmentTest, PromptsFollowTheGoldAtEachCostRefresh) {
  twoWornPieces();
  auto& s = openDetails();
  EXPECT_EQ(s.slotState(1).prompts.size(), 2u);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_COSTMONEY_STATE);
  // The prompts are built anew each time. Appending to the old list would give four after this
  // second event.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_COSTMONEY_STATE);
  EXPECT_EQ(s.slotState(1).prompts.size(), 2u) << "a repeated refresh changes nothing";
  // With no gold only the prompt that costs gold goes away; the stronger blade in the bag is still
  // a reason for the first one.
  gameUser().setGold(0);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_COSTMONEY_STATE);
  EXPECT_EQ(s.slotState(1).prompts, (std::vector<std::string>{"canChangeBetterItem"}));
  EXPECT_EQ(s.isCanStrength(), StrengthReadiness::NoCoin);
  EXPECT_EQ(arrowOf(s, 1), "canChangeBetterItem");
}

TEST_F(HeroEquipmentTest, AnEmptySlotOpensAndClosesItsChooserAndAChoiceIsSent) {
  twoWornPieces();
  server.answer("/game/heroOneKeyEquip", {.body = R"({"result":0,"petId":1,"items":[]})"});
  auto& s = openDetails();
  tap(*s.slotButton(3));
  stepFrames(2);
  EXPECT_EQ(s.state(), "choose_layer");
  EXPECT_EQ(s.equipmentsIndex(), 3);
  auto* chooser = dynamic_cast<HeroChooseEquipmentLayer*>(s.currentFunctionLayer());
  ASSERT_NE(chooser, nullptr);
  // The two armours in the bag. The first in order is 7011 with quality 2, so index 0 chooses that
  // one.
  EXPECT_EQ(chooser->candidates().size(), 2u);
  chooser->choose(0);
  ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/heroOneKeyEquip") == 1; }));
  // Slot 1 sends the worn 8001 although 7003 is stronger: a choice for one slot must not change
  // the others, unlike the one-key button.
  EXPECT_EQ(sentParam("/game/heroOneKeyEquip", "dbIds"), R"([8001,8002,7011,"","",""])")
      << "the other slots keep what they wear";
  settle();
  stepSeconds(3);

  // The reply changed nothing, so the slot is still empty and the chooser still open; this tap
  // therefore closes it and sets the slot index back to 0.
  tap(*s.slotButton(3));
  stepFrames(2);
  EXPECT_EQ(s.state(), "property_layer") << "a second tap closes the chooser";
  EXPECT_EQ(s.equipmentsIndex(), 0);
}

}  // namespace

namespace {

// What a one-key reply names in place of the hero asked (37), or a value no hero can have.
struct ForeignHeroCase {
  const char* name;
  // A Value, since the cases need a null, a fraction and a text beside the whole numbers.
  Value petId;
  const char* property;  // the reply's hero value list entry
};
// Each case spoils one thing only. The first five name a wrong hero with a good power entry, the
// last three name hero 37 with a value outside its range.
const ForeignHeroCase kForeignHeroCases[] = {
    {"another owned hero", 49, "407,4580"}, {"a hero that does not exist", 99999, "407,4580"},
    {"no hero", nullptr, "407,4580"},       {"a fraction", 37.5, "407,4580"},
    {"a text", "abc", "407,4580"},          {"a dodge no hero has", 37, "301,1e300"},
    {"a crit below 0", 37, "302,-1"},       {"an advance past the table", 37, "416,2147483647"},
};

}  // namespace

// A one-key reply for another hero than the one asked, or with a value no hero can have, is
// refused whole: hero 49 keeps its six worn pieces, the bow stays in the bag, no piece is
// stored under another hero, the success text does not show.
TEST_F(HeroEquipmentTest, AOneKeyReplyForAnotherHeroOrWithAValueNoHeroHasAppliesNothing) {
  saveHero(37, {{"level", 30}, {"power", 200}});
  saveHero(49, {{"level", 30}, {"power", 8460}});
  for (int slot = 1; slot <= 6; ++slot) {
    // The ids 60001 to 60006 follow the slots, so the strengthen part below can name the piece in
    // slot 1 of hero 49.
    ASSERT_TRUE(DBTableEquipment::insertData(
        vxtest::kHeroUser,
        Value{{"heroid", 49}, {"itemid", vxtest::kBronzeBlade}, {"dbid", 60000 + slot},
              {"bagindex", slot}, {"quality", 1}, {"strengLevel", 3}, {"power", 100}},
        Value()));
  }
  bagPiece(130011, 3711, 1, 50);
  auto wornBy = [](int hero) {
    int n = 0;
    for (const auto& piece : DBTableEquipment::getData(vxtest::kHeroUser))
      n += json::getInt(piece, "heroid") == hero;
    return n;
  };
  auto& s = openDetails({.heroId = 37});
  for (const auto& c : kForeignHeroCases) {
    SCOPED_TRACE(c.name);
    // Parsed afresh for each case, so that no change from the round before is carried over.
    Value equip = Value::parse(vxtest::hero::kOneKeyEquipReply);
    equip["petId"] = c.petId;
    equip["petProperty"] = Value::array({c.property});
    server.answer(vxtest::hero::kOneKeyEquipPath, {.body = equip.dump()});
    tap(*s.oneKeyEquipButton());
    settle();
    EXPECT_EQ(toastText(), LANGUAGE_TIPS_REPLY_TOO_LONG);
    EXPECT_EQ(wornBy(37), 0);
    EXPECT_EQ(wornBy(49), 6);
    // No row may be stored under a hero that does not exist, or it would stay in the table without
    // an owner.
    EXPECT_EQ(wornBy(99999), 0);
    EXPECT_FALSE(stack(3711).empty());
    EXPECT_EQ(json::getInt(DBTableHero::getDataByID(49), "power"), 8460);
    EXPECT_EQ(json::getInt(DBTableHero::getDataByID(37), "power"), 200);
    stepSeconds(3);
  }
  // Strengthen: what hero 37 wears after a good one-key equip stays as it is.
  server.answer(vxtest::hero::kOneKeyEquipPath, {.body = vxtest::hero::kOneKeyEquipReply});
  // This also shows that the refusals above left the screen able to take a good reply.
  tap(*s.oneKeyEquipButton());
  ASSERT_TRUE(stepUntil([&] { return s.slotState(1).type == "is_equipped"; }));
  stepSeconds(3);
  gameUser().setGold(5000000);
  for (const auto& c : kForeignHeroCases) {
    SCOPED_TRACE(std::string("strengthen: ") + c.name);
    Value strength = Value::parse(vxtest::hero::kOneKeyStrengthReply);
    strength["petId"] = c.petId;
    strength["property"] = Value::array({c.property});
    // The reply names a piece that hero 37 does not wear. Applied without a check, it could move
    // or change the piece of hero 49, which the counts below would show.
    strength["items"][0]["dbId"] = 60001;  // hero 49's slot-1 piece
    server.answer(vxtest::hero::kOneKeyStrengthPath, {.body = strength.dump()});
    ASSERT_TRUE(confirmStrengthen(s));
    settle();
    EXPECT_EQ(toastText(), std::string(LANGUAGE_TIPS_REPLY_TOO_LONG));
    EXPECT_EQ(gameUser().getGold(), 5000000);
    EXPECT_EQ(wornBy(49), 6);
    // The bow from the good equip is still the only piece on hero 37, so nothing was added and
    // nothing taken off.
    EXPECT_EQ(wornBy(37), 1);
    EXPECT_EQ(json::getInt(DBTableHero::getDataByID(49), "power"), 8460);
    stepSeconds(3);
  }
}
