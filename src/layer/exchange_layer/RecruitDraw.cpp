/*
 * Carries a recruitment draw from request to result. send posts the draw, turns away replies that
 * are no accepted draw and hands a parsed record to the caller, while getHeroReward takes such a
 * record and either shows it at once or signs in at another server first. During that move the
 * draw's reply travels inside the login callbacks, so the show opens only after the base address,
 * the uuid, the socket fields and the player record have been replaced. The other functions serve
 * the recruitment pages with countdown seconds, decorations and tutorial steps.
 */
#include "src/layer/exchange_layer/RecruitDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/UserDefault.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "src/config/Config.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/init/CustomEvent.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/key/Key.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpEndpoints.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/VXHttp.h"
#include "src/network/socket/MsgCenter.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"

namespace RecruitDraw {

namespace {

namespace json = engine::json;

// The login at the new server was refused or failed: the requests stay on the old server (the
// base was never switched), the token is dropped, and the player signs in again.
void moveFailed() {
  std::printf("recruit: the login at the other game server failed; back to the login screen\n");
  // The token stored by now is the one moveTo set for the other server, while GAME_API still names
  // the old one, so it is emptied before the login screen returns.
  gameUser().setToken("");
  LayerManager::backToLoginLayer();
}

// The login at the new server was accepted: from now on the player is that server's.
void moved(const std::string& base, const HttpResponse& login, const json::Value& draw) {
  // Switched first, so that a request started by a later step or by the show already goes to the
  // new server.
  GAME_API = base;
  auto& defaults = engine::UserDefault::getInstance();
  defaults.setStringForKey(KEY_NAME_LAST_UUID, json::getString(login, "uuid"));
  // Written out at once, so the uuid is kept even if the app ends before another save.
  defaults.flush();
  // The old server's socket session ends; the new one starts at the address of the new record.
  MsgCenter::record().reset();
  // The old address is cleared before the new record is applied. In the other order these zeros
  // would wipe out an address the record had just set.
  gameUser().setSocketIP(0);
  gameUser().setSocketPort(0);
  LoginLayer::applyLoginRecord(login);
  // The show comes last, so it is built over the new server's player state and not the old one's.
  pushShow(kHeroRewardPath, draw);
}

// Both token fields are set before the request is built, because the URL reads the token back from
// gameUser. The base is the origin plus "/game/"; it serves for this login and, on success,
// becomes GAME_API. The base and the draw are captured by value, as the reply arrives after this
// function has returned.
void moveTo(const std::string& origin, const std::string& token, const json::Value& draw) {
  gameUser().setToken(token);
  gameUser().setNewLoginToken(token);
  std::string base = origin + "/game/";
  std::printf("recruit: signing in again at %s\n", origin.c_str());
  VXHttp::requestAsyncWithParams({
      .url = base + std::string(HttpEndpoints::kNewLogin) +
             engine::HttpClient::urlEncode(gameUser().getNewLoginToken()),
      .successCallback =
          [base, draw](const HttpResponse& login) {
            // Both tests stand before moved, so a login with a good result code but an unusable
            // record changes neither GAME_API nor the saved uuid.
            if (!isResultOk(login) || !LoginLayer::isUsableLogin(login)) return moveFailed();
            moved(base, login, draw);
          },
      .failedCallback = [] { moveFailed(); },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
  });
}

}  // namespace

// The callbacks are copied out because the reply handlers outlive the request. With guided set,
// the tutorial's touch ends before the answer is known, so each branch that does not reach
// accepted has to call notDrawn; a new early return needs it too, or the tutorial stays stuck on
// its step.
void send(DrawRequest request) {
  auto settled = request.onSettled;
  auto accepted = request.onAccepted;
  if (request.guided) GuideMarg::getInstance().guideTouchEnd();
  // Whatever is no accepted draw lets the tutorial's step be tapped again.
  auto notDrawn = [guided = request.guided] {
    if (guided) GuideMarg::getInstance().tryReguide();
  };
  ClientHttp::requestAsyncInGameWithParams({
      .modules = "recruitRequest?",
      .params = json::Value{{"recruitType", request.recruitType}, {"sum", request.times}},
      .successCallback =
          [settled, accepted, notDrawn](const HttpResponse& reply) {
            if (settled) settled();
            // A reply without keys has no result and no message to judge, so it counts as a
            // network error and not as a refusal.
            if (!reply.is_object() || reply.empty()) {
              notDrawn();
              return VXTOAST(LANGUAGE_TIPS_WEBERROR);
            }
            // Tested before parse, so an oversized list is not copied into a record. There is no
            // toast here because replyListsFit has already shown its own.
            if (!vx::replyListsFit(reply)) return notDrawn();
            auto record = RecruitReply::parse(reply);
            if (!record.ok) {
              notDrawn();
              return VXTOAST(msgOrNetworkText(record.msg));
            }
            if (accepted) accepted(record);
          },
      .failedCallback =
          [settled, notDrawn, text = request.failureText] {
            if (settled) settled();
            notDrawn();
            VXTOAST(::failureText(text));
          },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
      .targetNeedsToRetain = std::move(request.target),
      .maxListEntries = vx::kMaxItemEntries,
  });
}

// A null reply skips only the ingot step; the events and the bar's refresh still run. The ingot is
// stored before the events, so listeners that read it from gameUser find the new amount.
void applyCurrency(const RecruitReply* reply, TopBarLayer* bar) {
  if (reply && !reply->ingot.is_null()) gameUser().setIngot(reply->ingot);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
  vx::dispatchEvent(PlainEventName::EXCHANGE_LAYER_TOPBAR_DATA);
  if (bar) bar->refreshData();
}

std::shared_ptr<engine::Node> makeFreeEffect(float scaleX, float scaleY) {
  auto effect = engine::SkeletonAnimation::create("res/effect/exchange_effect/mf_15.json",
                                                  "res/effect/exchange_effect/mf_15.atlas", 1);
  // Half speed, so one loop lasts twice as long as the animation was drawn for.
  effect->setTimeScale(0.5f);
  effect->setAnimation(0, "animation", true);
  effect->setScaleX(scaleX);
  effect->setScaleY(scaleY);
  effect->setName(kFreeEffectName);
  return effect;
}

void SecondCounter::restart() {
  _from = engine::Director::getInstance()->getTotalTime();
}

std::int64_t SecondCounter::take() {
  // Within this much of a whole second counts as whole, so a tick exactly one interval after
  // the start counts one second despite rounding.
  constexpr double kSlack = 1e-6;
  const double now = engine::Director::getInstance()->getTotalTime();
  // With the slack, 0.9999999 seconds floors to 1 and not to 0.
  const auto seconds = static_cast<std::int64_t>(std::floor(now - _from + kSlack));
  if (seconds < 1) return 0;
  // The start moves on by the whole seconds only. After 2.7 seconds this returns 2 and leaves 0.7,
  // so a call 0.3 seconds later returns 1. Setting the start to now would lose the fraction at
  // each take and let the countdown fall behind.
  _from += static_cast<double>(seconds);
  return seconds;
}

void handCountdownsBack(const RecruitReply& reply) {
  if (!reply.petCD && !reply.itemCD) return;
  json::Value data = json::Value::object();
  // An absent countdown is left out and not sent as 0, which a listener could take for one that
  // has run out.
  if (reply.petCD) data["petCD"] = *reply.petCD;
  if (reply.itemCD) data["itemCD"] = *reply.itemCD;
  vx::dispatchEvent(kCountdownsEvent, data);
}

std::shared_ptr<engine::Node> makeTurningLight(float scale) {
  auto light = vx::createSprite("res/exchange/reward/reward_light_circle.png", {0.5f, 0.5f});
  light->setScale(scale);
  light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 15)));
  return light;
}

