// The developer game server keeps its players across runs: the player's whole state comes back
// from its record, a second start on the same file continues the returning player (what it
// claimed stays claimed, what it drew stays drawn), a new player is a new account, a file that
// cannot be read is set aside with a message, and a change that cannot be written is not made.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/GameLoopReplies.h"
#include "devserver/HeroReplies.h"
#include "devserver/PlayerFile.h"
#include "devserver/RecruitReplies.h"
#include "devserver/ReturningPlayer.h"
#include "devserver/ServerRules.h"
#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/data/PropertyId.h"
#include "tests/game/devserver/PlayerRequests.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/TempDir.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;
namespace json = engine::json;
using engine::json::Value;
using returning::KeptPlayers;
using returning::Player;
using returning::PlayerFile;
using returning::PlayerState;
using KeptParams = std::vector<std::pair<std::string, std::string>>;

struct PlayedRequest {
  std::string path;
  KeptParams params;
  std::string fixture = R"({"result":0})";
};

// What each player plays before its state is kept: claims, payments, draws, a won stage, the
// chance games and the hero screen's requests.
std::vector<PlayedRequest> playedBy(Player player) {
  const std::string won = battleRecord(BATTLE_RESULT::WIN, {900}, player == Player::New ? 1 : 27);
  if (player == Player::New) {
    return {{gameloop::kStarterPickPath, {{"petId", "37"}}},
            {gameloop::kGuideSavePath, {{"guides", R"({"group":2,"index":1,"version":1})"}}},
            {gameloop::kValidationPath, {{"battleResult", won}}},
            {recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "1"}}, recruit::kHeroDrawOneReply},
            {"/game/desktopRecharge", {{"orderJson", R"({"configId":1})"}, {"amount", "6"}}},
            {"/game/payFinish", {}}};
  }
  return {
      {"/game/levelReward", {{"level", "40"}}},
      {"/game/continueLoginReward", {{"day", "2"}}},
      {"/game/fristPayReward", {}},
      {"/game/desktopRecharge", {{"orderJson", R"({"configId":22})"}, {"amount", "168"}}},
      {"/game/payFinish", {}},
      {"/game/powerGiftReward", {{"configId", "6"}}},
      {"/game/doCheckInDaily", {{"day", "27"}}},
      {"/game/makeWish", {{"day", "1"}, {"index", "3"}}},
      {"/game/yaoSilver", {}},
      {"/game/yaoTurnTable", {{"rate", "2"}}},
      {"/game/timeReward", {{"index", "1"}}},
      {"/game/okeyCutJade", {{"_type", "101"}, {"rate", "1"}}},
      {"/game/receiveChouReward", {}},
      {"/game/challengeYearBeast", {{"count", "1"}}},
      {recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "10"}}, recruit::kHeroDrawTenReply},
      {recruit::kSpinPath, {{"sum", "1"}}},
      {gameloop::kStageBoxPath, {{"instancingid", "27"}, {"kind", "normal"}}},
      {gameloop::kValidationPath, {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 28)}}},
      {hero::kStarUpPath, {{"petId", "37"}}},
      {hero::kOneKeyEquipPath, {{"petId", "37"}}, hero::kOneKeyEquipReply},
      {"/game/sellItem", {{"dbId", "201"}, {"count", "10"}}}};
}

