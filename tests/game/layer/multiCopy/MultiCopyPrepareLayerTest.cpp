// The team-copy room opened as the game opens it, against the loopback socket server: the stands
// and what each shows as members are listed, join, change heroes and leave, the captain's change,
// the invitation links that lead into a room, and the room's clean-up.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXSprite.h"
#include "src/init/CustomEvent.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/multiCopy/MultiCopyDatas.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Openers.h"
#include "src/manager/LayerManager.h"
#include "src/network/socket/SocketSend.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/multiCopy/MultiCopyRoomTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Room = MultiCopyPrepareLayer;
using Face = MultiCopyPrepareLayer::Face;
using Value = engine::json::Value;
namespace json = engine::json;

// Copy 1 with a smaller limit, for the closed stands.
void useCopyLimitOf(int limit) {
  Value rows = gameData().getDataFromCSV("MultipleCopy");
  for (auto& row : rows) {
    if (json::getInt(row, "id") == 1) row["limit"] = limit;
  }
  gameData().setTable("MultipleCopy", rows);
  gameData().analyseDataByPrimaryKey();
}

std::string roomStandName(const Room::Stand& s) { return s.heroName->getString(); }

class MultiCopyStandsTest : public MultiCopyRoomTest {
 protected:
  // Joins team 55 of copy 1 through a chat invitation and opens the room from its member list.
  Room* joinThroughInvitation(const std::vector<Bytes>& members) {
    vx::acceptMultiCopyInvite(Value{{"configID", 1}, {"teamID", 55}});
    auto join = waitFrames(1);
    EXPECT_EQ(join, (std::vector<Bytes>{makeFrame(1008, body().i(1).i(55))}));
    push(memberListFrame(1, members));
    return room();
  }
};

// --- Stands, faces and the members of the team joined ---

TEST_F(MultiCopyStandsTest, JoiningATeamPlacesItsMembersAroundThePlayersOwnStand) {
  Room* r = joinThroughInvitation({memberRecord(11, "队长甲", true, 1, 5000, 6, true),
                                   memberRecord(12, "队员乙", false, 0, 0, 0, false)});
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(IS_MULTICOPYPREPARELAYER_EXIT);
  EXPECT_FALSE(r->isCaptain());

  // The captain on stand 1 with his figure (6 stars: the gold outline), the mark left of his
  // name, his fight value and his ready mark.
  const auto& captain = r->stand(1);
  EXPECT_EQ(captain.roleID, 11);
  ASSERT_TRUE(captain.hasPortrait);
  ASSERT_NE(captain.figure, nullptr);
  EXPECT_NE(captain.figure->getChildByName(vx::kHeroInnerSpineName), nullptr);
  EXPECT_EQ(roomStandName(captain), "队长甲");
  EXPECT_TRUE(captain.captainIcon->isVisible());
  EXPECT_LT(captain.captainIcon->getPositionX(), captain.heroName->getPositionX());
  EXPECT_EQ(captain.fightVIMVal->getString(), "5000");
  EXPECT_TRUE(captain.fightVIMVal->isVisible());
  EXPECT_TRUE(captain.prepareBg->isVisible());
  EXPECT_FALSE(captain.button->isVisible());  // only a captain removes members

  // The second member on stand 3, waiting for his hero behind the green plus.
  const auto& member = r->stand(3);
  EXPECT_EQ(member.roleID, 12);
  EXPECT_TRUE(member.hasHero);
  EXPECT_FALSE(member.hasPortrait);
  EXPECT_EQ(member.face, Face::Waiting);
  EXPECT_FALSE(member.canInvite);
  EXPECT_TRUE(member.heroName->isVisible());
  EXPECT_EQ(roomStandName(member), "队员乙");
  EXPECT_FALSE(member.captainIcon->isVisible());
  EXPECT_FALSE(member.prepareBg->isVisible());

  // The player's own stand: his name, the green plus with the set-hero text, the switch button.
  const auto& own = r->stand(2);
  EXPECT_EQ(own.roleID, kRoomUser);
  EXPECT_TRUE(own.hasHero);
  EXPECT_FALSE(own.hasPortrait);
  EXPECT_EQ(own.face, Face::Waiting);
  EXPECT_FALSE(own.isInviteHost);
  EXPECT_EQ(roomStandName(own), kRoomNick);
  EXPECT_NE(vxtest::findByText(own.placeholder.get(), LANGUAGE_KEY_SETHERO), nullptr);
  EXPECT_TRUE(own.button->isVisible());
  EXPECT_EQ(own.mode, Room::StandMode::Switch);

  // Stands 4 and 5 free, offering the friend invitation.
  for (int n : {4, 5}) {
    EXPECT_EQ(r->stand(n).face, Face::Free) << n;
    EXPECT_TRUE(r->stand(n).canInvite && r->stand(n).isInviteHost) << n;
    EXPECT_FALSE(r->stand(n).hasHero) << n;
  }
  // A member only sees the fight button's other modes and no world invitation.
  EXPECT_EQ(r->readyMode(), Room::ReadyMode::Prepare);
  EXPECT_FALSE(r->worldInviteButton()->isVisible());
  // Stepping on: the two roles' figures stay where they are.
  stepSeconds(1);
  auto shot = saveScreenShot(scene(), "multicopy_room_joined");
  ASSERT_TRUE(shot);

  // A later arrival takes the first free stand; another one the next.
  push(joinedFrame(13, "新人丙"));
  EXPECT_EQ(r->stand(4).roleID, 13);
  EXPECT_EQ(roomStandName(r->stand(4)), "新人丙");
  EXPECT_EQ(r->stand(4).face, Face::Waiting);
  push(joinedFrame(14, "新人丁"));
  EXPECT_EQ(r->stand(5).roleID, 14);
  // With no free stand left, one more arrival changes nothing.
  push(joinedFrame(15, "多余"));
  for (int n = 1; n <= Room::kStands; ++n) EXPECT_NE(r->stand(n).roleID, 15) << n;
}

