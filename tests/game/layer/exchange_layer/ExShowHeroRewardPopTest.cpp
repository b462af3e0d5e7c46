// The hero draw result show pushed with a reply the way the draw pushes it: the cards of each
// stage, the reply stored before the first card, the single and ten timelines with the new-hero
// holds, the rare glow, the stage-2 stones, the first OK, the draw again and the cleanup; and the
// new-hero show that the starter pick opens too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "src/config/Config.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/item/HeroNode.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/exchange_layer/ExShowHeroRewardPop.h"
#include "src/layer/exchange_layer/ExchangeLayer.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/vx/EventBus.h"
#include "devserver/GameLoopReplies.h"
#include "devserver/RecruitReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace fx = vxtest::recruit;
using Card = ExShowHeroRewardPop::CardEntry;

// The show stores its heroes under this user, so the table lookups in the tests must use the same
// id.
constexpr int kShowUser = 6006;

// Builds a successful reply around the given results. The added heroes are not derived from those
// results: a test that wants a new hero in both lists passes addPets itself, and otherwise that
// list stays empty.
Value replyWith(std::initializer_list<Value> results, Value addPets = Value::array()) {
  Value list = Value::array();
  for (const auto& r : results) list.push_back(r);
  return Value{{"result", 0},
               {"ingot", 100},
               {"addPets", addPets},
               {"bagItems", Value::array()},
               {"resultList", list}};
}
Value newHero(int id, int star) {
  return Value{{"showType", 1}, {"petId", id}, {"starLevel", star}};
}
// A hero the player already has carries both sides of the conversion: the hero id for the stage-1
// card, and the item with its amount for the stones that replace it in stage 2.
Value ownedHero(int id, int count) {
  return Value{
      {"showType", 2}, {"petId", id}, {"starLevel", 2}, {"itemId", 2302}, {"itemCount", count}};
}
// Has no hero id or star level at all, so parsing has to cope with their absence.
Value item(int id, int count) {
  return Value{{"showType", 3}, {"itemId", id}, {"itemCount", count}};
}

// Keeps the show under test in a shared pointer beside the layer manager's own hold, so tests can
// still question it after it has closed. The helpers search the live node tree on each call,
// because cards and buttons come and go with the stages.
class HeroShowTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kShowUser, 30, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    vx::addEventListener({CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK,
                          [this](engine::EventCustom&) { ++dropTurnBacks; }, this});
  }
  // The listeners capture the fixture, so they go first; this also removes the one a test adds
  // with the fixture as owner. The show is released before the module loader is reset and the base
  // fixture is torn down.
  void TearDown() override {
    vx::removeEventListenersOfOwner(this);
    show.reset();
    ModuleLoader::reset();
    BattleLaunchTestBase::TearDown();
  }

  // Replaces the show held by the fixture, so a reference from an earlier push should not be used
  // afterwards. The null check is an EXPECT because ASSERT needs a function that returns void.
  ExShowHeroRewardPop& push(const Value& reply) {
    auto node = vx::createScreen(ExShowHeroRewardPop::kModulePath, {.data = reply});
    show = std::dynamic_pointer_cast<ExShowHeroRewardPop>(node);
    EXPECT_NE(show, nullptr);
    LayerManager::pushModule(show);
    return *show;
  }
  ExGetNewHeroLayer* newHeroShow() {
    return dynamic_cast<ExGetNewHeroLayer*>(show->getChildByName(ExGetNewHeroLayer::kName));
  }
  // The ASSERT here leaves only this helper, not the calling test. The two frames after the tap
  // let the layer go and the held show move on before the caller looks again.
  void closeNewHeroShow() {
    auto* layer = newHeroShow();
    ASSERT_NE(layer, nullptr);
    tap(*vxtest::findByName(layer, "okBtn"));
    stepFrames(2);
  }
  // The cards standing in the card area (or the container of a single show), in slot order.
  std::vector<engine::Node*> cards() {
    engine::Node* root = show->isTenShow() ? show->getCardArea() : show->getContainer();
    return vxtest::findAllByName(root, "card");
  }
  // Searches the whole show and gives null when the button is not there, which is how the tests
  // tell that a stage has not offered it yet.
  engine::Node* button(std::string_view name) { return vxtest::findByName(show.get(), name); }
  // A missing price label yields a text no price can equal, so the comparison fails readably
  // instead of crashing on a null label.
  std::string priceText() {
    auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(button("tryAgainBtn"), "price"));
    return label ? label->getString() : "<none>";
  }

  std::shared_ptr<ExShowHeroRewardPop> show;
  int dropTurnBacks = 0;
};

