// ClaimReply: the one way every activity page, draw and luck game applies a successful claim
// reply. The server sends the player's new values (never differences); this writes them into
// gameUser and the local store, tells the views to re-read them, moves the page's own rows and
// shows the gain in the reward pop-up. A page states only its endpoint, its reply keys, the
// source of its pop-up, its variants (ClaimOptions) and its row-state step.
//
// Standard order, run at once in the request's success handler:
//   1. result other than 0: toast `msg`, apply nothing (sendClaim does this test);
//   2. the reward pop-up, from the page's list (ClaimView::rewards) or the reply's list;
//   3. properties: each "id,value" entry replaces the player's value (the events the entries
//      raise are delivered once, after the last; stored together); then REFRESH_TOP_INFO once
//      when the list had an applied entry (and REFRESH_MAINCITY_INFO with mainCityRefresh);
//   4. items: each BagItem stored under its dbId with its absolute count; count 0 deletes;
//   5. heroes of `addPets` stored; 6. each war spirit of `gods` stored;
//   7. the page's row state (ClaimView::rowState).
// Rules for every page:
//   - a reply whose property list is not of the one shape property lists have (none, or a list
//     of "code,value" texts of property codes and numbers), or sets a value the player cannot
//     have (out of its range), is refused with a toast (vx::replyListsFit): nothing of it is
//     applied, not even the pop-up or the row state; a code the player state does not keep
//     changes nothing;
//   - an item entry without a numeric count, or without a numeric dbId, changes nothing (it is
//     printed); count 0 deletes the stack, whatever the variant;
//   - a balance the reply does not carry, or carries out of range (totals reply), stays as it is
//     and gets no pop-up entry;
//   - a reply with a list given as anything but a list, or longer than any it can mean
//     (vx::replyListsFit), is refused so too;
//   - a reply is applied exactly once, also when its page has closed meanwhile; then only the
//     page's own view step (the row state and its redraw) is left out. The page is "closed" once
//     the weak pointer ClaimView::page has expired;
//   - the pop-up is built from the page's data or the reply, never from the store: it opens
//     also after the page closed, so a page's showReward must not need the page alive. Only a
//     reply held back for an animation and released by the page's close leaves it out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"
#include "src/language/LanguageZh.h"
#include "src/network/http/HttpRequest.h"

namespace engine {
class Node;
}

