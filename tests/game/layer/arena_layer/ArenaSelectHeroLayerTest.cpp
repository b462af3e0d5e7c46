// The hero draft screen as both players see it: the turns of each pick order with their quotas,
// clock and markers, the list taps and slot taps of a turn, the automatic pick, the 1005
// messages the server receives, the rival's picks arriving over the socket with their checks,
// the rival's time-out, the server's kick-out and the finish countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/arena_layer/ArenaBattleSeries.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/arena_layer/ArenaDraftFixture.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using DraftState = ArenaSelectHeroLayer::State;
using DraftIds = std::vector<std::int64_t>;

class ArenaSelectHeroLayerTest : public ArenaDraftFixture {
 protected:
  // The heroes shown in the slots of one bar, "-" for an empty slot, slot 1 first.
  static std::string barHeroes(const ArenaSelectHeroLayer& draft, bool rival) {
    std::string out;
    for (int slot = 1; slot <= 5; ++slot) {
      auto* s = rival ? draft.enemySlot(slot) : draft.playerSlot(slot);
      auto* hero = dynamic_cast<HeroNode*>(s->getChildByName("slotHero"));
      out += (slot > 1 ? " " : "") + (hero ? std::to_string(hero->getHeroId()) : std::string("-"));
    }
    return out;
  }
  static std::string markedSlots(const ArenaSelectHeroLayer& draft, bool rival) {
    std::string out;
    for (int slot = 1; slot <= 5; ++slot) {
      auto* s = rival ? draft.enemySlot(slot) : draft.playerSlot(slot);
      if (s->getChildByName("slotMarker")) out += std::to_string(slot);
    }
    return out;
  }
  void confirmTurn(const ArenaSelectHeroLayer& draft) {
    ASSERT_NE(draft.confirmButton(), nullptr);
    ASSERT_TRUE(draft.confirmButton()->isEnable());
    tap(*draft.confirmButton());
    stepSeconds(0.5);
  }
  void pickAndConfirm(const ArenaSelectHeroLayer& draft, const DraftIds& ids) {
    for (auto id : ids) tapDraftHero(draft, id);
    confirmTurn(draft);
  }
};

TEST_F(ArenaSelectHeroLayerTest, PlayerFirstDraftsOneThreeTwoTwoTwoAndSendsEachTurn) {
  auto draft = openDraft(1);
  stepSeconds(1.5);
  EXPECT_EQ(draft->state(), DraftState::Intro);
  EXPECT_NE(findByName("draftCoin"), nullptr);
  EXPECT_EQ(findByName("turnClock"), nullptr);
  EXPECT_NE(findByText("阿明"), nullptr);
  EXPECT_NE(findByText("玩家"), nullptr);
  stepSeconds(5.5);

  ASSERT_EQ(draft->state(), DraftState::PlayerTurn);
  EXPECT_EQ(draft->quota(), 1);
  EXPECT_EQ(markedSlots(*draft, false), "1");
  EXPECT_TRUE(draft->heroList()->isVisible());
  EXPECT_NE(findByText("00:00:15"), nullptr);
  stepSeconds(2);
  EXPECT_FLOAT_EQ(draft->playerBar()->getPosition().y, ArenaSelectHeroLayer::kBarRise);
  EXPECT_NE(findByText("00:00:13"), nullptr);
  EXPECT_FALSE(draft->confirmButton()->isEnable());
  auto shot = saveScreenShot(scene(), "arena_draft_player_turn");
  ASSERT_TRUE(shot);

  tapDraftHero(*draft, 3);
  pickAndConfirm(*draft, {});
  EXPECT_EQ(sentChoices(1), (std::vector<DraftIds>{{3}}));
  ASSERT_EQ(draft->state(), DraftState::RivalTurn);
  EXPECT_EQ(draft->rivalQuota(), 3);
  EXPECT_EQ(markedSlots(*draft, true), "345");
  EXPECT_EQ(markedSlots(*draft, false), "");
  EXPECT_FALSE(draft->heroList()->isVisible());
  EXPECT_NE(findByName("draftBlocker"), nullptr);
  EXPECT_NE(findByName("rivalBanner"), nullptr);
  // The confirmed hero left the list.
  EXPECT_EQ(draft->candidates(), (DraftIds{1, 2, 4, 5, 6, 7, 8}));

  rivalSends({21, 22, 23});
  ASSERT_EQ(draft->state(), DraftState::PlayerTurn);
  EXPECT_EQ(barHeroes(*draft, true), "- - 23 22 21");
  EXPECT_EQ(draft->enemySlot(5)->getChildByName("slotTag"), nullptr);
  EXPECT_NE(draft->enemySlot(1)->getChildByName("slotTag"), nullptr);
  EXPECT_EQ(markedSlots(*draft, true), "");
  EXPECT_EQ(findByName("draftBlocker"), nullptr);
  EXPECT_EQ(draft->quota(), 2);
  EXPECT_EQ(markedSlots(*draft, false), "23");

  pickAndConfirm(*draft, {1, 2});
  EXPECT_EQ(sentChoices(1), (std::vector<DraftIds>{{1, 2}}));
  EXPECT_EQ(draft->rivalQuota(), 2);
  EXPECT_EQ(markedSlots(*draft, true), "12");
  rivalSends({21, 22, 23, 24, 25});
  EXPECT_EQ(barHeroes(*draft, true), "25 24 23 22 21");
  ASSERT_EQ(draft->state(), DraftState::PlayerTurn);
  EXPECT_EQ(draft->quota(), 2);

  // The player's last turn, ending after the rival's last picks, starts the countdown.
  pickAndConfirm(*draft, {5, 4});
  EXPECT_EQ(sentChoices(1), (std::vector<DraftIds>{{5, 4}}));
  EXPECT_EQ(draft->selectedHeroList(), (DraftIds{3, 1, 2, 5, 4}));
  EXPECT_EQ(barHeroes(*draft, false), "3 1 2 5 4");
  ASSERT_EQ(draft->state(), DraftState::Countdown);
  auto* countdown = dynamic_cast<engine::Label*>(findByName("finishCountdown"));
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->getString(), "3");
  stepSeconds(1);
  EXPECT_EQ(countdown->getString(), "2");
  stepSeconds(1);
  EXPECT_EQ(countdown->getString(), "1");
  EXPECT_EQ(findByName(ArenaBattleSeries::kName), nullptr);
  http.answer("/game/startChallenge", {.delayMs = 400});
  stepSeconds(1.05);
  EXPECT_EQ(draft->state(), DraftState::Battle);
  // The series has started; the draft stays under its blocker until the first start reply.
  EXPECT_NE(findByName(ArenaBattleSeries::kName), nullptr);
  EXPECT_EQ(draft->getParent() != nullptr, true);
  EXPECT_NE(findByName("draftBlocker"), nullptr);
}