// The two lists differ only in the owned hero: with id 1 and 10 of item 2302 it is a hero card in
// stage 1 and an item card in stage 2, all other fields unchanged. New heroes and plain items keep
// their kind in both stages.
TEST(HeroShowCardsTest, CountDataMapsEachShowTypeToItsStageCards) {
  auto reply = RecruitReply::parse(replyWith({newHero(12, 3), ownedHero(1, 10), item(2251, 2)}));
  EXPECT_EQ(
      ExShowHeroRewardPop::_countData(reply, 1),
      (std::vector<Card>{
          {.id = 12, .starLevel = 3, .is_new = true, .show_type = Card::kHeroCard},
          {.id = 1, .starLevel = 2, .itemId = 2302, .count = 10, .show_type = Card::kHeroCard},
          {.itemId = 2251, .count = 2, .show_type = Card::kItemCard}}));
  EXPECT_EQ(
      ExShowHeroRewardPop::_countData(reply, 2),
      (std::vector<Card>{
          {.id = 12, .starLevel = 3, .is_new = true, .show_type = Card::kHeroCard},
          {.id = 1, .starLevel = 2, .itemId = 2302, .count = 10, .show_type = Card::kItemCard},
          {.itemId = 2251, .count = 2, .show_type = Card::kItemCard}}));
  // Slots count from 1 and fill two rows of five. Slot 5 ends the upper row at x 703, and slot 6
  // starts again at x 223, 120 lower.
  EXPECT_EQ(ExShowHeroRewardPop::tenSlot(1), (engine::Vec2{223, 320}));
  EXPECT_EQ(ExShowHeroRewardPop::tenSlot(5), (engine::Vec2{703, 320}));
  EXPECT_EQ(ExShowHeroRewardPop::tenSlot(6), (engine::Vec2{223, 200}));
  EXPECT_EQ(ExShowHeroRewardPop::tenSlot(10), (engine::Vec2{703, 200}));
}