TEST_F(MultiCopyStandsTest, PushesChangeOnlyTheStandOfTheMemberTheyName) {
  Room* r = joinThroughInvitation({memberRecord(11, "队长甲", true, 1, 5000, 3, false),
                                   memberRecord(12, "队员乙", false, 0, 0, 0, false)});
  ASSERT_NE(r, nullptr);
  // 3 stars: no outline.
  EXPECT_EQ(r->stand(1).figure->getChildByName(vx::kHeroInnerSpineName), nullptr);

  // A join without a player id stops the robot timer and places nobody.
  EXPECT_TRUE(r->robotTimerArmed());
  push(joinedFrame(0, "无名"));
  EXPECT_FALSE(r->robotTimerArmed());
  EXPECT_FALSE(r->stand(4).hasHero);

  // A hero change redraws only that member's figure; his name stays.
  auto* captainFigure = r->stand(1).figure.get();
  push(heroFrame(12, 3, 777, 2));
  EXPECT_TRUE(r->stand(3).hasPortrait);
  EXPECT_EQ(r->stand(3).fightVIMVal->getString(), "777");
  EXPECT_EQ(roomStandName(r->stand(3)), "队员乙");
  EXPECT_EQ(r->stand(1).figure.get(), captainFigure);
  // The player's own hero shows only when the server names him.
  EXPECT_FALSE(r->stand(2).hasPortrait);
  push(heroFrame(kRoomUser, 1, 1234, 3));
  EXPECT_TRUE(r->stand(2).hasPortrait);
  EXPECT_EQ(roomStandName(r->stand(2)), kRoomNick);

  // Ready marks follow the ready notices; the player's own one also his ready flag.
  push(readyFrame(12, true));
  EXPECT_TRUE(r->stand(3).prepareBg->isVisible());
  push(readyFrame(kRoomUser, true));
  EXPECT_TRUE(r->stand(2).prepareBg->isVisible());
  EXPECT_TRUE(r->didPrepared());
  push(readyFrame(kRoomUser, false));
  EXPECT_FALSE(r->stand(2).prepareBg->isVisible());
  EXPECT_FALSE(r->didPrepared());

  // Pushes naming a player on no stand change nothing.
  push(heroFrame(99, 3, 1, 1));
  push(readyFrame(99, true));
  push(leftFrame(99));
  for (int n = 4; n <= 5; ++n) EXPECT_EQ(r->stand(n).face, Face::Free) << n;

  // A member who leaves frees his stand for the invitation again.
  push(leftFrame(12));
  const auto& freed = r->stand(3);
  EXPECT_FALSE(freed.hasHero);
  EXPECT_FALSE(freed.hasPortrait);
  EXPECT_EQ(freed.roleID, 0);
  EXPECT_EQ(freed.face, Face::Free);
  EXPECT_FALSE(freed.heroName->isVisible());
  EXPECT_FALSE(freed.fightVIMVal->isVisible());
  EXPECT_FALSE(freed.prepareBg->isVisible());
  // The captain is still there: no robot is asked for yet.
  EXPECT_FALSE(r->robotTimerArmed());
}

