// What the player does in the team-copy room and what the room does by itself, against the
// loopback socket and game servers: the exact frames of every outbound message, ready and fight
// with the not-ready refusal, removal, the world invitation's cooldown, the hero choice through
// the line-up screen, quick phrases and their bubbles, and the robot member.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXSprite.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/multiCopy/MultiCopySpeekWord.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/multiCopy/MultiCopyRoomTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {
namespace {

using Room = MultiCopyPrepareLayer;
using Value = engine::json::Value;
namespace json = engine::json;

std::string roomButtonCaption(VXPushButton* button) {
  auto* label = dynamic_cast<engine::Label*>(button->getLabel());
  return label ? label->getString() : "";
}

class MultiCopyActionsTest : public MultiCopyRoomTest {
 protected:
  // A member's room: the captain 11 on stand 1, the player on stand 2 without a hero.
  Room* openMemberRoom() {
    Room* r = openRoom(Value{{"id", -1},
                             {"fristID", 1},
                             {"previouseTeam",
                              Value::array({Value{{"roleID", 11},
                                                  {"name", "队长甲"},
                                                  {"isCaptain", true},
                                                  {"heroID", 1},
                                                  {"fightVim", 5000},
                                                  {"star", 3},
                                                  {"didPrepare", 0}}})}});
    return r;
  }
  SelectHeroNewLayer* lineup() {
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* s = dynamic_cast<SelectHeroNewLayer*>(layer)) return s;
    }
    return nullptr;
  }
  void chooseHero(long long heroId) {
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MULTICOPY_PREPAREHERO, Value{{"heroId", heroId}});
  }
};

// --- Fight, removal and the world invitation: the captain's room ---

TEST_F(MultiCopyActionsTest, TheCaptainFightsOnlyWithCompanyAndOnceUntilRefused) {
  Room* r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  // Alone: one player can't fight; nothing is sent.
  tap(*r->readyButton());
  EXPECT_TRUE(toastShows(LANGUAGE_MULTICOPY_TIPS17));
  EXPECT_TRUE(sentFrames().empty());

  // With a member (even one without a hero): message 1015 with an empty body, once.
  push(joinedFrame(42, "阿明"));
  tap(*r->readyButton());
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{Bytes{0x00, 0x04, 0x03, 0xF7}}));
  EXPECT_TRUE(r->isBeginFight());
  tap(*r->readyButton());
  EXPECT_TRUE(sentFrames().empty());

  // Another error leaves the start pending; 6116 (a member not ready) lets fight be tapped again.
  push(errorFrame(6001, "别的错误"), [&] { return toasts.size() == 1; });
  EXPECT_TRUE(r->isBeginFight());
  push(errorFrame(Room::kNotReadyError, "有队员未准备"), [&] { return toasts.size() == 2; });
  EXPECT_EQ(toasts.back(), "有队员未准备");
  EXPECT_FALSE(r->isBeginFight());
  tap(*r->readyButton());
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{makeFrame(1015, {})}));
}

TEST_F(MultiCopyActionsTest, KickSendsTheMembersIdAndTheStandWaitsForTheServer) {
  Room* r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  push(joinedFrame(0x01020304, "阿明"));
  const auto& member = r->stand(1);
  ASSERT_TRUE(member.button->isVisible());
  tap(*member.button);
  EXPECT_EQ(waitFrames(1),
            (std::vector<Bytes>{Bytes{0x00, 0x08, 0x03, 0xF2, 0x01, 0x02, 0x03, 0x04}}));
  EXPECT_TRUE(member.hasHero);
  // The member left: the player is alone again, and a robot is asked for anew.
  EXPECT_FALSE(r->robotTimerArmed());
  draws.clear();
  push(leftFrame(0x01020304));
  EXPECT_FALSE(member.hasHero);
  EXPECT_TRUE(r->robotTimerArmed());
  EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{6, 15}}));
}

TEST_F(MultiCopyActionsTest, AWorldInvitationGoesOutOncePerMinute) {
  Room* r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  tap(*r->worldInviteButton());
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{Bytes{0x00, 0x04, 0x03, 0xF4}}));
  EXPECT_TRUE(toastShows(LANGUAGE_MULTICOPY_TIPS12));
  stepSeconds(30);
  tap(*r->worldInviteButton());
  EXPECT_TRUE(toastShows(LANGUAGE_MULTICOPY_TIPS10));
  EXPECT_TRUE(sentFrames().empty());
  EXPECT_GT(r->worldInviteCD(), 0);
  stepSeconds(31.1);
  EXPECT_EQ(r->worldInviteCD(), 0);
  tap(*r->worldInviteButton());
  EXPECT_EQ(waitFrames(1).size(), 1u);
}