// Follows one ten draw from storing to closing. The order of the steps matters, since each wait is
// measured from the state the previous one left.
TEST_F(HeroShowTest, TenDrawRevealsOnItsTimelineHeldByEachNewHero) {
  auto& s = push(json::parse(fx::kHeroDrawTenReply).value());
  // Stored before the first card.
  EXPECT_EQ(s.revealedCount(), 0);
  EXPECT_EQ(DBTableHero::getData(kShowUser, Value{{"heroid", 9}}).value("star", 0), 3);
  EXPECT_EQ(DBTableHero::getData(kShowUser, Value{{"heroid", 5}}).value("star", 0), 1);
  // The 25 equals the amounts 10 and 15 that the two stone cards show in stage 2, so both
  // conversions are already booked before any card is seen.
  EXPECT_EQ(RecruitDraw::storedCount(2302), 25);
  EXPECT_EQ(RecruitDraw::storedCount(1005), 4);
  ASSERT_TRUE(s.isTenShow());

  // Times are absolute from the push. The first card starts at 0.2 seconds and the others follow
  // every 0.1, so each probe lies 0.01 to one side of a start: none at 0.19, one at 0.21, two at
  // 0.31.
  std::vector<std::pair<double, int>> timeline = {{0.19, 0}, {0.21, 1}, {0.31, 2}, {0.41, 3}};
  double now = 0;
  for (auto [at, revealed] : timeline) {
    // Steps only the difference to the previous probe: 0.19, then 0.02, then 0.1 twice.
    stepSeconds(at - now);
    now = at;
    EXPECT_EQ(s.revealedCount(), revealed) << at;
  }
  stepSeconds(0.1);
  ASSERT_NE(newHeroShow(), nullptr) << "card 3 is a new hero";
  EXPECT_EQ(newHeroShow()->getHeroId(), 9);
  // At 0.1 seconds a card, two seconds would be more than enough for the remaining seven, so a
  // count still at 3 proves the hold.
  stepSeconds(2);
  EXPECT_EQ(s.revealedCount(), 3) << "held until the new-hero show closes";
  EXPECT_EQ(button("firstOkBtn"), nullptr);
  closeNewHeroShow();
  EXPECT_EQ(s.revealedCount(), 4) << "the next card at once";
  // Card 4 came with the closing, so half a second adds five more and reaches 9; the next tenth
  // brings card 10.
  stepSeconds(0.5);
  EXPECT_EQ(s.revealedCount(), 9);
  EXPECT_EQ(button("firstOkBtn"), nullptr);
  stepSeconds(0.1);
  EXPECT_EQ(s.revealedCount(), 10);
  EXPECT_NE(button("firstOkBtn"), nullptr) << "comes up as card 10 starts";
  // The new-hero show opens a little after its card starts, so the count of 10 is reached before
  // this layer exists.
  stepSeconds(0.15);
  ASSERT_NE(newHeroShow(), nullptr) << "card 10 is a new hero too";
  closeNewHeroShow();

  // Slots and the one rare glow (hero 9 has a base star of 3; heroes 1, 3 and 5 less).
  auto shown = cards();
  ASSERT_EQ(shown.size(), 10u);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(shown[static_cast<std::size_t>(n - 1)]->getPosition(),
              ExShowHeroRewardPop::tenSlot(n));
  }
  EXPECT_EQ(vxtest::findAllByName(s.getCardArea(), "rareGlow").size(), 1u);
  EXPECT_NE(vxtest::findByText(s.getCardArea(), "寒霜雪豹"), nullptr);
  // The title plate says what the cards are, inside its frame and clear of the cards.
  auto* title = s.getCardArea()->getChildByName("titleEffect");
  ASSERT_NE(title, nullptr);
  auto* words = dynamic_cast<engine::Label*>(vxtest::findByName(title, "titleText"));
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->getString(), "获得奖励");
  EXPECT_TRUE(vxtest::inside(worldRect(*words), worldRect(*title)));
  for (auto* card : shown) EXPECT_FALSE(overlaps(worldRect(*words), worldRect(*card)));
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_ten_show"));

  // Stage 2: only the owned heroes of slots 2 and 7 turn into stones; the first OK acts once.
  tap(*button("firstOkBtn"));
  stepFrames(1);
  EXPECT_EQ(s.getStage(), 2);
  // Gives the conversion and the fade-in of the final buttons time to end; the opacity check below
  // relies on it.
  stepSeconds(1.1);
  // The list is fetched again because converted slots now hold other nodes, and the pointers
  // gathered in stage 1 may be stale.
  shown = cards();
  ASSERT_EQ(shown.size(), 10u);
  for (int n = 1; n <= 10; ++n) {
    const bool owned = n == 2 || n == 7;
    // Slots 3 and 10 hold the new heroes and stay hero cards. The other six untouched slots were
    // items from the start, so they must not be hero nodes either.
    const bool hero = n == 3 || n == 10;
    engine::Node* card = nullptr;
    // Finds the card by its place rather than its index, so the check does not depend on where a
    // replacement card sits among the children.
    for (auto* c : shown) {
      if (c->getPosition() == ExShowHeroRewardPop::tenSlot(n)) card = c;
    }
    ASSERT_NE(card, nullptr) << n;
    EXPECT_EQ(dynamic_cast<HeroNode*>(card) != nullptr, hero) << n;
    if (owned) {
      auto* stones = dynamic_cast<ItemNode*>(card);
      ASSERT_NE(stones, nullptr) << n;
      EXPECT_EQ(stones->getCountText(), n == 2 ? "10" : "15");
    }
  }
  EXPECT_EQ(vxtest::findAllByName(s.getCardArea(), "cardName").size(), 10u);
  EXPECT_EQ(button("firstOkBtn"), nullptr);
  ASSERT_NE(button("tryAgainBtn"), nullptr);
  EXPECT_EQ(button("tryAgainBtn")->getOpacity(), 255);
  // Ten draws cost 9000 against the 1000 a single show asks for, which is why the discount badge
  // is expected on this button.
  EXPECT_EQ(priceText(), "9000");
  EXPECT_NE(vxtest::findByName(button("tryAgainBtn"), "discountBadge"), nullptr);
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_ten_show_stones"));

  tap(*button("closeOkBtn"));
  stepFrames(2);
  EXPECT_EQ(dropTurnBacks, 1);
  // The fixture still holds the show at this point, so the background texture has to be released
  // by the closing itself and not by the destructor.
  EXPECT_FALSE(engine::TextureCache::getInstance().hasTexture(ExShowHeroRewardPop::kBackground));
}