TEST_F(MultiCopyStandsTest, ASmallCopyClosesItsLastStands) {
  useCopyLimitOf(3);
  Room* r = joinThroughInvitation({memberRecord(11, "队长甲", true, 1, 5000, 3, false),
                                   memberRecord(12, "队员乙", false, 0, 0, 0, false),
                                   memberRecord(13, "多出来", false, 0, 0, 0, false)});
  ASSERT_NE(r, nullptr);
  for (int n : {4, 5}) {
    const auto& s = r->stand(n);
    EXPECT_FALSE(s.available) << n;
    EXPECT_EQ(s.face, Face::Closed) << n;
    EXPECT_NE(vxtest::findByName(s.placeholder.get(), "closedMark"), nullptr) << n;
    EXPECT_EQ(s.button, nullptr) << n;
    EXPECT_EQ(s.fightVIMVal, nullptr) << n;
    // The member who would fall on the closed stand 4 is not shown.
    EXPECT_FALSE(s.hasHero) << n;
  }
  // A tap on a closed stand does nothing; an arrival finds no stand.
  tap(*r->stand(4).placeholder);
  EXPECT_FALSE(toastShows(LANGUAGE_MULTICOPY_TIPS5));
  push(joinedFrame(14, "新人"));
  for (int n = 1; n <= Room::kStands; ++n) EXPECT_NE(r->stand(n).roleID, 14) << n;
}

// A copy the room cannot open and a link of another player that names none join nothing.
TEST_F(MultiCopyStandsTest, UnusableCopiesAndLinksOpenNoRoom) {
  struct RoomLinkCase {
    const char* name;
    Value link;
  };
  const RoomLinkCase links[] = {
      {"no such copy", {{"configID", 999}, {"teamID", 55}}},
      {"copy as a text", {{"configID", "abc"}, {"teamID", 55}}},
      {"fractional copy", {{"configID", 1.5}, {"teamID", 55}}},
      {"no team", {{"configID", 1}}},
      {"team 0", {{"configID", 1}, {"teamID", 0}}},
      {"negative team", {{"configID", 1}, {"teamID", -4}}},
  };
  for (const auto& c : links) {
    SCOPED_TRACE(c.name);
    vx::acceptMultiCopyInvite(c.link);
    EXPECT_TRUE(sentFrames().empty());
    EXPECT_FALSE(MultiCopyDatas::getInstance().isWaiting());
  }
  // The copy's id as its decimal text is still that copy.
  vx::acceptMultiCopyInvite(Value{{"configID", "1"}, {"teamID", 55}});
  EXPECT_EQ(waitFrames(1).size(), 1u);

  // A record of no copy, or of one whose limit would close the player's own stand, is refused
  // with a toast and leaves the flag down.
  EXPECT_EQ(openRoom(Value{{"id", 1}, {"_type", 1}, {"fristID", 999}}), nullptr);
  EXPECT_TRUE(toastShows(LANGUAGE_MULTICOPY_NOCOPY));
  useCopyLimitOf(1);
  EXPECT_EQ(openRoom(Value{{"id", 1}, {"_type", 1}, {"fristID", 1}}), nullptr);
  EXPECT_FALSE(IS_MULTICOPYPREPARELAYER_EXIT);
  vx::acceptMultiCopyInvite(Value{{"configID", 1}, {"teamID", 55}});
  EXPECT_TRUE(sentFrames().empty());
}