void addDiscountBadge(VXPushButton& button) {
  constexpr float kOverhang = 8;  // past the button's right edge
  auto badge = vx::createSprite("res/exchange/reward/reward_dazhe.png", {0.5f, 0.5f});
  const engine::Size own = button.getContentSize(), size = badge->getContentSize();
  // Across the top edge at the right, as a tag hangs on its corner.
  engine::Vec2 at{own.width - size.width / 2 + kOverhang, own.height};
  if (auto* caption = button.getLabel()) {
    const engine::Rect text = caption->getBoundingBox();
    // For a button 200 wide and 60 high and a badge 60 by 30, the centre is at x 178 and the left
    // edge at 148. A caption ending at 130 needs 140, so the badge stays at y 60. One ending at
    // 145 needs 155, so with the caption's top at 50 the centre rises to 50 + 10 + 15 = 75. The
    // max keeps the badge from ever dropping below the top edge.
    const bool besideIt = at.x - size.width / 2 >= text.maxX() + kBadgeClearance;
    at.y = besideIt ? at.y : std::max(at.y, text.maxY() + kBadgeClearance + size.height / 2);
  }
  badge->setPosition(at);
  button.addChild(badge, 3, kDiscountBadgeName);
}

double storedCount(std::int64_t itemId) {
  return static_cast<double>(DBTableItem::unitsOf(itemId));
}