// Names wider than a slot (two item names of nine characters side by side) are drawn smaller
// so that neighbouring names keep apart, and the ten button's badge leaves its caption readable.
TEST_F(HeroShowTest, LongCardNamesKeepApartAndTheBadgeClearsTheCaption) {
  Value reply = json::parse(fx::kHeroDrawTenReply).value();
  // Hides the fixture file's helper of the same name on purpose within this test: these results
  // also carry a hero id and star level of 0.
  auto item = [](int id) {
    return Value{{"showType", 3}, {"petId", 0}, {"starLevel", 0}, {"itemId", id}, {"itemCount", 1}};
  };
  reply["resultList"][0] = item(2501);
  reply["resultList"][1] = item(2503);
  // Slots 3 and 10 are the new heroes of this reply. With both replaced, the timeline runs through
  // without a tap and the six seconds below suffice for all ten cards.
  reply["resultList"][2] = item(9000);  // no new hero holds the show
  reply["resultList"][9] = item(9000);
  auto& s = push(reply);
  stepSeconds(6);
  ASSERT_EQ(vxtest::findAllByName(s.getCardArea(), "cardName").size(), 10u);
  ASSERT_NE(button("firstOkBtn"), nullptr);
  tap(*button("firstOkBtn"));
  stepSeconds(3);
  ASSERT_NE(button("tryAgainBtn"), nullptr);
  auto textOf = [](engine::Node* n) {
    auto* label = dynamic_cast<engine::Label*>(n);
    return label ? label->getString() : std::string();
  };
  auto names = vxtest::findAllByName(s.getCardArea(), "cardName");
  // Starting the inner index at i + 1 compares each pair once and never a name with itself.
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_FALSE(overlaps(worldRect(*names[i]), worldRect(*names[j])))
          << textOf(names[i]) << " / " << textOf(names[j]);
    }
  }
  auto* again = dynamic_cast<VXPushButton*>(button("tryAgainBtn"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(vxtest::keepApart(worldRect(*vxtest::findByName(again, "discountBadge")),
                                worldRect(*again->getLabel()), RecruitDraw::kBadgeClearance));
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_ten_show_long_names"));
}

// No light of the show (flash, glow, frame, title, conversion, scan) runs through a card or a
// card's name: each either takes the whole card or name in, or stays clear of it; and only an
// outline stands over them, so every icon shows as it is. Both stages of a ten show and of a
// single show.
TEST_F(HeroShowTest, NoLightRunsThroughACardOrItsName) {
  // Gathers the cards and names as targets and the skeleton effects as lights, then compares their
  // rectangles in world space. Both lists must be non-empty, or the check would pass without
  // having looked at anything.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    std::vector<engine::Node*> targets = vxtest::findAllByName(show.get(), "card");
    for (auto* name : vxtest::findAllByName(show.get(), "cardName")) targets.push_back(name);
    ASSERT_FALSE(targets.empty());
    std::vector<engine::SkeletonAnimation*> lights;
    std::vector<engine::Node*> nodes{show.get()};
    // The list grows while it is walked, which visits the whole tree without recursion. It has to
    // be an index loop, because push_back can invalidate iterators.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      for (const auto& c : nodes[i]->getChildren()) nodes.push_back(c.get());
      auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(nodes[i]);
      // Plain nodes are passed over, and so is the container, which holds the cards of a single
      // show and is no light over them.
      if (!skeleton || skeleton == show->getContainer()) continue;
      // The scroll lies under the card area; every other effect is drawn over the cards.
      if (skeleton->getSkeletonData().path().find("juanzhou") != std::string::npos) continue;
      lights.push_back(skeleton);
    }
    ASSERT_FALSE(lights.empty());
    for (auto* light : lights) {
      const std::string path = light->getSkeletonData().path();
      const auto l = worldRect(*light);
      for (auto* target : targets) {
        // A target nobody can see at this moment cannot be crossed, so hidden and fully
        // transparent ones are skipped.
        if (!target->isVisible() || target->getOpacity() == 0) continue;
        const auto t = worldRect(*target);
        if (!overlaps(l, t)) continue;
        // Once the two overlap, the light must enclose the target completely: a frame larger than
        // the card passes, a strip across its middle fails.
        EXPECT_TRUE(inside(t, l)) << path << " runs through " << target->getName();
        EXPECT_TRUE(light->getSkeletonData().bounds().outline)
            << path << " hides " << target->getName();
      }
    }
  };
  // Closes each new-hero show inside the stepping condition, because the count would otherwise
  // stop there and never reach the target. The last card's show may open after the count is full,
  // hence the extra wait and second closing.
  auto revealAll = [&](std::size_t cards) {
    ASSERT_TRUE(stepUntil([&] {
      if (newHeroShow()) closeNewHeroShow();
      return show->revealedCount() == static_cast<int>(cards);
    }));
    stepSeconds(0.5);
    if (newHeroShow()) closeNewHeroShow();  // the last card's
    stepSeconds(0.5);
  };

  push(json::parse(fx::kHeroDrawTenReply).value());
  revealAll(10);
  check("ten, stage 1");
  tap(*button("firstOkBtn"));
  stepSeconds(3);
  check("ten, stage 2");
  LayerManager::popModule();
  stepFrames(2);

  // An owned hero is the single result that has both stages to look at: a hero card first, then
  // the stones after the OK.
  push(replyWith({ownedHero(1, 10)}));
  revealAll(1);
  check("single, stage 1");
  tap(*button("firstOkBtn"));
  stepSeconds(3);
  check("single, stage 2");
}