// What shows the player's state afterwards: the login and every page the rules answer from it,
// and a further draw of each kind (the generator going on where it stood).
std::vector<PlayedRequest> readBack(Player player) {
  std::vector<PlayedRequest> reads = {{gameloop::kLoginPath,
                                       {},
                                       player == Player::New ? std::string(gameloop::kLoginReply)
                                                             : returning::loginRecord(0).dump()},
                                      {recruit::kOpenPath, {}, recruit::kOpenReply}};
  for (const char* page :
       {"/game/levelRewardRecord", "/game/loginRecord", "/game/loginTaskList",
        "/game/singlePayRewardList", "/game/totalPayRewardList", "/game/continuousPayRewardList",
        "/game/getCheckInDailyList", "/game/openServerActivityList", "/game/totalActivateList",
        "/game/powerGiftList", "/game/wishState", "/game/timeRewardRecord", "/game/turnTableWindow",
        "/game/yaoSilverWindow", "/game/yaoGoldWindow", "/game/yearBeastInfo",
        "/game/chouRewardList", "/game/openCutJade", recruit::kWheelPath}) {
    reads.push_back({page, {}});
  }
  reads.push_back(
      {recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "10"}}, recruit::kHeroDrawTenReply});
  reads.push_back({"/game/yaoTurnTable", {{"rate", "1"}}});
  // The flipped card again and another card of the open deal.
  reads.push_back({"/game/timeReward", {{"index", "1"}}});
  reads.push_back({"/game/timeReward", {{"index", "2"}}});
  return reads;
}

// A player's state, kept as a record and read back, answers every later request as the player
// did: nothing of what it played is lost or changed on the way.
TEST(KeptPlayer, APlayedStateComesBackWholeFromItsRecord) {
  for (Player kind : {Player::Returning, Player::New}) {
    SCOPED_TRACE(kind == Player::New ? "new player" : "returning player");
    PlayerState player(kind);
    const auto now = PlayerState::Clock::now();  // the login's free flip is due from here on
    player.setClock([now] { return now; });
    for (const auto& r : playedBy(kind)) {
      const Value reply = ask(player, r.path, r.params, r.fixture);
      ASSERT_EQ(json::getInt(reply, "result", -1), 0) << r.path << ": " << reply.dump();
    }
    const Value record = player.toJson();
    auto back = PlayerState::fromJson(json::parse(record.dump()).value_or(Value()));
    ASSERT_TRUE(back.has_value());
    back->setClock([now] { return now; });
    EXPECT_EQ(back->toJson(), record);
    for (const auto& r : readBack(kind)) {
      EXPECT_EQ(ask(*back, r.path, r.params, r.fixture), ask(player, r.path, r.params, r.fixture))
          << r.path;
    }
  }
}

// A record that is not a whole player gives none: each case spoils one part of a good record.
TEST(KeptPlayer, ARecordThatIsNoWholePlayerGivesNone) {
  const Value good = PlayerState().toJson();
  ASSERT_TRUE(PlayerState::fromJson(good).has_value());
  const struct {
    const char* what;
    std::function<void(Value&)> spoil;
  } cases[] = {
      {"no record", [](Value& r) { r = Value::array(); }},
      {"a field missing", [](Value& r) { r.erase("level"); }},
      {"a count as text", [](Value& r) { r["loginDays"] = "eight"; }},
      {"a count with a fraction", [](Value& r) { r["loginDays"] = 8.5; }},
      {"a level past its type", [](Value& r) { r["level"] = 1LL << 40; }},
      {"a flag as a number", [](Value& r) { r["starterPicked"] = 1; }},
      {"an unknown kind of player", [](Value& r) { r["player"] = "veteran"; }},
      {"a map keyed by no number", [](Value& r) { r["balances"]["gold"] = 5; }},
      {"a stack short of a field", [](Value& r) { r["stacks"].begin()->erase("now"); }},
      {"eight claim flags cut to seven", [](Value& r) { r["claimable"].erase(7); }},
      {"a generator of no state", [](Value& r) { r["rng"] = "1 2 3"; }},
      {"a time as text", [](Value& r) { r["wheelEndsAt"] = "tomorrow"; }},
      {"a card taken of a deal of none", [](Value& r) { r["flipTaken"].push_back(true); }},
  };
  for (const auto& c : cases) {
    Value record = good;
    c.spoil(record);
    EXPECT_FALSE(PlayerState::fromJson(record).has_value()) << c.what;
  }
}

