// The developer game server as the client meets it: a chat line the returning player sends comes
// back as the chat message a live server sends, and the new player's server answers the city's
// own requests and the recruitment and grants the starter picked.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleResult.h"
#include "src/data/GameUser.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/network/socket/SocketSend.h"
#include "tests/game/app/ReturningPlayerFixture.h"

namespace vxtest {
namespace {

namespace json = engine::json;

TEST_F(ReturningPlayerCity, AChatLineSentComesBackIntoTheChatList) {
  constexpr int kWorld = ChatDatas::__chatType::TYPE_WORLD_CHAT;
  const std::string line = "有人一起打年兽吗";
  auto* writer = SocketSend::getInstance();
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->sendChat(kWorld, line));
  auto sentBack = [&] {
    for (const auto& message : ChatDatas::getInstance().getMsgsByType(kWorld)) {
      if (json::getString(message, "message") == line) return message;
    }
    return json::Value();
  };
  ASSERT_TRUE(until([&] { return !sentBack().is_null(); })) << "the line never came back";
  const json::Value message = sentBack();
  EXPECT_EQ(json::getString(message, "name"), "归来的侠客") << "from the player";
  EXPECT_EQ(json::getInt(message, "level"), returning::kLevel);
  EXPECT_EQ(json::getInt(message, "senderID"), returning::kUserId);
}

// Stamina the server's player spends reaches the client by the stamina push (5006), with the
// cap of the player's level and the countdown the stamina tip shows.
TEST_F(ReturningPlayerCity, SpentStaminaComesByThePushWithItsCountdown) {
  BattleResult lost{.battleType = BattleType::PVE,
                    .result = BATTLE_RESULT::FAIL,
                    .instancingid = returning::kNormalStage};
  lost.left.push_back({{.id = 37, .heroid = 37, .hp_begin = 1500, .hp_end = 0, .standId = 1}});
  httplib::Client client("127.0.0.1", server.port());
  auto reply = client.Post(gameloop::kValidationPath,
                           httplib::Params{{"battleResult", lost.toJson().dump()}});
  ASSERT_TRUE(reply && reply->status == 200);
  const long long left = standIn.player().stamina();
  ASSERT_LT(left, 100) << reply->body;
  ASSERT_TRUE(until([&] { return gameUser().getTiliNow() == static_cast<double>(left); }))
      << "no push";
  EXPECT_EQ(gameUser().getTiliMax(), 99) << "PlayerInfoList's cap at level 50";
  EXPECT_EQ(gameUser().getTiliRestCD(),
            static_cast<double>(returning::PlayerState::kStaminaEvery.count()));
}

// The new player's server, asked as the client asks it.
TEST(NewPlayerStandIn, AnswersTheCityAndGrantsTheStarterPicked) {
  LoopbackHttpServer http;
  LoopbackSocketServer socket;
  returning::StandIn standIn(http, socket, {}, returning::Player::New);
  httplib::Client client("127.0.0.1", http.port());
  auto post = [&](const std::string& path, const httplib::Params& params) {
    auto reply = client.Post(path, params);
    return reply && reply->status == 200 ? json::parse(reply->body).value_or(json::Value())
                                         : json::Value();
  };
  for (const char* path :
       {"/game/defendList", "/game/chatRecord", "/game/newLogin", "/game/openRecruit"}) {
    EXPECT_EQ(json::getInt(post(path, {}), "result", -1), 0) << path;
  }
  const json::Value picked = post("/game/guidePet", {{"petId", "17"}});
  EXPECT_EQ(json::getInt(json::member(picked, "addPet"), "id"), 17) << picked.dump();
  EXPECT_TRUE(standIn.player().owns(17));
  EXPECT_NE(json::getInt(post("/game/guidePet", {{"petId", "37"}}), "result", 0), 0)
      << "one starter only";
  // The tutorial's free draw after 1-6.
  const json::Value drawn = post("/game/recruitRequest", {{"recruitType", "1"}, {"sum", "1"}});
  EXPECT_EQ(json::getInt(drawn, "result", -1), 0) << drawn.dump();
  EXPECT_TRUE(http.unanswered().empty());
}

}  // namespace
}  // namespace vxtest