// The first result decides the course of a single show. A new hero is presented before its card
// and ends in stage 1, since nothing is converted; an owned hero waits for the OK; a plain item
// goes on to stage 2 by itself.
TEST_F(HeroShowTest, SingleShowsByTheirFirstCard) {
  struct Case {
    const char* name;
    Value reply;
    bool newHeroFirst;
    bool firstOk;    // the first OK button comes with the reveal
    int stageAfter;  // without a tap
  } cases[] = {
      {"new hero", replyWith({newHero(12, 3)}, Value::array({Value{{"id", 12}, {"starLevel", 3}}})),
       true, false, 1},
      {"owned hero", replyWith({ownedHero(1, 10)}), false, true, 1},
      {"plain item", replyWith({item(2251, 2)}), false, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = push(c.reply);
    // No time has passed since the push, so for a new hero the layer must be opened by the push
    // itself, before any card.
    EXPECT_EQ(newHeroShow() != nullptr, c.newHeroFirst);
    if (c.newHeroFirst) {
      stepSeconds(1);
      EXPECT_EQ(s.revealedCount(), 0);
      closeNewHeroShow();
      EXPECT_NE(button("tryAgainBtn"), nullptr) << "the final buttons at once";
      EXPECT_EQ(button("tryAgainBtn")->getOpacity(), 255);
    }
    EXPECT_EQ(button("firstOkBtn") != nullptr, c.firstOk);
    stepSeconds(0.2);
    EXPECT_EQ(s.revealedCount(), 1);
    EXPECT_EQ(s.getStage(), c.stageAfter);
    EXPECT_EQ(vxtest::findAllByName(s.getContainer(), "rareGlow").size(), 0u) << "never glows";
    // The title plate stands clear of the card's frame, the card, its name and the OK button.
    auto* title = vxtest::findByName(s.getContainer(), "titleEffect");
    ASSERT_NE(title, nullptr);
    // Not every case has all four nodes; the first OK, for one, exists only for the owned hero, so
    // absent ones are skipped.
    for (const char* other : {"frameEffect", "card", "cardName", "firstOkBtn"}) {
      if (auto* node = vxtest::findByName(s.getContainer(), other)) {
        EXPECT_FALSE(overlaps(worldRect(*title), worldRect(*node))) << other;
      }
    }
    if (c.firstOk) {
      tap(*button("firstOkBtn"));
      stepSeconds(1.1);
      EXPECT_EQ(s.getStage(), 2);
      auto* stones = dynamic_cast<ItemNode*>(cards().back());
      ASSERT_NE(stones, nullptr);
      EXPECT_EQ(stones->getCountText(), "10");
    }
    // The plain item entered stage 2 without a tap and needs the same wait before its final
    // buttons are there.
    if (c.stageAfter == 2) stepSeconds(1.1);
    ASSERT_NE(button("tryAgainBtn"), nullptr);
    EXPECT_EQ(priceText(), "1000");
    LayerManager::popModule();
    stepFrames(2);
  }
  // One event for each of the three shows, although they were popped from outside and not closed
  // by their own button.
  EXPECT_EQ(dropTurnBacks, 3);
}

// A plain item's amount no reward can have is left off its card, and an item no table knows is
// named as an unknown reward.
TEST_F(HeroShowTest, AnItemCardShowsNoAmountItCannotHaveAndNamesAnUnknownItem) {
  // Takes the amount as a JSON value, so that negative, huge and fractional numbers reach the
  // parser unchanged.
  auto plain = [](int id, Value count) {
    return Value{{"showType", 3}, {"itemId", id}, {"itemCount", std::move(count)}};
  };
  // The expected name is read from the item table, so the test follows the data; an empty one
  // would make the caption checks meaningless.
  const std::string known =
      json::getString(gameData().getRowByPrimaryKey("ItemInfoList", "2251"), "name");
  ASSERT_FALSE(known.empty());
  // Amount and name are judged apart: an impossible amount such as 2.5 disappears while the name
  // stays, and an unknown item keeps its valid 3 while its name falls back.
  const struct {
    const char* name;
    Value result;
    std::string count;
    std::string caption;
  } cases[] = {
      {"a count below 0", plain(2251, -1), "", known},
      {"a count past any", plain(2251, 1e300), "", known},
      {"a fraction", plain(2251, 2.5), "", known},
      {"an item no table knows", plain(987654, 3), "3", std::string(LANGUAGE_TIPS_UNKNOWN_REWARD)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = push(replyWith({c.result}));
    stepSeconds(1.5);
    auto* card = dynamic_cast<ItemNode*>(cards().back());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getCountText(), c.count);
    EXPECT_EQ(card->isCountShown(), !c.count.empty());
    auto* caption = dynamic_cast<engine::Label*>(vxtest::findByName(s.getContainer(), "cardName"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), c.caption);
    if (c.count == "3") {
      EXPECT_TRUE(saveScreenShot(scene(), "recruit_single_unknown_item"));
    }
    LayerManager::popModule();
    stepFrames(2);
  }
}

// A hero card of a hero no table has is named as an unknown reward, never left without a name:
// an owned hero's card, and a new hero's show and card.
TEST_F(HeroShowTest, AHeroCardOfAHeroNoTableHasNamesAnUnknownReward) {
  for (const bool isNew : {false, true}) {
    SCOPED_TRACE(isNew ? "new" : "owned");
    auto& s = push(replyWith({isNew ? newHero(987654, 3) : ownedHero(987654, 10)}));
    if (isNew) {
      ASSERT_NE(newHeroShow(), nullptr);
      auto* name = dynamic_cast<engine::Label*>(vxtest::findByName(newHeroShow(), "heroName"));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->getString(), LANGUAGE_TIPS_UNKNOWN_REWARD);
      closeNewHeroShow();
    }
    stepSeconds(0.2);
    ASSERT_EQ(s.revealedCount(), 1);
    auto* caption = dynamic_cast<engine::Label*>(vxtest::findByName(s.getContainer(), "cardName"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), LANGUAGE_TIPS_UNKNOWN_REWARD);
    LayerManager::popModule();
    stepFrames(2);
  }
}