TEST_F(MultiCopyStandsTest, TheCaptainsOwnRoomShowsHisHeroAndPowers) {
  // A button under the room, where the room shows nothing: the room takes its touches.
  int probeTaps = 0;
  auto probe = VXPushButton::createWithParams(
      {.normalFile = "res/common/btn/btn_green_up.png",
       .endCallback = [&probeTaps](engine::Touch&) { ++probeTaps; }});
  probe->setPosition(1000, 450);
  scene().addChild(probe, -1);
  Room* r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  tap(*probe);
  EXPECT_EQ(probeTaps, 0);
  EXPECT_TRUE(r->isCaptain());
  const auto& own = r->stand(2);
  ASSERT_TRUE(own.hasPortrait);
  EXPECT_EQ(own.fightVIMVal->getString(), "1234");  // the owned hero's power
  EXPECT_TRUE(own.captainIcon->isVisible());
  EXPECT_EQ(r->readyMode(), Room::ReadyMode::Fight);
  EXPECT_EQ(static_cast<engine::Label*>(r->readyButton()->getLabel())->getString(),
            LANGUAGE_KEY_DOFIGHT);
  EXPECT_TRUE(r->worldInviteButton()->isVisible());
  // The title bar: the copy's difficulty and rule line.
  auto row = r->copyRow();
  EXPECT_NE(vxtest::findByText(r, "(" + LANGUAGE_MULTICOPY_DIFFICULTY[1] + ")"), nullptr);
  EXPECT_NE(vxtest::findByText(r, row.shuoming), nullptr);
  // A member who joins gets a kick button under his stand.
  push(joinedFrame(12, "队员乙"));
  EXPECT_EQ(r->stand(1).roleID, 12);
  EXPECT_TRUE(r->stand(1).button->isVisible());
  EXPECT_EQ(r->stand(1).mode, Room::StandMode::Kick);
  stepSeconds(1);
  ASSERT_TRUE(saveScreenShot(scene(), "multicopy_room_captain"));
}

// --- The captain's change ---

TEST_F(MultiCopyStandsTest, TheCaptainLeavingMakesThePlayerCaptain) {
  Room* r = joinThroughInvitation({memberRecord(11, "队长甲", true, 1, 5000, 3, true),
                                   memberRecord(12, "队员乙", false, 3, 900, 2, true)});
  ASSERT_NE(r, nullptr);
  push(captainFrame(11, kRoomUser));
  EXPECT_TRUE(r->isCaptain());
  // The previous captain's stand is free again.
  EXPECT_FALSE(r->stand(1).hasHero);
  EXPECT_EQ(r->stand(1).face, Face::Free);
  // Fight mode, the world invitation, the kick button under the other member.
  EXPECT_EQ(r->readyMode(), Room::ReadyMode::Fight);
  EXPECT_TRUE(r->worldInviteButton()->isVisible());
  EXPECT_TRUE(r->stand(3).button->isVisible());
  EXPECT_EQ(r->stand(3).mode, Room::StandMode::Kick);
  EXPECT_EQ(r->stand(2).mode, Room::StandMode::Switch);
  EXPECT_TRUE(r->stand(2).captainIcon->isVisible());
  // A member who joins later lands on stand 1 with a kick button too.
  push(joinedFrame(13, "新人"));
  EXPECT_EQ(r->stand(1).roleID, 13);
  EXPECT_TRUE(r->stand(1).button->isVisible());
}

TEST_F(MultiCopyStandsTest, AnotherMemberBecomingCaptainMovesOnlyTheMark) {
  Room* r = joinThroughInvitation({memberRecord(11, "队长甲", true, 1, 5000, 3, true),
                                   memberRecord(12, "队员乙", false, 3, 900, 2, true),
                                   memberRecord(13, "队员丙", false, 4, 800, 2, false)});
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->stand(4).roleID, 13);
  float nameX = r->stand(3).heroName->getPositionX();
  push(captainFrame(11, 12));
  EXPECT_FALSE(r->isCaptain());
  EXPECT_FALSE(r->stand(1).hasHero);
  const auto& captain = r->stand(3);
  EXPECT_TRUE(captain.captainIcon->isVisible());
  EXPECT_FALSE(captain.prepareBg->isVisible());  // a captain is never shown as ready
  EXPECT_GT(captain.heroName->getPositionX(), nameX);
  EXPECT_FALSE(r->stand(4).button->isVisible());
  EXPECT_EQ(r->readyMode(), Room::ReadyMode::Prepare);
  EXPECT_FALSE(r->worldInviteButton()->isVisible());
}