TEST_F(ArenaSelectHeroLayerTest, RivalFirstGivesThePlayerThreeThenTwoAndEndsOnTheRivalsPicks) {
  auto draft = openDraft(0);
  finishDraftIntro();
  ASSERT_EQ(draft->state(), DraftState::RivalTurn);
  EXPECT_EQ(draft->rivalQuota(), 1);
  EXPECT_EQ(markedSlots(*draft, true), "5");
  rivalSends({21});
  ASSERT_EQ(draft->state(), DraftState::PlayerTurn);
  EXPECT_EQ(draft->quota(), 3);
  EXPECT_EQ(markedSlots(*draft, false), "123");
  pickAndConfirm(*draft, {1, 2, 3});
  EXPECT_EQ(draft->rivalQuota(), 2);
  rivalSends({21, 22, 23});
  EXPECT_EQ(draft->quota(), 2);
  EXPECT_EQ(markedSlots(*draft, false), "45");
  pickAndConfirm(*draft, {4, 5});
  ASSERT_EQ(draft->state(), DraftState::RivalTurn);
  EXPECT_EQ(draft->rivalQuota(), 2);
  EXPECT_EQ(sentChoices(2), (std::vector<DraftIds>{{1, 2, 3}, {4, 5}}));
  // The rival's last picks, after the player's last turn, start the countdown.
  rivalSends({21, 22, 23, 24, 25});
  EXPECT_EQ(draft->state(), DraftState::Countdown);
  EXPECT_NE(findByName("finishCountdown"), nullptr);
}