// The developer server on a loopback server, its players kept in `file`, as vxloopback runs it.
class KeptServer {
 public:
  KeptServer(const fs::path& file, Player player, bool fresh = false)
      : standIn_(
            http_, socket_, [this](const std::string& line) { lines.push_back(line); }, player,
            KeptPlayers{.file = file, .fresh = fresh}) {}

  struct Reply {
    int status = 0;
    Value body;
  };
  Reply send(const std::string& path, const KeptParams& params = {}) {
    httplib::Client client("127.0.0.1", http_.port());
    httplib::Params form(params.begin(), params.end());
    auto reply = client.Post(path, form);
    if (!reply) return {};
    return {reply->status, json::parse(reply->body).value_or(Value())};
  }
  Value post(const std::string& path, const KeptParams& params = {}) {
    return send(path, params).body;
  }
  // The login record, but for the socket address, which is this run's.
  Value logIn() {
    Value login = post(gameloop::kLoginPath);
    login.erase("socketPort");
    return login;
  }
  const returning::StandIn& standIn() const { return standIn_; }
  std::vector<std::string> lines;

 private:
  LoopbackHttpServer http_;
  LoopbackSocketServer socket_;
  returning::StandIn standIn_;
};

class KeptServerTest : public ::testing::Test {
 protected:
  TempDir dir;
  const fs::path file = dir.path() / "data" / "devserver" / "players.json";
};

// What a session claimed, paid and drew is there after the server is stopped and started again:
// the same login, the first-recharge gift still claimed, the ten-draws still counted.
TEST_F(KeptServerTest, ASecondStartContinuesThePlayer) {
  Value before;
  {
    KeptServer server(file, Player::Returning);
    ASSERT_TRUE(server.standIn().keptOnDisk());
    ASSERT_EQ(json::getInt(server.post("/game/fristPayReward"), "result", -1), 0);
    const Value drawn = server.post(recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "10"}});
    ASSERT_EQ(json::getInt(drawn, "recruitTotal"), 5) << drawn.dump();
    ASSERT_EQ(json::getInt(server.post("/game/levelReward", {{"level", "40"}}), "result", -1), 0);
    before = server.logIn();
  }
  EXPECT_EQ(json::getInt(before, "fristPayState"), 2);
  EXPECT_EQ(json::getInt(json::member(before, "baseContent"), "recruitTotal"), 5);

  KeptServer again(file, Player::Returning);
  EXPECT_TRUE(again.lines.empty()) << again.lines.front();
  EXPECT_EQ(again.logIn(), before);
  const Value claim = again.post("/game/fristPayReward");
  EXPECT_EQ(json::getString(claim, "msg"), returning::rules::kAlreadyClaimed) << claim.dump();
  EXPECT_EQ(json::getInt(again.post(recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "10"}}),
                         "recruitTotal"),
            6);
  EXPECT_EQ(json::member(again.post("/game/levelRewardRecord"), "levelReward"),
            Value::array({20, 30, 40}));
}