TEST_F(HeroShowTest, TheTutorialsOkStepStandsOnTheClosingButton) {
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap::fromGameData());
  // Puts the guide at step 1:4 before the show opens, so that the show itself has to bring the
  // step up.
  guide.skipGuideOnGI(1, 4, false);
  push(replyWith({newHero(12, 3)}, Value::array({Value{{"id", 12}, {"starLevel", 3}}})));
  // The step must wait while the new hero is presented, as the closing button it points at appears
  // only after that layer is gone.
  EXPECT_EQ(guide.getCurrentGuideLayer().first, nullptr);
  closeNewHeroShow();
  ASSERT_NE(guide.getCurrentGuideLayer().first, nullptr);
  EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{1, 4}));
  // The position to ask for next moves on as soon as a step is shown, so it already reads 1:5
  // while 1:4 is still on screen.
  EXPECT_EQ(guide.getGuideSteps(), (GuidePosition{1, 5}));
  // Its tap completes the step before the page below enters again and asks for step 1:5.
  stepSeconds(1);
  tap(*button("closeOkBtn"));
  EXPECT_FALSE(guide.isGuiding());
  stepFrames(2);
}

TEST_F(HeroShowTest, AnEmptyResultListClosesTheShowAtOnce) {
  push(replyWith({}));
  // The base module and the show. The show is still on the stack right after the push, closes
  // within the next 0.2 seconds, and sends its refresh event as any other closing does.
  EXPECT_EQ(LayerManager::moduleCount(), 2u);
  stepSeconds(0.2);
  EXPECT_EQ(LayerManager::moduleCount(), 1u);
  EXPECT_EQ(dropTurnBacks, 1);
}