void pushShow(const char* path, const json::Value& reply) {
  if (auto show = vx::createScreen(path, {.data = reply})) LayerManager::pushModule(show);
}

void getHeroReward(const RecruitReply& reply) {
  if (!reply.opensShow()) return;
  if (reply.namesServer()) {
    // moveTo gets the origin that the allow list returned and not the reply's own text, so the
    // token is sent only to an address the list yielded.
    if (auto origin = vx::config().allowedGameServer(*reply.serverAddress)) {
      return moveTo(*origin, *reply.token, reply.whole);
    }
    std::printf("recruit: the draw names a game server off the allow list; staying here\n");
  }
  // An absent address and a filled one both ask for the session; only an address that is present
  // and empty skips it. The returned instance is not needed, the access is the point.
  if (!(reply.serverAddress && reply.serverAddress->empty())) MsgCenter::getInstance();
  pushShow(kHeroRewardPath, reply.whole);
}

void guideBackKey(engine::Node& page, TopBarLayer* bar) {
  if (!bar) return;
  bar->setNeedReleaseGuide(false);
  if (GuideMarg::getInstance().getGuideSteps().group != 1) return;
  // The bar keeps this handler, so it holds the page weakly; a shared pointer would keep the page
  // alive for as long as the bar has the handler.
  std::weak_ptr<engine::Node> weak = page.weak_from_this();
  bar->setBackCallFunc([weak] {
    // The guide layer goes before the page it covers, and the next step starts only after the page
    // is removed. Both guide calls run even if the page is already gone.
    GuideMarg::getInstance().releaseGuideLayer();
    if (auto self = weak.lock()) LayerManager::removeLayout(self.get());  // back to the city
    GuideMarg::getInstance().doNextGuide();
  });
}

void addDrawGuide(engine::Node& page, std::shared_ptr<engine::Node> drawOne, TopBarLayer* bar) {
  auto& guide = GuideMarg::getInstance();
  std::weak_ptr<engine::Node> self = page.weak_from_this();
  guide.addGuide({.parent = self,
                  .target = std::move(drawOne),
                  .index = 3,
                  .needNext = false,
                  .updateServer = true},
                 1);
  if (auto* back = bar ? bar->getChildByName(TopBarLayer::kBackButtonName) : nullptr) {
    guide.addGuide({.parent = self,
                    .target = back->shared_from_this(),
                    .index = 5,
                    .needNext = false,
                    .autoBackMainCity = false},
                   1);
  }
  // Runs after both steps are added, so the guide can find them when it looks for the next one.
  guide.doNextGuide();
}

}  // namespace RecruitDraw
