/*
 * Fetches the player's new values after a payment and writes them into the local player record.
 * doPayFinish starts sendPayFinish with a count of 0; a reply with result 0 goes to
 * applyPayFinish, while a failed request goes to repeatLater, which schedules sendPayFinish again
 * with the count one higher. That count lives only in the callbacks' captures, so two payments
 * close together run separate chains and share just the list of waiting repeats.
 */
#include "src/macro/PaySync.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyId.h"
#include "src/data/PropertyUpdate.h"
#include "src/db/DBUpdateFunc.h"
#include "src/db/LocalStore.h"
#include "src/init/CustomEvent.h"
#include "src/layer/pub/ShowReward.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpSession.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace vx {

namespace {

namespace json = engine::json;
using Value = json::Value;

// The repeats waiting for their time; ended ones are dropped as new ones come.
std::vector<engine::ScheduleHandle>& waitingRepeats() {
  static std::vector<engine::ScheduleHandle> repeats;
  return repeats;
}

void applyPayFinish(const HttpResponse& reply) {
  if (!replyListsFit(reply)) return;
  Value gains = Value::array();
  bool vipChanged = false;
  const Value& properties = json::member(reply, "property");
  if (properties.is_array()) {
    EventBatch batch;  // the entries' events once, after the last
    LocalStore::Together oneCommit;
    for (const auto& entry : properties) {
      auto update = PropertyUpdate::parse(entry);
      if (!update) continue;
      // A code that does not convert to an integer counts as id 0 in the checks below, while
      // UpdateProperty still receives the code as it came.
      int id = json::toInteger<int>(Value(update->code)).value_or(0);
      if (id == PropertyId::VIP) vipChanged = true;
      auto mapped = resource.propertyToType.find(id);
      if (id != PropertyId::VIP && mapped != resource.propertyToType.end()) {
        // A value the record cannot give has no gain to show; it is still applied.
        auto before = json::toNumber(gameUser().getDataById(id));
        // The old value has to be read before UpdateProperty runs, or there would be no difference
        // to show: 100 before and 160 after gives a gain of 60, an equal or lower value gives
        // none.
        auto after = json::toNumber(Value(update->value));
        if (before && after && *after - *before > 0) {
          gains.push_back({{"rewardtype", mapped->second}, {"num", *after - *before}});
        }
      }
      DBUpdateFunc::UpdateProperty("userdata", update->code, update->value);
      if (id == PropertyId::INGOT) gameUser().setIngot(update->value);
    }
  }
  ShowReward::create(gains);
  if (json::has(reply, "silverSurplusSum") && json::has(reply, "feicuiSurplusSum")) {
    gameUser().setGoldSurplusExchangeCount(json::member(reply, "silverSurplusSum"));
    gameUser().setFeicuiSurplusExchangeCount(json::member(reply, "feicuiSurplusSum"));
    gameUser().setIngotTotal(json::member(reply, "totalIngot"));
  }
  // These go out after the loop and the setters, so a page that reads the record on refresh finds
  // the new values. They are sent even when the reply has no property list.
  for (auto event : {CUSTOM_EVENT::REFRESH_VIP_MSG, CUSTOM_EVENT::REFRESH_TOP_INFO,
                     CUSTOM_EVENT::REFRESH_MAINCITY_INFO, CUSTOM_EVENT::REFRESH_RECHARGE_MSG}) {
    dispatchEvent(event);
  }
  if (vipChanged) dispatchEvent(CUSTOM_EVENT::REFRESH_VIP_SHOW);
}

// Declared ahead because sendPayFinish and repeatLater call each other.
void sendPayFinish(int repeat);

void repeatLater(int repeat) {
  // Counts 0, 1 and 2 each schedule another request; the fourth failure arrives with 3 and ends
  // the chain.
  if (repeat >= kPayFinishRepeats) {
    std::printf("payFinish? failed %d times; the values come with the next login or payment\n",
                repeat + 1);
    return;
  }
  // Gives waits of 2, 4 and 8 seconds for counts 0, 1 and 2.
  double delay = kPayFinishBackoff * std::pow(2.0, repeat);
  std::uint64_t epoch = HttpSession::getInstance().epoch();
  auto& repeats = waitingRepeats();
  std::erase_if(repeats, [](const engine::ScheduleHandle& h) { return !h.active(); });
  repeats.push_back(engine::Director::getInstance()->getScheduler().scheduleGlobal(
      [repeat, epoch](float) {
        if (HttpSession::getInstance().epoch() != epoch) return;  // the session has ended
        sendPayFinish(repeat + 1);
      },
      {.interval = 0, .times = 1, .delay = delay}));
}

void sendPayFinish(int repeat) {
  ClientHttp::requestAsyncInGameWithParams({
      .modules = "payFinish?",
      .successCallback =
          [](const HttpResponse& reply) {
            if (isResultOk(reply)) applyPayFinish(reply);
          },
      .failedCallback = [repeat] { repeatLater(repeat); },
      .loadingType = HTTP_LOADING_TYPE::NONE,
      .timeoutForConnect = 15,
      .timeoutForRead = 20,
      .reconnectTimes = 5,
  });
}

}  // namespace

void doPayFinish() {
  sendPayFinish(0);
}

}  // namespace vx
