// Replies of the draw and activity screens into the screens themselves: the first byte picks the
// screen, the rest is the reply (a body that is no JSON record goes no further). Each screen is
// built from the reply as its opener or tab builds it, the reply's draw or claim is applied as
// the screen applies it, and a few seconds of frames run its countdowns and animations.
#include <iterator>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
#include "src/layer/activity_layer/ActivityDailyLayer.h"
#include "src/layer/activity_layer/Chongbang_PM.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/PrayerLayer.h"
#include "src/layer/activity_layer/SlotsGoldLayer.h"
#include "src/layer/activity_layer/SlotsIngotLayer.h"
#include "src/layer/activity_layer/luckyDrawLayer.h"
#include "src/layer/exchange_layer/ExShowHeroRewardPop.h"
#include "src/layer/exchange_layer/ExchangeHeroLayer.h"
#include "src/layer/exchange_layer/ExchangeRecords.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "src/layer/timehero_layer/TimeHeroTurnLayer.h"
#include "src/manager/ReplySync.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace json = engine::json;

namespace vxfuzz {

namespace {

using activity::ClaimOptions;
using activity::ClaimProperties;
using activity::ClaimTotals;

engine::Scene& scene() {
  return *engine::Director::getInstance()->getRunningScene();
}

void show(const std::shared_ptr<engine::Node>& page) {
  if (page) scene().addChild(page);
}

// A claim as the pages apply it, with the pop-up made from what the reply applies.
void claim(const json::Value& reply, const ClaimOptions& options) {
  if (isResultOk(reply)) activity::applyClaimReply(reply, options, {.rewardsFromGains = true});
}

// The recruitment: the page from its opening reply, the draw's balances, stores and countdowns,
// the result show.
void drawAndExchange(const json::Value& reply) {
  show(ExchangeHeroLayer::create(reply, {}));
  auto draw = RecruitReply::parse(reply);
  if (!draw.ok) return;
  if (!draw.ingot.is_null()) gameUser().setIngot(draw.ingot);
  if (!draw.addPets.empty()) gameData().saveDataToDB(draw.addPets, 1);
  if (!draw.bagItems.empty()) vx::saveItem({.items = draw.bagItems});
  RecruitDraw::handCountdownsBack(draw);
  if (draw.opensShow()) show(ExShowHeroRewardPop::create(reply));
}

void wheel(const json::Value& reply) {
  show(TimeHeroTurnLayer::create(reply));
  claim(reply, {.itemsKey = "items"});
}

void rankRace(const json::Value& reply) {
  show(Chongbang_PM::create({.httpData = reply}));
}

void dailyRebate(const json::Value& reply) {
  show(ActivityDailyLayer::create(reply));
  claim(reply, {});
}

void slotMachines(const json::Value& reply) {
  show(SlotsGoldLayer::create({.httpData = reply}));
  show(SlotsIngotLayer::create({.httpData = reply}));
  claim(reply, {.totals = ClaimTotals::GoldAndFeicui});
  claim(reply, {.totals = ClaimTotals::Ingot});
}

void wish(const json::Value& reply) {
  show(PrayerLayer::create({.httpData = reply}));
  claim(reply, {.properties = ClaimProperties::DBUpdateProperty});
}

void luckyDraw(const json::Value& reply) {
  show(luckyDrawLayer::create({.httpData = reply}));
  claim(reply, {.properties = ClaimProperties::DBUpdateProperty, .mainCityRefresh = true});
}

}  // namespace

void screenReply(std::string_view input) {
  using Handler = void (*)(const json::Value&);
  static constexpr Handler kHandlers[] = {drawAndExchange, wheel, rankRace, dailyRebate,
                                          slotMachines,    wish,  luckyDraw};
  auto handler = kHandlers[choose(input, std::size(kHandlers))];
  auto reply = json::parse(input);
  if (!reply || !reply->is_object()) return;
  // A player with a store, so draws and claims reach it.
  gameUser().setUserId(1);
  LocalStore::getInstance().use(1);
  handler(*reply);
  for (int frame = 0; frame < 4; ++frame) engine::Director::getInstance()->step(1.0);
}

}  // namespace vxfuzz