TEST_F(ArenaSelectHeroLayerTest, TurnPicksFollowSlotOrderThroughQuotaRemovalAndRepick) {
  auto draft = openDraft(0);
  finishDraftIntro();
  rivalSends({21});
  ASSERT_EQ(draft->quota(), 3);
  for (std::int64_t id : {1, 2, 3}) tapDraftHero(*draft, id);
  EXPECT_TRUE(draft->confirmButton()->isEnable());
  EXPECT_EQ(barHeroes(*draft, false), "1 2 3 - -");

  // Beyond the quota: a toast and no pick.
  tapDraftHero(*draft, 4);
  EXPECT_NE(findByText(LANGUAGE_KEY_ARENA_SELECTHERO(3)), nullptr);
  EXPECT_EQ(draft->turnPicks(), (DraftIds{1, 2, 3}));

  // A tap on a picked hero in the list removes it and disables the button again.
  tapDraftHero(*draft, 3);
  EXPECT_EQ(draft->turnPicks(), (DraftIds{1, 2}));
  EXPECT_FALSE(draft->confirmButton()->isEnable());
  EXPECT_EQ(barHeroes(*draft, false), "1 2 - - -");
  tapDraftHero(*draft, 3);

  // The middle slot's portrait removes its pick; the next pick fills that slot.
  auto* middle = draft->playerSlot(2)->getChildByName("slotHero");
  ASSERT_NE(middle, nullptr);
  tap(*middle);
  stepFrames(2);
  EXPECT_EQ(barHeroes(*draft, false), "1 - 3 - -");
  EXPECT_FALSE(draft->confirmButton()->isEnable());
  auto* cell = draft->heroList()->cellAtIndex(1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->getChildByName("selectRing"), nullptr);
  tapDraftHero(*draft, 6);
  EXPECT_EQ(barHeroes(*draft, false), "1 6 3 - -");
  EXPECT_NE(draft->heroList()->cellAtIndex(5)->getChildByName("selectRing"), nullptr);
  confirmTurn(*draft);
  // The message as the server receives it: one char for the count, then the ids in slot order.
  const Bytes expected = makeFrame(1005, body().c(3).i(1).i(6).i(3));
  pump([&] { return server.received().size() >= expected.size(); });
  EXPECT_EQ(server.received(), expected);
  // The confirmed portraits no longer answer taps.
  auto* kept = dynamic_cast<HeroNode*>(draft->playerSlot(2)->getChildByName("slotHero"));
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->isClickable());
}

TEST_F(ArenaSelectHeroLayerTest, ClockRunningOutPicksTheStrongestRemainingHeroes) {
  auto draft = openDraft(0);
  finishDraftIntro();
  rivalSends({21});
  pickAndConfirm(*draft, {1, 2, 3});
  rivalSends({21, 22, 23});
  ASSERT_EQ(draft->quota(), 2);
  sentChoices(1);
  // One of two picked; the strongest left is hero 4, but it is the one picked: hero 5 joins.
  tapDraftHero(*draft, 4);
  stepSeconds(14);
  EXPECT_EQ(draft->state(), DraftState::PlayerTurn);
  EXPECT_NE(findByText("00:00:01"), nullptr);
  stepSeconds(1.5);
  EXPECT_EQ(sentChoices(1), (std::vector<DraftIds>{{4, 5}}));
  EXPECT_EQ(draft->state(), DraftState::RivalTurn);
  EXPECT_NE(scene().getChildByName(LayerManager::kShieldName), nullptr);
}

class ArenaDraftOneHeroTest : public ArenaSelectHeroLayerTest {
 protected:
  int draftHeroCount() const override { return 1; }
};

TEST_F(ArenaDraftOneHeroTest, AutomaticPickWithTooFewCandidatesSendsWhatThereIs) {
  auto draft = openDraft(0);
  finishDraftIntro();
  rivalSends({21});
  ASSERT_EQ(draft->quota(), 3);
  stepSeconds(15.5);
  EXPECT_EQ(sentChoices(1), (std::vector<DraftIds>{{1}}));
  EXPECT_EQ(draft->state(), DraftState::RivalTurn);
  EXPECT_EQ(draft->selectedHeroList(), (DraftIds{1}));
}

TEST_F(ArenaSelectHeroLayerTest, RivalPicksCountOnlyFromTheRivalInTheRivalsTurn) {
  auto draft = openDraft(1);
  stepSeconds(2);
  // The player begins: a list during the intro is no pick.
  rivalSends({21});
  EXPECT_EQ(draft->enemyHeroData().size(), 0u);
  finishDraftIntro();
  ASSERT_EQ(draft->state(), DraftState::PlayerTurn);
  // In the player's own turn: ignored, the turn goes on.
  rivalSends({21, 22});
  EXPECT_EQ(draft->enemyHeroData().size(), 0u);
  EXPECT_EQ(draft->state(), DraftState::PlayerTurn);
  pickAndConfirm(*draft, {1});
  ASSERT_EQ(draft->state(), DraftState::RivalTurn);

  struct DraftIgnoredPicks {
    const char* why;
    std::int64_t sender;
  };
  const DraftIgnoredPicks ignored[] = {{"the player's own id", kDraftUser}, {"another player", 77}};
  for (const auto& c : ignored) {
    SCOPED_TRACE(c.why);
    rivalSends({31, 32, 33}, c.sender);
    EXPECT_EQ(draft->state(), DraftState::RivalTurn);
    EXPECT_EQ(barHeroes(*draft, true), "- - - - -");
  }
  // Data without a sender.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RIVAL_TEAM,
                    Value{{"list", Value::array({Value{{"heroID", 31}}})}});
  EXPECT_EQ(draft->state(), DraftState::RivalTurn);

  // The rival's list: repeated heroes count once and never more than five.
  rivalSends({21, 21, 22, 23, 24, 25, 26, 27});
  EXPECT_EQ(barHeroes(*draft, true), "25 24 23 22 21");
  EXPECT_EQ(draft->state(), DraftState::PlayerTurn);
}