// Each claim of the returning player, made in one run, is refused as claimed in the next, and
// the page that lists it shows what it showed before the restart.
TEST_F(KeptServerTest, EveryClaimStaysClaimedAfterARestart) {
  const struct {
    PlayedRequest claim;
    const char* page;  // the page that lists the claim; null for none
    std::vector<PlayedRequest> before = {};
  } claims[] = {
      {{"/game/levelReward", {{"level", "40"}}}, "/game/levelRewardRecord"},
      {{"/game/continueLoginReward", {{"day", "2"}}}, "/game/loginRecord"},
      {{"/game/totalLoginReward", {{"day", "3"}}}, "/game/loginRecord"},
      {{"/game/fristPayReward", {}}, nullptr},
      {{"/game/singlePayReward", {{"configId", "2"}}}, "/game/singlePayRewardList"},
      {{"/game/receiveTotalPayReward", {{"gold", "300000"}}}, "/game/totalPayRewardList"},
      {{"/game/receiveContinuousPayDayReward", {{"configId", "102"}}},
       "/game/continuousPayRewardList"},
      {{"/game/receiveContinuousPayReward", {}},
       "/game/continuousPayRewardList",
       {{"/game/desktopRecharge", {{"amount", "30"}}}}},
      {{"/game/loginTaskReward", {{"day", "5"}}}, "/game/loginTaskList"},
      {{"/game/openServerActivityReward", {{"configId", "2"}}}, "/game/openServerActivityList"},
      {{"/game/totalActivateReward", {{"configId", "3"}}}, "/game/totalActivateList"},
      {{"/game/vipDayReward", {}}, nullptr},
      {{"/game/doCheckInDaily", {{"day", "27"}}}, "/game/getCheckInDailyList"},
      {{"/game/wishReward", {}}, "/game/wishState"},
      {{"/game/powerGiftReward", {{"configId", "5"}}}, "/game/powerGiftList"},
      {{"/game/yaoSilverReward", {}}, "/game/yaoSilverWindow", {{"/game/yaoSilver", {}}}},
      {{recruit::kClaimPath, {{"configId", "1"}}},
       recruit::kWheelPath,
       {{recruit::kSpinPath, {{"sum", "10"}}}}},
  };
  for (const auto& c : claims) {
    SCOPED_TRACE(c.claim.path);
    fs::remove(file);
    Value page, login;
    {
      KeptServer server(file, Player::Returning);
      for (const auto& r : c.before) server.post(r.path, r.params);
      const Value claimed = server.post(c.claim.path, c.claim.params);
      ASSERT_EQ(json::getInt(claimed, "result", -1), 0) << claimed.dump();
      if (c.page) page = server.post(c.page);
      login = server.logIn();
    }
    KeptServer again(file, Player::Returning);
    EXPECT_EQ(again.logIn(), login);
    if (c.page) {
      EXPECT_EQ(again.post(c.page), page) << c.page;
    }
    const Value twice = again.post(c.claim.path, c.claim.params);
    EXPECT_TRUE(refused(twice)) << twice.dump();
  }
}

// A new player is a new account, also after the returning player: a user id of its own, no
// heroes and the starter pick to make; the returning player goes on as it was.
TEST_F(KeptServerTest, ANewPlayerGetsAnAccountOfItsOwn) {
  Value returningLogin;
  {
    KeptServer server(file, Player::Returning);
    server.post("/game/levelReward", {{"level", "40"}});
    returningLogin = server.logIn();
  }
  std::vector<long long> ids;
  for (int run = 0; run < 2; ++run) {
    KeptServer server(file, Player::New);
    const Value login = server.logIn();
    ids.push_back(json::getInt(login, "id"));
    EXPECT_TRUE(json::member(login, "pets").empty()) << login.dump();
    EXPECT_EQ(
        json::getInt(server.post(gameloop::kStarterPickPath, {{"petId", "37"}}), "result", -1), 0);
  }
  EXPECT_GE(ids[0], PlayerFile::kFirstNewUserId);
  EXPECT_NE(ids[0], ids[1]);
  for (long long id : ids) EXPECT_NE(id, returning::kUserId);
  KeptServer server(file, Player::Returning);
  EXPECT_EQ(server.logIn(), returningLogin);
}

// `fresh` starts the returning player again as the fixture gives it; the next start goes on from
// there.
TEST_F(KeptServerTest, AFreshStartPlaysTheReturningPlayerAsAtFirst) {
  Value first;
  {
    KeptServer server(file, Player::Returning);
    first = server.logIn();
    server.post("/game/levelReward", {{"level", "40"}});
  }
  {
    KeptServer server(file, Player::Returning, true);
    EXPECT_EQ(server.logIn(), first);
    EXPECT_EQ(json::getInt(server.post("/game/levelReward", {{"level", "40"}}), "result", -1), 0);
  }
  KeptServer server(file, Player::Returning);
  EXPECT_TRUE(refused(server.post("/game/levelReward", {{"level", "40"}})));
}