TEST_F(HeroShowTest, DrawAgainStaysOnThisServerAndHandsTheCountdownsBack) {
  // The recruitment page beneath the show.
  server.answer(fx::kOpenPath, {.body = R"({"result":0,"petCD":0,"itemCD":0})"});
  vx::createExchangeLayer(LayerManager::getBaseLayer());
  settle();
  ExchangeLayer* page = nullptr;
  // The page is picked by type from the layouts of the top module. This has to happen before the
  // show is pushed, since the show then becomes the top.
  for (auto* layer : LayerManager::topModuleLayouts()) {
    if (auto* p = dynamic_cast<ExchangeLayer*>(layer)) page = p;
  }
  ASSERT_NE(page, nullptr);
  auto& s = push(replyWith({ownedHero(1, 10)}));
  stepSeconds(1.5);
  tap(*button("firstOkBtn"));
  stepSeconds(1.1);

  // Refused, empty, unreachable: a toast each, the final state stays.
  const std::pair<ScriptedReply, std::string> failures[] = {
      {{.body = R"({"result":2,"msg":"钻石不足"})"}, "钻石不足"},
      {{.body = "{}"}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {{.dropConnection = true}, std::string(LANGUAGE_TIPS_WEBERROR)},
  };
  for (const auto& [reply, toast] : failures) {
    server.answer(fx::kDrawPath, reply);
    tap(*button("tryAgainBtn"));
    settle();
    EXPECT_NE(findOnScreenByText(toast), nullptr) << toast;
    EXPECT_EQ(s.getStage(), 2);
    EXPECT_NE(button("tryAgainBtn"), nullptr);
    // Lets the toast go before the next attempt. The last two failures share one text, so a
    // lingering toast could pass for the new one.
    stepSeconds(3);
  }

  // Ten again, from a reply that names another server: no move, stored, counted, handed back.
  vx::config().allowGameServer("http://127.0.0.1:1");
  auto ten = json::parse(fx::kHeroDrawTenReply).value();
  ten["serverAddress"] = "http://127.0.0.1:1";
  ten["token"] = "t";
  ten["petCD"] = 50;
  // The delay keeps the request open long enough for the second tap to arrive while the first is
  // unanswered.
  server.answer(fx::kDrawPath, {.body = ten.dump(), .delayMs = 20});
  tap(*button("tryAgainBtn"));
  tap(*button("tryAgainBtn"));  // waits for the reply
  settle();
  // Three failures plus one successful draw; a fifth request would mean the second tap was sent
  // too.
  EXPECT_EQ(server.requestCount(fx::kDrawPath), 4u);
  auto sent = server.requests().back();
  // The request repeats the single draw that was on screen, yet the reply holds ten results, and
  // the show follows the reply by turning into a ten show.
  EXPECT_EQ(sent.params.find("sum")->second, "1") << "the size of the shown draw";
  EXPECT_EQ(GAME_API, server.baseUrl() + "/game/");
  EXPECT_EQ(gameUser().getIngot(), 18888);
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(show.get(), "goldNum"))->getString(),
            "18888");
  EXPECT_EQ(page->heroCountdown(), 49) << "the page beneath shows the new countdown";
  EXPECT_EQ(s.getStage(), 1);
  EXPECT_TRUE(s.isTenShow());
  EXPECT_EQ(DBTableHero::getData(kShowUser, Value{{"heroid", 9}}).value("star", 0), 3);
  // Takes back the server address allowed above, so later tests start from the default
  // configuration.
  vx::Config::reset();
}

