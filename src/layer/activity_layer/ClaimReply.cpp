/*
 * Applies a successful claim reply to the player state and the local store, then shows the gain.
 * sendClaim sends the request and, on a result of 0, hands the reply to applyClaimReply; HeldClaim
 * keeps a reply and hands it over later. applyClaimReply first fixes the pop-up's list, then walks
 * the steps in the order stepsOf gives, each step a small function that reads its own key of the
 * reply. The totals step is the one that replaces that list, so stepsOf puts the pop-up after it.
 */
#include "src/layer/activity_layer/ClaimReply.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyUpdate.h"
#include "src/data/RewardEntry.h"
#include "src/data/ValueBounds.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/DBTableItem.h"
#include "src/db/DBUpdateFunc.h"
#include "src/db/LocalStore.h"
#include "src/init/CustomEvent.h"
#include "src/layer/activity_layer/ClaimGains.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Toast.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace activity {

namespace {

namespace json = engine::json;
using Value = json::Value;

// The order of the names here means nothing; stepsOf alone decides what runs when.
enum class Step { PopUp, Properties, Items, Heroes, WarSpirits, RowState };

// With default options the result is PopUp, Properties, Items, Heroes, WarSpirits, RowState. With
// totals set it is Properties, Items, Heroes, WarSpirits, RowState, PopUp, because the pop-up's
// list exists only after the balances were compared. Each step must be in the list exactly once,
// or a reply would be applied twice or in part.
std::vector<Step> stepsOf(const ClaimOptions& o) {
  const bool totals = o.totals != ClaimTotals::None;
  std::vector<Step> steps;
  if (o.rowStateFirst) steps.push_back(Step::RowState);
  if (!o.popUpLast && !totals) steps.push_back(Step::PopUp);
  const bool rowAfterPopUp = o.rowStateAfterPopUp && !o.rowStateFirst && !totals;
  if (rowAfterPopUp) steps.push_back(Step::RowState);
  if (o.itemsFirst) {
    steps.insert(steps.end(), {Step::Items, Step::Properties});
  } else {
    steps.insert(steps.end(), {Step::Properties, Step::Items});
  }
  steps.insert(steps.end(), {Step::Heroes, Step::WarSpirits});
  if (o.popUpLast && !totals) steps.push_back(Step::PopUp);
  if (!o.rowStateFirst && !rowAfterPopUp) steps.push_back(Step::RowState);
  if (totals) steps.push_back(Step::PopUp);
  return steps;
}

// A missing key or a value that is no list reads as an empty list, so callers can loop without a
// test. The static empty list outlives the call, which a returned reference needs.
const Value& listOf(const HttpResponse& reply, std::string_view key) {
  static const Value kEmpty = Value::array();
  const Value& list = json::member(reply, key);
  return list.is_array() ? list : kEmpty;
}

void refreshAfterProperties(bool any, const ClaimOptions& o) {
  if (!any) return;
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  if (o.mainCityRefresh) vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
}

void applyProperties(const HttpResponse& reply, const ClaimOptions& o) {
  const Value& list = listOf(reply, o.propertyKey);  // checked whole by vx::replyListsFit
  if (o.properties == ClaimProperties::UpdateProperty) {
    vx::updateProperty(list);  // raises REFRESH_TOP_INFO itself
    if (o.mainCityRefresh) vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
    return;
  }
  if (o.properties == ClaimProperties::DBUpdateProperty) {
    DBUpdateFunc::UpdateProperties("userdata", list);
  } else {
    // The batch ends with this block, before refreshAfterProperties runs, so the views re-read
    // only after every entry is set.
    vx::EventBatch batch;
    for (const auto& entry : list) {
      auto update = PropertyUpdate::parse(entry);
      gameUser().updateDataById(Value(update->code), Value(update->value));
    }
  }
  refreshAfterProperties(!list.empty() || o.topBarRefreshAlways, o);
}

// One balance of a totals reply: its key, its pop-up type and its accessors, so that one loop can
// serve gold, feicui and ingot.
struct Balance {
  const char* key;
  int rewardType;
  double (GameUser::*get)() const;
  void (GameUser::*set)(const Value&);
};

std::vector<Balance> balancesOf(ClaimTotals totals) {
  if (totals == ClaimTotals::Ingot) {
    return {{"ingot", RewardEntry::kIngot, &GameUser::getIngot, &GameUser::setIngot}};
  }
  return {{"gold", RewardEntry::kGold, &GameUser::getGold, &GameUser::setGold},
          {"feicui", RewardEntry::kFeicui, &GameUser::getFeicui, &GameUser::setFeicui}};
}

// The totals step: the gains first, then the balances the reply carries as numbers.
Value applyTotals(const HttpResponse& reply, const ClaimOptions& o) {
  Value gains = Value::array();
  auto& user = gameUser();
  for (const Balance& b : balancesOf(o.totals)) {
    auto total = ValueBounds::kBalance.member(reply, b.key);
    if (!total) {
      std::printf("claim: the reply carries no usable %s balance; it stays as it is\n", b.key);
      continue;
    }
    // Only a balance that grew shows a gain; one the reply lowers shows none.
    const double gain = static_cast<double>(*total) - (user.*b.get)();
    // With 500 held and 620 in the reply the entry's num is 120; with 450 the gain is -50 and no
    // entry is made. The gain must be taken before the setter below, after which the difference
    // would be 0.
    if (gain > 0) gains.push_back(Value{{"rewardtype", b.rewardType}, {"id", 0}, {"num", gain}});
    (user.*b.set)(Value(*total));
  }
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
  return gains;
}

// Entries with a numeric dbId and count; the others are printed and left out.
Value usableItems(const Value& list) {
  Value out = Value::array();
  for (const auto& entry : list) {
    if (!json::toNumber(json::member(entry, "dbId")) ||
        !json::toNumber(json::member(entry, "count"))) {
      std::printf("claim: item entry %s has no numeric dbId and count; its stack is kept\n",
                  entry.dump().c_str());
      continue;
    }
    out.push_back(entry);
  }
  return out;
}

void applyItems(const HttpResponse& reply, const ClaimOptions& o) {
  Value list = usableItems(listOf(reply, o.itemsKey));
  if (list.empty()) return;
  if (o.items == ClaimItems::ReplaceItems) {
    vx::saveItem({.items = list});
    return;
  }
  DBTableItem::applyReplyItems(gameUser().getUserId(), list);
}

void applyHeroes(const HttpResponse& reply) {
  const Value& heroes = json::member(reply, "addPets");
  if (heroes.is_array() && !heroes.empty() && !gameData().saveDataToDB(heroes, 1)) {
    std::printf("claim: the new heroes could not be stored\n");
  }
}

void applyWarSpirits(const HttpResponse& reply) {
  for (const auto& entry : listOf(reply, "gods")) {
    if (!DBTableArtifact::analysDataAndUpdate(entry)) {
      std::printf("claim: the war spirit %s could not be stored\n", entry.dump().c_str());
    }
  }
}

void showPopUp(const Value& rewards, const ClaimView& view, const HttpResponse& reply) {
  if (!rewards.is_array() || rewards.empty()) return;
  if (view.showReward) {
    view.showReward(rewards, reply);
  } else {
    ShowReward::create(rewards);
  }
}

}  // namespace