// A member taps a free stand: only the captain invites. The captain's tap opens nothing while the
// friend invitation pop-up is not built, and sends nothing.
TEST_F(MultiCopyActionsTest, OnlyTheCaptainInvitesFromAFreeStand) {
  Room* r = openMemberRoom();
  ASSERT_NE(r, nullptr);
  tap(*r->stand(4).placeholder);
  EXPECT_TRUE(toastShows(LANGUAGE_MULTICOPY_TIPS5));
  EXPECT_TRUE(sentFrames().empty());
}

// --- Ready and the hero choice: a member's room ---

TEST_F(MultiCopyActionsTest, ReadyNeedsAShownHeroAndFollowsTheServersNotice) {
  Room* r = openMemberRoom();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(roomButtonCaption(r->readyButton()), LANGUAGE_KEY_PREPARE);
  // No hero yet: refused, nothing sent.
  tap(*r->readyButton());
  EXPECT_TRUE(toastShows(LANGUAGE_MULTICOPY_TIPS13));
  EXPECT_EQ(r->readyMode(), Room::ReadyMode::Prepare);
  EXPECT_TRUE(sentFrames().empty());

  // The own plus opens the line-up in its one-hero mode, with the copy's grade limit.
  tap(*r->stand(2).placeholder);
  stepFrames(2);
  SelectHeroNewLayer* pick = lineup();
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->_battle_type, BattleType::MULTICOPY_DEFENCE);
  EXPECT_EQ(pick->_multiId, -1);
  EXPECT_EQ(pick->_multiQuiltyNum, r->copyRow().limitRank);
  EXPECT_EQ(json::toInteger<int>(pick->_instancingid), 1);
  // Saved without a hero: nothing sent, nothing pulses.
  chooseHero(-1);
  EXPECT_TRUE(sentFrames().empty());
  EXPECT_EQ(r->readyButton()->getNumberOfRunningActions(), 0u);
  LayerManager::popModule();
  stepFrames(2);

  // A hero placed and saved in the line-up: message 1009 with its id, the line-up gone, the
  // button pulsing; the figure waits for the server.
  tap(*r->stand(2).placeholder);
  stepFrames(2);
  pick = lineup();
  ASSERT_NE(pick, nullptr);
  pick->_Spine_List.push_back({1, nullptr, 180, nullptr});
  lineupLaunch::SavaDefenceTeamInfo(*pick);
  stepFrames(2);
  EXPECT_EQ(lineup(), nullptr);
  EXPECT_EQ(room(), r);
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{Bytes{0x00, 0x08, 0x03, 0xF1, 0, 0, 0, 1}}));
  EXPECT_EQ(r->selfRoleID(), 1);
  EXPECT_EQ(r->readyButton()->getNumberOfRunningActions(), 1u);
  stepSeconds(1.0);
  EXPECT_NEAR(r->readyButton()->getScale(), Room::kPulseScale, 0.01);
  EXPECT_FALSE(r->stand(2).hasPortrait);
  push(heroFrame(kRoomUser, 1, 1234, 3));
  ASSERT_TRUE(r->stand(2).hasPortrait);

  // Ready: message 1014 with 1; the button offers cancelling at once and stops pulsing, while
  // the ready mark and the ready flag wait for the server. The hero may still be changed.
  tap(*r->readyButton());
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{Bytes{0x00, 0x05, 0x03, 0xF6, 0x01}}));
  EXPECT_EQ(r->readyMode(), Room::ReadyMode::CancelPrepare);
  EXPECT_EQ(roomButtonCaption(r->readyButton()), LANGUAGE_KEY_CANCELPREPARE);
  EXPECT_EQ(r->readyButton()->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(r->readyButton()->getScale(), 1.0f);
  EXPECT_FALSE(r->didPrepared());
  EXPECT_FALSE(r->stand(2).prepareBg->isVisible());
  tap(*r->stand(2).button);
  stepFrames(2);
  ASSERT_NE(lineup(), nullptr);
  LayerManager::popModule();
  stepFrames(2);

  // The server's notice: the mark shows and the hero can no longer be changed.
  push(readyFrame(kRoomUser, true));
  EXPECT_TRUE(r->stand(2).prepareBg->isVisible());
  tap(*r->stand(2).button);
  stepFrames(2);
  EXPECT_EQ(lineup(), nullptr);
  EXPECT_TRUE(toastShows(LANGUAGE_MAINCITY_TIPS15));

  // Cancel: message 1014 with 0, back to ready.
  tap(*r->readyButton());
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{Bytes{0x00, 0x05, 0x03, 0xF6, 0x00}}));
  EXPECT_EQ(r->readyMode(), Room::ReadyMode::Prepare);

  // A later hero choice sends again but never pulses a second time.
  push(readyFrame(kRoomUser, false));
  chooseHero(3);
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{Bytes{0x00, 0x08, 0x03, 0xF1, 0, 0, 0, 3}}));
  EXPECT_EQ(r->readyButton()->getNumberOfRunningActions(), 0u);
}

