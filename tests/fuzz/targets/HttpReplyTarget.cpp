// Reply bodies into their handlers: the body is decoded through the engine's JSON entry as the
// HTTP session decodes every reply (a body that is no JSON record goes no further), then handed
// to the handler the first byte picks: the login record, the friend list, the player card, the
// mail list's result check or the property sync.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/layer/friend_layer/FriendInfoPop.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/HttpRequest.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace json = engine::json;

namespace vxfuzz {

namespace {

void showCard(const json::Value& record) {
  auto pop = FriendInfoPop::create(record);
  engine::Director::getInstance()->getRunningScene()->addChild(pop);
}

void loginRecord(const json::Value& reply) {
  if (!isResultOk(reply)) return;
  gameUser().initWithData(reply);
  gameUser().setGuideID(gameUser().getGuideID());
}

void friendList(const json::Value& reply) {
  auto& friends = FriendPublic::getInstance();
  friends.setFriendData(json::member(reply, "friends"));
  const json::Value& list = json::member(reply, "friends");
  if (!list.is_array()) return;
  for (const auto& f : list) {
    FriendPublic::getFriendIcon({.templateId = json::member(f, "templateId"),
                                 .level = json::member(f, "level"),
                                 .campId = json::member(f, "campId")},
                                {.notShowCamp = false});
    FriendPublic::getTimeStr(json::member(f, "time"));
    friends.addData(f);
    showCard(f);
  }
}

void playerCard(const json::Value& reply) {
  if (isResultOk(reply)) showCard(reply);
}

void mailList(const json::Value& reply) {
  if (!isResultOk(reply)) (void)json::getString(reply, "msg");
}

void propertySync(const json::Value& reply) {
  vx::updateProperty(json::member(reply, "property"));
}

}  // namespace

void httpReply(std::string_view input) {
  using Handler = void (*)(const json::Value&);
  static constexpr Handler kHandlers[] = {loginRecord, friendList, playerCard, mailList,
                                          propertySync};
  auto handler = kHandlers[choose(input, std::size(kHandlers))];
  auto reply = json::parse(input);
  if (!reply || !reply->is_object()) return;
  handler(*reply);
  engine::Director::getInstance()->step(1.0 / 60);
}

}  // namespace vxfuzz