Value rewardListValue(const RewardList& rewards) {
  Value out = Value::array();
  for (const RewardEntry& r : rewards) {
    Value entry{{"rewardtype", r.rewardtype}, {"id", r.id}, {"num", r.num}, {"isLightAct", r.isLightAct}};
    if (r.dbId != 0) entry["dbId"] = r.dbId;
    out.push_back(std::move(entry));
  }
  return out;
}

Value rewardsFromServerList(const Value& list) {
  Value out = Value::array();
  if (!list.is_array()) return out;
  for (const auto& r : list) {
    if (!r.is_object()) continue;
    // rewardSum wins over rewardCount as soon as it is not null: a sum of 0 is used as 0, and a
    // count of 5 is taken only where there is no sum.
    const Value& sum = json::member(r, "rewardSum");
    out.push_back(Value{{"rewardtype", json::member(r, "rewardType")},
                        {"id", json::member(r, "rewardId")},
                        {"num", sum.is_null() ? json::member(r, "rewardCount") : sum}});
  }
  return out;
}

void applyClaimReply(const HttpResponse& reply, const ClaimOptions& options,
                     const ClaimView& view) {
  // The test comes before anything is read or changed, since a refusal later would leave the reply
  // half applied.
  if (!vx::replyListsFit(reply)) return;
  // The list is fixed before the steps because claimGains compares the reply with the values the
  // player still has; after the Properties step it would find no gain there. A rewardListKey goes
  // before rewardsFromGains, and that before the page's own list.
  Value rewards = !view.rewardListKey.empty()
                      ? rewardsFromServerList(json::member(reply, view.rewardListKey))
                  : view.rewardsFromGains
                      ? rewardListValue(claimGains(reply, options.propertyKey, options.itemsKey))
                      : view.rewards;
  // It lives to the end of the function, so writes made by the row-state callbacks fall within it
  // as well.
  LocalStore::Together oneCommit;  // the reply's writes, stored together
  for (Step step : stepsOf(options)) {
    switch (step) {
      case Step::PopUp:
        if (view.popUp) showPopUp(rewards, view, reply);
        break;
      case Step::Properties:
        if (options.totals == ClaimTotals::None) {
          applyProperties(reply, options);
        } else {
          rewards = applyTotals(reply, options);
        }
        break;
      case Step::Items:
        applyItems(reply, options);
        break;
      case Step::Heroes:
        applyHeroes(reply);
        break;
      case Step::WarSpirits:
        applyWarSpirits(reply);
        break;
      case Step::RowState:
        // stateStep is called without looking at the page and so must not use it; rowState needs
        // the page alive.
        if (view.stateStep) view.stateStep(reply);
        if (!view.page.expired() && view.rowState) view.rowState(reply);
        break;
    }
  }
}