// --- Quick phrases ---

TEST_F(MultiCopyActionsTest, AChosenPhraseIsSentAsItsNumber) {
  Room* r = openMemberRoom();
  ASSERT_NE(r, nullptr);
  tap(*r->phraseButton());
  auto* pop = dynamic_cast<MultiCopySpeekWord*>(r->getChildByName(MultiCopySpeekWord::kName));
  ASSERT_NE(pop, nullptr);
  auto* third = vxtest::findByName(pop, std::string(MultiCopySpeekWord::kLineName) + "3");
  ASSERT_NE(third, nullptr);
  EXPECT_NE(vxtest::findByText(pop, LANGUAGE_MULTICOPY_SPEEKWORDS[3]), nullptr);
  ASSERT_TRUE(saveScreenShot(scene(), "multicopy_room_phrases"));
  tap(*third);
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{Bytes{0x00, 0x05, 0x03, 0xF3, 0x03}}));
  stepFrames(2);
  EXPECT_EQ(r->getChildByName(MultiCopySpeekWord::kName), nullptr);
  // A tap beside the phrases only closes the pop-up.
  tap(*r->phraseButton());
  ASSERT_NE(r->getChildByName(MultiCopySpeekWord::kName), nullptr);
  tapAt({1000, 500});
  stepFrames(2);
  EXPECT_EQ(r->getChildByName(MultiCopySpeekWord::kName), nullptr);
  EXPECT_TRUE(sentFrames().empty());
}

TEST_F(MultiCopyActionsTest, PhraseBubblesShowTheLatestPhraseForThreeSeconds) {
  Room* r = openMemberRoom();
  ASSERT_NE(r, nullptr);
  push(joinedFrame(12, "队员乙"));  // on stand 3
  ASSERT_EQ(r->stand(3).roleID, 12);

  push(phraseFrame(11, 2));
  ASSERT_NE(r->stand(1).bubble, nullptr);
  auto* bubble = r->stand(1).bubble.get();
  EXPECT_EQ(r->stand(1).bubbleText->getString(), LANGUAGE_MULTICOPY_SPEEKWORDS[2]);
  EXPECT_GT(bubble->getPositionX(), 0);  // to the right of the figure
  stepSeconds(2);
  push(phraseFrame(11, 4));
  EXPECT_EQ(r->stand(1).bubble.get(), bubble);  // one bubble, its text replaced
  EXPECT_EQ(r->stand(1).bubbleText->getString(), LANGUAGE_MULTICOPY_SPEEKWORDS[4]);
  stepSeconds(2.5);  // 4.5 s after the first phrase: still there
  EXPECT_NE(r->stand(1).bubble, nullptr);
  stepSeconds(0.7);
  EXPECT_EQ(r->stand(1).bubble, nullptr);
  EXPECT_EQ(vxtest::findByName(r->stand(1).node.get(), "phraseBubble"), nullptr);

  // Stand 3 at the right edge: mirrored, to the left of the stand, the text upright.
  push(phraseFrame(12, 1));
  ASSERT_NE(r->stand(3).bubble, nullptr);
  auto* mirrored = r->stand(3).bubble.get();
  EXPECT_LT(mirrored->getPositionX(), 0);
  EXPECT_FLOAT_EQ(mirrored->getChildByName("bubbleBg")->getScaleX(), -1);
  EXPECT_FLOAT_EQ(r->stand(3).bubbleText->getScaleX(), 1);
  ASSERT_TRUE(saveScreenShot(scene(), "multicopy_room_bubbles"));
  stepSeconds(3.1);

  // Numbers outside the list and players on no stand show nothing.
  for (int phrase : {0, 6, 255}) {
    push(phraseFrame(11, phrase));
    EXPECT_EQ(r->stand(1).bubble, nullptr) << phrase;
  }
  push(phraseFrame(99, 1));
  for (int n = 1; n <= Room::kStands; ++n) EXPECT_EQ(r->stand(n).bubble, nullptr) << n;
}

