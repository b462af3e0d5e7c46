// Every endpoint the client can name is either answered by `make run`'s stand-in with a fixture
// reply, or sent by no screen the returning player can reach: each such endpoint is listed below
// with the reason, and where the reason is a screen that is not built, the test checks that it is
// still not built (once it is, its requests need their fixture replies). The returning player then
// sends the requests that lie past the city's first taps: the world boss page of an announced
// boss fight and a player of its ranking, the socket session's probe while its server is down,
// and the account logout; the fixture fails on any of them left unanswered.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "src/data/GameUser.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/friend_layer/FriendInfoPop.h"
#include "src/layer/herolayer/HeroInfoRecords.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/worldboss_layer/WorldBossLayer.h"
#include "src/macro/DiffcultyCopy.h"
#include "src/macro/Openers.h"
#include "src/network/http/HttpEndpoints.h"
#include "src/network/socket/MsgCenter.h"
#include "src/plugin/Bridge.h"
#include "devserver/ReturningPlayer.h"
#include "devserver/SessionReplies.h"
#include "devserver/WorldBossReplies.h"
#include "tests/game/app/GameLoopFixture.h"
#include "tests/game/app/ReturningPlayerFixture.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/SocketFrames.h"

namespace vxtest {
namespace {

// An endpoint the stand-in leaves unanswered: the screen whose opening would send it (null when
// no screen is to blame) and why the returning player never sends it.
struct Unanswered {
  std::string_view name;
  const char* screen;
  const char* why;
};

constexpr const char* kUnbuiltOpener = "its screen's opener asks only once the screen is built";
constexpr const char* kUnbuiltLineupOpener =
    "only the screen of this defence line-up, not built, opens the line-up to save it";

const Unanswered kUnansweredEndpoints[] = {
    {"allDuanRank?", cityScreens::RANK_LIST, kUnbuiltOpener},
    {"arenaLog?", vx::screens::BATTLE_REPORT, kUnbuiltOpener},
    {"arenaTeams?", vx::screens::PVP_MAIN, kUnbuiltOpener},
    {"baodianWindow?", vx::screens::BIBLE, kUnbuiltOpener},
    {"diffcultyEctypeRecord?", vx::screens::STAGE_CHAPTER_VIEW, kUnbuiltOpener},
    {"feicuiEctypeBase?", vx::screens::JADITE_COPY, kUnbuiltOpener},
    {"getDartList?", vx::screens::ESCORT, kUnbuiltOpener},
    {"godBeastEctype?", vx::screens::SAINT_BEAST_SELECT, kUnbuiltOpener},
    {"goldEctypeBase?", vx::screens::GOLD_COPY, kUnbuiltOpener},
    {"heroResetBackInfo?", heroInfo::kResetPopPath, kUnbuiltOpener},
    {"levelZhuanPanList?", "src/layer/stageChapterLayer/levelUpLuckTurnPop", kUnbuiltOpener},
    {"liemingBase?", vx::screens::SEEK_TREASURE, kUnbuiltOpener},
    {"mailList?", vx::screens::MAIL, kUnbuiltOpener},
    {"openAsura?", vx::screens::ARENA, kUnbuiltOpener},
    {"openDestiny?", vx::screens::DESTINY_DICE, kUnbuiltOpener},
    {"payWindows?", vx::screens::VIP_RECHARGE, kUnbuiltOpener},
    {"taskList?", vx::screens::TASK, kUnbuiltOpener},
    {"topRewardData?", vx::screens::RANK_LIST_REWARD, kUnbuiltOpener},
    {"vipRewardRecord?", vx::screens::VIP_REWARD, kUnbuiltOpener},
    {"setTeam?", vx::screens::PVP_MAIN, kUnbuiltLineupOpener},
    {"setOrderTeam?", vx::screens::PVP_MAIN, kUnbuiltLineupOpener},
    {"setCampGroup?", cityScreens::CAMP_MAIN, kUnbuiltLineupOpener},
    {"setDartTeam?", vx::screens::ESCORT, kUnbuiltLineupOpener},
    {"setVeinsResourcePointTeam?", nullptr,
     "the veins' defence line-up, opened by no screen built"},
    {"setGuildDefenceGroup?", nullptr, "the guild war's line-up, opened by no screen built"},
    {"asuraBattleResult?", vx::screens::ARENA,
     "the end of the wild battlefield's draft, which a match of the arena's screen starts"},
    {"startChallenge?", nullptr,
     "the launch of a battle that is not a stage: the world boss's (its page opens while a "
     "boss fight is announced, which the stand-in never announces), the copies' and the arena's"},
    {"addMoreEctypeRobot?", nullptr,
     "the team copy's room, joined from another player's chat invitation, which never comes"},
    {"replayBattle?", nullptr,
     "a fight report linked in another player's chat line; the chat history holds none"},
    {"guidePet?", nullptr,
     "the starter pick of the tutorial, which the returning player has behind it (the new "
     "player's loopback server answers it)"},
    {"liucunRewardRecord?", nullptr, "no request names it"},
    {"versionNotice?", nullptr, "asked of the user centre, not of the game server"},
};

// The endpoint names ("useItem?") the returning player's stand-in answers.
std::set<std::string> standInAnswers() {
  std::set<std::string> names;
  auto add = [&names](std::string_view path) {
    constexpr std::string_view kGame = "/game/";
    if (path.substr(0, kGame.size()) == kGame) {
      names.insert(std::string(path.substr(kGame.size())) + "?");
    }
  };
  add(returning::kLoginPath);
  for (const auto& list : returning::featureReplyLists()) {
    for (const auto& reply : list) add(reply.path);
  }
  return names;
}

TEST_F(GameLoopFixture, EveryEndpointIsAnsweredByTheStandInOrSentByNoReachedScreen) {
  const auto answered = standInAnswers();
  std::set<std::string_view> listed;
  for (const auto& entry : kUnansweredEndpoints) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_TRUE(listed.insert(entry.name).second) << "listed twice";
    EXPECT_TRUE(HttpEndpoints::isKnown(entry.name)) << "no request can name it: its line goes";
    EXPECT_FALSE(answered.count(std::string(entry.name)))
        << "the stand-in answers it now: its line goes";
    if (entry.screen) {
      EXPECT_FALSE(ModuleLoader::getInstance().isRegistered(entry.screen))
          << entry.screen << " is built now: give its requests fixture replies (" << entry.why
          << ")";
    }
  }
  for (std::string_view name : HttpEndpoints::knownNames()) {
    EXPECT_TRUE(answered.count(std::string(name)) || listed.count(name))
        << name << " has no fixture reply in the stand-in and is not listed as never sent";
  }
  // Every name the stand-in answers is one the client can send.
  for (const auto& name : answered) {
    EXPECT_TRUE(HttpEndpoints::isKnown(name)) << name << " is answered but never sent";
  }
}

class ReturningPlayerPastTheCity : public ReturningPlayerCity {};

// A boss fight announced on the socket (5037: kind 1 open) puts its tip on the city; the tip
// opens the world boss page, and a row of its ranking loads the friend list and opens the player.
TEST_F(ReturningPlayerPastTheCity, AnAnnouncedBossFightOpensItsPageAndARankedPlayer) {
  constexpr std::uint16_t kLimitBattleMessage = 5037;
  ASSERT_TRUE(socket.sendRaw(makeFrame(kLimitBattleMessage, body().c(1).c(1))));
  ASSERT_TRUE(until([] { return gameUser().getLimitBattle(1) == 1; }));
  // The banner announces it; the city shows the fight's tip from its next entry on.
  const std::size_t modules = LayerManager::moduleCount();
  tap(*hud()->getButton("menu_hero"));
  letItShow();
  ASSERT_EQ(LayerManager::moduleCount(), modules + 1) << "the hero list over the city";
  LayerManager::popModule();
  letItShow();
  engine::Node* tip = vxtest::findByName(hud(), "battleTip");
  ASSERT_TRUE(tip && tip->isVisible()) << "the boss fight's tip on the city";
  tap(*tip);
  letItShow();
  auto* page = topLayout<WorldBossLayer>();
  ASSERT_NE(page, nullptr) << "the tip opens the world boss page; toast " << toastText();
  EXPECT_EQ(server.requestCount(worldbossreplies::kOpenPath), 1u);
  auto* cell = page->rankTable()->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  tap(*vxtest::findByName(cell, "rank_name"));
  letItShow();
  EXPECT_EQ(server.requestCount(worldbossreplies::kFriendListPath), 1u);
  EXPECT_EQ(server.lastParam("/game/lookPlayerInfo", "charId"), "9001");
  auto* pop = vxtest::findByName(page, FriendInfoPop::kName);
  ASSERT_NE(pop, nullptr) << "toast: " << toastText();
  EXPECT_NE(vxtest::findByText(pop, "青龙"), nullptr);
  // Over the whole page, not under its ranking panel.
  for (const auto& child : page->getChildren()) {
    EXPECT_GE(pop->getLocalZOrder(), child->getLocalZOrder()) << child->getName();
  }
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "returning_world_boss_player").has_value());
}

// With the socket server gone, the session probes the game server over HTTP ("pingServer?").
TEST_F(ReturningPlayerPastTheCity, TheSessionProbesTheGameServerWhileItsSocketIsDown) {
  socket.stop();
  ASSERT_TRUE(until([&] { return server.requestCount(sessionreplies::kPingPath) > 0; }))
      << "the probe of a session whose socket server is down";
}

// The account logout (the client's --logout-after-login) tells the server ("exit?") and goes back
// to the login screen.
TEST_F(ReturningPlayerPastTheCity, TheAccountLogoutTellsTheServer) {
  vx::LogoutSDK();
  ASSERT_TRUE(until([&] { return server.requestCount(sessionreplies::kExitPath) == 1; }));
  EXPECT_FALSE(MsgCenter::record().isSocketSafe());
}

}  // namespace
}  // namespace vxtest