// The claim's string views are kept until the answer comes, so they must point to text that lasts,
// such as literals.
void sendClaim(ClaimRequest claim) {
  std::weak_ptr<engine::Node> page = claim.page;
  auto shared = std::make_shared<ClaimRequest>(std::move(claim));
  HttpRequest request;
  request.modules = shared->endpoint;
  request.params = shared->params.is_null() ? Value::object() : shared->params;
  request.loadingType = shared->loadingType;
  if (shared->ringOverPage) request.loadingParent = page;
  request.deliverAfterPageClosed = true;
  // Both callbacks hold the claim, so a strong pointer left in it would keep a closed page alive
  // until the answer and hide the close from page.expired(). The weak copy above takes its place.
  shared->page.reset();
  request.successCallback = [shared, page](const HttpResponse& reply) {
    const bool open = !page.expired();
    if (open && shared->settled) shared->settled();
    if (open && shared->answered) shared->answered();
    if (!isResultOk(reply)) {
      std::string msg = json::getString(reply, "msg");
      VXTOAST(msg.empty() ? std::string_view(LANGUAGE_TIPS_WEBERROR) : std::string_view(msg));
      if (open && shared->refused) shared->refused(reply);
      return;
    }
    if (shared->accepts && !shared->accepts(reply)) return;
    applyClaimReply(reply, shared->options,
                    {.page = page,
                     .rewards = shared->rewards,
                     .rewardListKey = shared->rewardListKey,
                     .rewardsFromGains = shared->rewardsFromGains,
                     .showReward = shared->showReward,
                     .rowState = shared->rowState,
                     .stateStep = shared->stateStep});
  };
  request.failedCallback = [shared, page] {
    const bool open = !page.expired();
    if (open && shared->settled) shared->settled();
    VXTOAST(failureText(shared->networkError));
    if (open && shared->failed) shared->failed();
  };
  ClientHttp::requestAsyncInGameWithParams(std::move(request));
}

void HeldClaim::hold(HttpResponse reply, ClaimOptions options, ClaimView view) {
  _reply = std::move(reply);
  _options = options;
  _view = std::move(view);
  _held = true;
}

void HeldClaim::release() {
  if (!_held) return;
  // Cleared before the reply is applied, so a callback that calls back into release or
  // releaseWithoutView does nothing.
  _held = false;
  applyClaimReply(_reply, _options, _view);
}

void HeldClaim::releaseWithoutView() {
  if (!_held) return;
  _held = false;
  // An empty weak pointer counts as expired, which makes the RowState step skip rowState while
  // stateStep still runs; properties, items and the rest are stored as usual.
  _view.page.reset();
  _view.popUp = false;
  applyClaimReply(_reply, _options, _view);
}

}  // namespace activity