// --- The robot member ---

TEST_F(MultiCopyActionsTest, ARoomLeftAloneAsksOnceForARobotThatStandsReady) {
  struct RoomRobotCase {
    const char* name;
    ScriptedReply reply;
    std::string_view toast;
    bool robot;
  };
  const RoomRobotCase cases[] = {
      {"accepted",
       {.body = R"({"result":0,"name":"机器人","rid":900,"petId":3,"star":6,"fightVIM":4321})"},
       "", true},
      {"refused", {.body = R"({"result":2,"msg":"暂无机器人"})"}, "暂无机器人", false},
      {"unreachable", {.dropConnection = true}, LANGUAGE_KEY_ERROR_NETWORK, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    http.answer("/game/addMoreEctypeRobot", c.reply);
    http.clearRequests();
    draws.clear();
    Room* r = openCaptainRoom();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{6, 15}}));
    stepSeconds(robotDelay - 0.2);
    EXPECT_EQ(http.requestCount("/game/addMoreEctypeRobot"), 0u);
    ASSERT_TRUE(stepUntil([&] { return http.requestCount("/game/addMoreEctypeRobot") == 1; }));
    settleHttp();
    EXPECT_FALSE(r->robotTimerArmed());
    const auto& s = r->stand(1);
    EXPECT_EQ(s.hasHero, c.robot);
    if (c.robot) {
      EXPECT_EQ(s.roleID, 900);
      EXPECT_EQ(s.heroName->getString(), "机器人");
      EXPECT_TRUE(s.hasPortrait);
      EXPECT_NE(s.figure->getChildByName("ishower"), nullptr);
      EXPECT_EQ(s.fightVIMVal->getString(), "4321");
      EXPECT_TRUE(s.prepareBg->isVisible());
      ASSERT_TRUE(saveScreenShot(scene(), "multicopy_room_robot"));
      // The robot is company: the captain may fight.
      tap(*r->readyButton());
      EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{makeFrame(1015, {})}));
    } else {
      EXPECT_TRUE(toastShows(c.toast));
    }
    // Never retried.
    stepSeconds(20);
    settleHttp();
    EXPECT_EQ(http.requestCount("/game/addMoreEctypeRobot"), 1u);
    LayerManager::removeLayout(r);
    stepFrames(2);
    sentFrames();
  }
}

TEST_F(MultiCopyActionsTest, AMemberArrivingOrAClosedRoomKeepsTheRobotAway) {
  http.answer("/game/addMoreEctypeRobot", {.body = R"({"result":0,"rid":900,"petId":3})"});
  // A member joins 3 s after the room opens: no robot follows.
  Room* r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  stepSeconds(3);
  push(joinedFrame(42, "阿明"));
  stepSeconds(20);
  settleHttp();
  EXPECT_EQ(http.requestCount("/game/addMoreEctypeRobot"), 0u);
  // Until his departure leaves the player alone: then a new delay starts.
  push(leftFrame(42));
  stepSeconds(robotDelay + 0.2);
  ASSERT_TRUE(stepUntil([&] { return http.requestCount("/game/addMoreEctypeRobot") == 1; }));
  LayerManager::removeLayout(r);
  stepFrames(2);

  // A room closed before its delay asks for nothing.
  http.clearRequests();
  r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  LayerManager::removeLayout(r);
  stepSeconds(20);
  settleHttp();
  EXPECT_EQ(http.requestCount("/game/addMoreEctypeRobot"), 0u);
}

}  // namespace
}  // namespace vxtest