// A file that cannot be read is set aside beside it, with a message naming both, and the
// server starts with the players as at first; the next start reads the file it then wrote.
TEST_F(KeptServerTest, AFileThatCannotBeReadIsSetAside) {
  std::string good;
  Value first;
  {
    KeptServer server(file, Player::Returning);
    first = server.logIn();
    server.post("/game/levelReward", {{"level", "40"}});
    good = readFile(file);
  }
  ASSERT_FALSE(good.empty());
  const Value record = json::parse(good).value_or(Value());
  auto with = [&](const std::function<void(Value&)>& change) {
    Value r = record;
    change(r);
    return r.dump();
  };
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"no JSON", "players"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"another version", with([](Value& r) { r["version"] = PlayerFile::kVersion + 1; })},
      {"no accounts", with([](Value& r) { r.erase("accounts"); })},
      {"an account short of a field",
       with([](Value& r) { r["accounts"].begin()->erase("claimed"); })},
      {"an account under another id",
       with([](Value& r) { r["accounts"]["7"] = r["accounts"].begin().value(); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path().filename().string().starts_with("players.json.unreadable")) {
        fs::remove(entry.path());
      }
    }
    {
      std::ofstream out(file, std::ios::trunc);
      out << c.content;
    }
    KeptServer server(file, Player::Returning);
    ASSERT_EQ(server.lines.size(), 1u);
    EXPECT_NE(server.lines[0].find("set aside"), std::string::npos) << server.lines[0];
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path().filename().string().starts_with("players.json.unreadable")) {
        aside.push_back(entry.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), c.content) << "kept for a person to look at";
    EXPECT_NE(server.lines[0].find(aside[0].string()), std::string::npos) << server.lines[0];
    EXPECT_EQ(server.logIn(), first) << "the players as at first";
    EXPECT_TRUE(server.standIn().keptOnDisk());
    EXPECT_TRUE(PlayerState::fromJson(
        json::member(json::member(json::parse(readFile(file)).value_or(Value()), "accounts"),
                     std::to_string(returning::kUserId))))
        << "a whole file again";
  }
}

// A change that cannot be written is not made: the reply is a server failure and the player
// stays as it was; once the file can be written again, the same request is made and kept.
TEST_F(KeptServerTest, AChangeThatCannotBeKeptIsNotMade) {
  KeptServer server(file, Player::Returning);
  const long long diamonds = server.standIn().player().balance(PropertyId::INGOT);
  // A folder in the file's place takes no file renamed over it.
  fs::remove(file);
  fs::create_directories(file / "in-the-way");
  const auto failed = server.send("/game/levelReward", {{"level", "40"}});
  EXPECT_EQ(failed.status, 503);
  EXPECT_EQ(server.standIn().player().balance(PropertyId::INGOT), diamonds);
  fs::remove_all(file);
  EXPECT_EQ(json::getInt(server.post("/game/levelReward", {{"level", "40"}}), "result", -1), 0);
  EXPECT_GT(server.standIn().player().balance(PropertyId::INGOT), diamonds);
  EXPECT_EQ(
      PlayerState::fromJson(
          json::member(json::member(json::parse(readFile(file)).value_or(Value()), "accounts"),
                       std::to_string(returning::kUserId)))
          ->balance(PropertyId::INGOT),
      server.standIn().player().balance(PropertyId::INGOT));
}

// One server at a time keeps a file: a second one on it keeps nothing and says so.
TEST_F(KeptServerTest, ASecondServerOnTheSameFileKeepsNothing) {
  KeptServer first(file, Player::Returning);
  KeptServer second(file, Player::New);
  EXPECT_TRUE(first.standIn().keptOnDisk());
  EXPECT_FALSE(second.standIn().keptOnDisk());
  ASSERT_EQ(second.lines.size(), 1u);
  EXPECT_NE(second.lines[0].find("another server"), std::string::npos) << second.lines[0];
}

}  // namespace
}  // namespace vxtest