// --- Leaving, being removed and the clean-up ---

TEST_F(MultiCopyStandsTest, ConfirmedExitSendsTheExitAndCleansUp) {
  auto page = engine::Node::create();
  LayerManager::addLayout(page);
  Room* r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  std::string chatEntry = LayerManager::chatRoomEntryName(ChatRoomLayer::Functions::MultiplyCopy);
  EXPECT_NE(scene().getChildByName(chatEntry), nullptr);
  push(joinedFrame(12, "队员乙"));
  tap(*r->readyButton());  // the fight registers its error handler
  ASSERT_EQ(waitFrames(1).size(), 1u);

  // Exit, cancelled: the room stays and no robot comes any more.
  tap(*r->exitButton());
  auto* dialog = dynamic_cast<VXConfirmDialog*>(r->getChildByName(Room::kLeaveDialogName));
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(vxtest::findByText(dialog, LANGUAGE_MULTICOPY_TIPS14), nullptr);
  tap(*dialog->getLeftButton());
  stepSeconds(1);
  EXPECT_EQ(room(), r);
  EXPECT_FALSE(r->robotTimerArmed());
  EXPECT_TRUE(sentFrames().empty());

  // Exit, confirmed: message 1007, the team screens told, the room closed and cleaned up.
  events.clear();
  tap(*r->exitButton());
  dialog = dynamic_cast<VXConfirmDialog*>(
      findAllByName(r, Room::kLeaveDialogName).back());
  ASSERT_NE(dialog, nullptr);
  tap(*dialog->getRightButton());
  EXPECT_EQ(waitFrames(1), (std::vector<Bytes>{Bytes{0, 4, 0x03, 0xEF}}));
  EXPECT_NE(std::find(events.begin(), events.end(),
                      std::string(CUSTOM_EVENT::REFRESH_MULTICOPY_TEAMS)),
            events.end());
  stepFrames(2);
  EXPECT_EQ(room(), nullptr);
  EXPECT_FALSE(IS_MULTICOPYPREPARELAYER_EXIT);
  EXPECT_EQ(scene().getChildByName(chatEntry), nullptr);
  EXPECT_FALSE(engine::TextureCache::getInstance().hasTexture(Room::kStandImage));
  // The layout beneath stays.
  auto layouts = LayerManager::topModuleLayouts();
  EXPECT_NE(std::find(layouts.begin(), layouts.end(), page.get()), layouts.end());
  // No push and no late socket error reaches the room any more.
  push(joinedFrame(13, "迟到"));
  push(errorFrame(Room::kNotReadyError, "有队员未准备"),
       [&] { return !toasts.empty(); });
  EXPECT_EQ(toasts, (std::vector<std::string>{"有队员未准备"}));
}

TEST_F(MultiCopyStandsTest, BeingRemovedShowsTheOneButtonDialogAndSendsNoExit) {
  Room* r = joinThroughInvitation({memberRecord(11, "队长甲", true, 1, 5000, 3, false)});
  ASSERT_NE(r, nullptr);
  push(leftFrame(kRoomUser));
  auto* dialog = dynamic_cast<VXConfirmDialog*>(r->getChildByName(Room::kKickedDialogName));
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(vxtest::findByText(dialog, LANGUAGE_MULTICOPY_TIPS6), nullptr);
  EXPECT_FALSE(dialog->getLeftButton() && dialog->getLeftButton()->isVisible());
  EXPECT_FALSE(dialog->getContainerLayer()->isClickable());
  tap(*dialog->getRightButton());
  stepFrames(2);
  EXPECT_EQ(room(), nullptr);
  EXPECT_TRUE(sentFrames().empty());
  EXPECT_FALSE(IS_MULTICOPYPREPARELAYER_EXIT);
}

}  // namespace
}  // namespace vxtest