TEST_F(HeroShowTest, DrawTenAgainCountsTheTenDrawsOnThePageBeneath) {
  gameUser().setRecruitTotal(0);
  server.answer(fx::kOpenPath, {.body = fx::kOpenReply});
  vx::createExchangeLayer(LayerManager::getBaseLayer());
  settle();
  int counted = 0;
  // The fixture is the owner, so TearDown removes this listener together with the fixture's own.
  vx::addEventListener(
      {CUSTOM_EVENT::REFRESH_RECUIT_COUNT, [&](engine::EventCustom&) { ++counted; }, this});
  auto& s = push(json::parse(fx::kHeroDrawTenReply).value());
  // Walks through both holds: half a second reaches the new hero of card 3, and after closing it
  // 0.8 seconds covers cards 4 to 10 and the opening of the last new-hero show.
  stepSeconds(0.5);
  closeNewHeroShow();
  stepSeconds(0.8);
  closeNewHeroShow();
  tap(*button("firstOkBtn"));
  stepSeconds(1.1);
  server.answer(fx::kDrawPath, {.body = fx::kHeroDrawTenReply});
  tap(*button("tryAgainBtn"));
  settle();
  EXPECT_EQ(server.requests().back().params.find("sum")->second, "10");
  EXPECT_EQ(gameUser().getRecruitTotal(), 7);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(s.revealedCount(), 0) << "the show starts over from the scroll";
  // The restarted timeline has the same hold: without it, 0.6 seconds would have brought more than
  // three cards.
  stepSeconds(0.6);
  EXPECT_EQ(s.revealedCount(), 3);
  EXPECT_NE(newHeroShow(), nullptr);
}

// Here the new-hero layer hangs on the starter pick instead of the draw show, and the pick's
// callback has to wait until the player has confirmed the hero.
TEST_F(HeroShowTest, TheStarterPickPresentsItsHeroThroughTheNewHeroShow) {
  server.answer(gameloop::kStarterPickPath, {.body = gameloop::kStarterPickReply});
  bool called = false;
  auto layer =
      vx::createScreen(vx::screens::GUIDE_SELECT_HERO, {.callback = [&] { called = true; }});
  auto* pick = dynamic_cast<GuideSelectHeroLayer*>(layer.get());
  ASSERT_NE(pick, nullptr);
  scene().addChild(layer);
  stepSeconds(2);
  // Requests the hero directly instead of tapping a button; settle() then lets the scripted reply
  // arrive before the layer is looked for.
  pick->getPet();
  settle();
  stepSeconds(1);
  auto* hero = dynamic_cast<ExGetNewHeroLayer*>(pick->getChildByName(ExGetNewHeroLayer::kName));
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->getHeroId(), 37);
  EXPECT_NE(vxtest::findByName(hero, "figure"), nullptr);
  EXPECT_EQ(vxtest::findAllByName(hero, "star").size(), 1u);
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_new_hero_show"));
  EXPECT_FALSE(called);
  tap(*vxtest::findByName(hero, "okBtn"));
  stepFrames(2);
  EXPECT_TRUE(called);
  EXPECT_EQ(pick->getChildByName(ExGetNewHeroLayer::kName), nullptr);
}

}  // namespace
}  // namespace vxtest