namespace activity {

// Where step 3 applies each property entry. All three give the player state the same values;
// DBUpdateProperty also keeps them in the stored player data; UpdateProperty (vx::updateProperty)
// raises REFRESH_TOP_INFO itself, also for an empty list.
enum class ClaimProperties { UpdateDataById, DBUpdateProperty, UpdateProperty };

// Step 4. StoreOrDelete: DBTableItem::updateCount per entry (count 0 deletes), in one
// transaction. ReplaceItems:
// vx::saveItem, the whole entry replaces the stack of its dbId, in one transaction. StoreOnly
// is the store-only wording some pages use: a stack of count 0 is gone all the same, so it
// applies exactly as StoreOrDelete.
enum class ClaimItems { StoreOrDelete, ReplaceItems, StoreOnly };

// The variant "totals reply": step 3 is replaced by the new balances `gold` and `feicui`, or
// `ingot`, then REFRESH_TOP_INFO and REFRESH_MAINCITY_INFO; the pop-up comes last and shows the
// gains (new balance minus the balance before), one entry per balance the reply raises; a
// balance it lowers is set and shows no gain.
enum class ClaimTotals { None, GoldAndFeicui, Ingot };

struct ClaimOptions {
  std::string_view propertyKey = "property";  // or "playerProperty"
  std::string_view itemsKey = "bagItems";     // or "items"
  ClaimProperties properties = ClaimProperties::UpdateDataById;
  ClaimItems items = ClaimItems::StoreOrDelete;
  ClaimTotals totals = ClaimTotals::None;
  bool popUpLast = false;            // the pop-up after steps 3 to 6
  bool rowStateFirst = false;        // step 7 before step 2
  bool rowStateAfterPopUp = false;   // step 7 right after step 2 (not with a totals reply)
  bool itemsFirst = false;           // step 4 before step 3
  bool topBarRefreshAlways = false;  // REFRESH_TOP_INFO after step 3 also for an empty list
  bool mainCityRefresh = false;      // REFRESH_MAINCITY_INFO right after step 3's REFRESH_TOP_INFO
};

// Opens the pop-up with the list; the reply is there for pages that add to an entry from it.
using RewardCallback =
    std::function<void(const engine::json::Value& rewards, const HttpResponse& reply)>;

// The page's side of a claim: its view steps run only while `page` lives.
struct ClaimView {
  std::weak_ptr<engine::Node> page;
  // The pop-up's RewardEntry list {rewardtype, id, num, isLightAct, dbId} from the page's own
  // data; no pop-up while it is empty (and no rewardListKey is given).
  engine::json::Value rewards;
  // When set, the pop-up's list is built from the reply's ServerReward list under this key.
  std::string_view rewardListKey;
  // When set (and no rewardListKey), the pop-up lists what the reply applies (claimGains, read
  // before any step) in place of `rewards`.
  bool rewardsFromGains = false;
  // Empty: ShowReward::create over the running scene. Runs also after the page closed.
  RewardCallback showReward;
  // False: no pop-up (HeldClaim::releaseWithoutView).
  bool popUp = true;
  // Step 7 (mark claimed, reply state, refetch or re-read), given the reply.
  std::function<void(const HttpResponse&)> rowState;
  // The part of step 7 that is no view: it runs just before rowState, also when the page has
  // closed (a flag the page clears, a record that outlives the page).
  std::function<void(const HttpResponse&)> stateStep;
};

// Applies a reply whose result is 0, in the order the options give.
void applyClaimReply(const HttpResponse& reply, const ClaimOptions& options,
                     const ClaimView& view);

// RewardEntry records as the pop-up takes them {rewardtype, id, num, isLightAct, dbId}; dbId
// only where it is not 0.
engine::json::Value rewardListValue(const RewardList& rewards);

// A reply's ServerReward list {rewardType, rewardId, rewardSum or rewardCount} as RewardEntry
// records {rewardtype, id, num}; entries that are no record are left out.
engine::json::Value rewardsFromServerList(const engine::json::Value& list);

// A claim request: the endpoint with its parameters, the loading ring over the page, and the
// reply applied by applyClaimReply. Refusals toast the reply's `msg` (LANGUAGE_TIPS_WEBERROR
// when it has none); a failure toasts `networkError` through failureText (the time-out text only
// when no answer came). Neither applies anything.
struct ClaimRequest {
  std::string endpoint;  // "levelReward?"
  engine::json::Value params;
  std::shared_ptr<engine::Node> page;  // held weakly; its ring's parent
  ClaimOptions options;
  engine::json::Value rewards;  // as ClaimView
  std::string_view rewardListKey;
  bool rewardsFromGains = false;
  RewardCallback showReward;
  std::function<void(const HttpResponse&)> rowState;
  std::function<void(const HttpResponse&)> stateStep;  // as ClaimView
  // When set, a success reply it refuses (returning false, toasted there: one for another
  // record than the one claimed, say) applies nothing, not even the pop-up.
  std::function<bool(const HttpResponse&)> accepts;
  std::string_view networkError = LANGUAGE_TIPS_WEBERROR;
  HTTP_LOADING_TYPE loadingType = HTTP_LOADING_TYPE::CIRCLE;
  // The ring over the page; false: over the running scene (a request without a loading parent).
  bool ringOverPage = true;
  // Runs once after every outcome (applied, refused, transport failure) while the page lives,
  // before the outcome's own steps: where the page lifts the guard it set against a second tap.
  std::function<void()> settled;
  // Runs first on every reply, accepted or refused (not on a transport failure), while the page
  // lives: where a page closes the dialog that asked for the claim.
  std::function<void()> answered;
  // Runs after a refusal's toast while the page lives, given the refusal.
  std::function<void(const HttpResponse&)> refused;
  // Runs after a transport failure's toast while the page lives.
  std::function<void()> failed;
};

// Sends the claim. The reply is delivered and applied also after the page closed.
void sendClaim(ClaimRequest request);

// A reply held back until the page's outcome animation ends ("pop-up after the animation"): it
// is applied exactly once, by release() when the animation ends, or by releaseWithoutView()
// when the page closes first (the page calls it in its cleanup: no pop-up, no row state); the
// later call does nothing.
class HeldClaim {
 public:
  void hold(HttpResponse reply, ClaimOptions options, ClaimView view);
  bool isHeld() const { return _held; }
  void release();
  void releaseWithoutView();

 private:
  HttpResponse _reply;
  ClaimOptions _options;
  ClaimView _view;
  bool _held = false;
};

}  // namespace activity