TEST_F(ArenaSelectHeroLayerTest, ListFromTheIntroIsShownWhenTheRivalsTurnStarts) {
  auto draft = openDraft(0);
  stepSeconds(2);
  rivalSends({21});
  EXPECT_EQ(draft->state(), DraftState::Intro);
  EXPECT_EQ(barHeroes(*draft, true), "- - - - -");
  finishDraftIntro();
  EXPECT_EQ(barHeroes(*draft, true), "- - - - 21");
  EXPECT_EQ(draft->state(), DraftState::PlayerTurn);
  EXPECT_EQ(draft->quota(), 3);
}

TEST_F(ArenaSelectHeroLayerTest, SilentRivalClosesTheDraftAfterTwentySeconds) {
  auto draft = openDraft(0);
  finishDraftIntro();
  ASSERT_EQ(draft->state(), DraftState::RivalTurn);
  stepSeconds(19);
  EXPECT_NE(draft->getParent(), nullptr);
  stepSeconds(1.5);
  EXPECT_EQ(draft->getParent(), nullptr);
  EXPECT_NE(findByText(LANGUAGE_KEY_ERROR_NETWORK), nullptr);
  EXPECT_FALSE(IS_HAVE_ARENASELECT_LAYER);
}

TEST_F(ArenaSelectHeroLayerTest, KickOutClosesTheDraftInAnyState) {
  struct DraftKickCase {
    const char* when;
    int first;
    double after;
    int frame;  // 5035 or 5040
  };
  const DraftKickCase cases[] = {
      {"coin toss", 1, 1.5, 5035},
      {"player's turn", 1, 8, 5040},
      {"rival's turn", 0, 8, 5035},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    engine::TextureCache::getInstance().addImage(ArenaSelectHeroLayer::kBackground);
    auto draft = openDraft(c.first);
    stepSeconds(c.after);
    IS_HAVE_ARENASELECT_LAYER = true;
    push(makeFrame(static_cast<std::uint16_t>(c.frame),
                   c.frame == 5035 ? body().i(1).c(15) : body()));
    stepFrames(2);
    EXPECT_EQ(draft->getParent(), nullptr);
    EXPECT_FALSE(IS_HAVE_ARENASELECT_LAYER);
    EXPECT_FALSE(engine::TextureCache::getInstance().hasTexture(ArenaSelectHeroLayer::kBackground));
    // Nothing of the closed draft goes on: no message later.
    stepSeconds(20);
    EXPECT_TRUE(sentChoices().empty());
  }
}

TEST_F(ArenaSelectHeroLayerTest, PicksSurviveScrollingTheirCellsOutOfView) {
  ownHeroes(20);
  auto draft = openDraft(0);
  finishDraftIntro();
  rivalSends({21});
  ASSERT_EQ(draft->quota(), 3);
  auto* list = draft->heroList();
  EXPECT_FALSE(findByName("leftArrow")->isVisible());
  EXPECT_TRUE(findByName("rightArrow")->isVisible());
  tapDraftHero(*draft, 1);
  tapDraftHero(*draft, 2);

  list->setContentOffset(list->minContainerOffset());
  stepFrames(2);
  EXPECT_TRUE(findByName("leftArrow")->isVisible());
  EXPECT_FALSE(findByName("rightArrow")->isVisible());
  EXPECT_EQ(list->cellAtIndex(0), nullptr);
  // Removed through its slot while its cell is out of view.
  tap(*draft->playerSlot(1)->getChildByName("slotHero"));
  stepFrames(2);
  EXPECT_EQ(barHeroes(*draft, false), "- 2 - - -");

  list->setContentOffset({0, 0});
  stepFrames(2);
  EXPECT_TRUE(findByName("rightArrow")->isVisible());
  auto* first = list->cellAtIndex(0);
  auto* second = list->cellAtIndex(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->getChildByName("selectRing"), nullptr);
  EXPECT_NE(second->getChildByName("selectRing"), nullptr);
  EXPECT_EQ(findAllByName(draft->playerBar(), "slotHero").size(), 1u);
}

}  // namespace
}  // namespace vxtest
