// RecruitDraw: what the recruitment pages do with an accepted hero draw: the result show, and
// before it the move to another game server when the reply names one. A move goes only to an
// origin on the allow list of the server settings (vx::Config): the client signs in there again
// with the reply's token, and only when that login is accepted does every game request go
// there, the new uuid get saved, the player state get refilled from that login and the socket
// session start again at the new record's address; then the show opens. A refused or failed
// login leaves the requests on the old server and returns to the login screen.
//
// Beside it the pieces the recruitment screens share: the draw request with its refusal and
// failure paths, the currency step of an accepted draw, the free-draw effect, the stones
// owned and the tutorial's steps on a recruitment page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "src/layer/exchange_layer/ExchangeRecords.h"

namespace engine {
class Node;
}
class TopBarLayer;
class VXPushButton;

namespace RecruitDraw {

inline constexpr const char* kHeroRewardPath = "src/layer/exchange_layer/ExShowHeroRewardPop";
inline constexpr const char* kEquipRewardPath = "src/layer/exchange_layer/ExShowEquipRewardPop";
inline constexpr int kHeroDraw = 1;
inline constexpr int kTreasureDraw = 2;
// Sent with {petCD, itemCD} (each only when the reply had it) by a draw made from a result show,
// so that the pages beneath show the new free-draw countdowns.
inline constexpr const char* kCountdownsEvent = "EXCHANGE_DRAW_COUNTDOWNS";

struct DrawRequest {
  int recruitType = kHeroDraw;
  int times = 1;
  std::shared_ptr<engine::Node> target;  // kept alive until the reply
  // A page's hero draw: the tutorial's step completes first and can be tapped again after any
  // answer that is no accepted draw (a refusal, an empty reply, a list past its bound) and after
  // a failure.
  bool guided = false;
  std::string failureText;  // toasted for a failure (through ::failureText)
  std::function<void()> onSettled;  // first, on every outcome (the buttons come back)
  std::function<void(const RecruitReply&)> onAccepted;  // a reply with result 0
};

// "recruitRequest?" with {recruitType, sum}, the loading ring. A refusal toasts its msg, a reply
// without any key the network-error text, a failure `failureText` (through ::failureText, so the
// time-out text only when no answer came). An accepted reply
// with a list longer than any a draw can mean (vx::replyListsFit) is refused whole with its toast:
// nothing of it is stored or shown.
void send(DrawRequest request);

// The currency step of a draw (or of an entry without a reply): the reply's ingot when it has
// one, REFRESH_MAINCITY_INFO, "EXCHANGE_LAYER_TOPBAR_DATA", then the bar's figures.
void applyCurrency(const RecruitReply* reply, TopBarLayer* bar);

// The looping free-draw effect, scaled as the page lays it on its draw-one button.
std::shared_ptr<engine::Node> makeFreeEffect(float scaleX, float scaleY);
inline constexpr const char* kFreeEffectName = "freeEffect";
// The light circle behind a drawn card, turning 15 degrees a second for as long as it lives.
std::shared_ptr<engine::Node> makeTurningLight(float scale);
// The discount badge of a ten-draw button, on the button's top right corner and raised, where
// the caption reaches that far, until it keeps `kBadgeClearance` off the caption.
inline constexpr const char* kDiscountBadgeName = "discountBadge";
inline constexpr float kBadgeClearance = 10;
void addDiscountBadge(VXPushButton& button);

// The whole seconds of the director's clock since a start, each handed out once. A free-draw
// countdown that ticks by them keeps real time while its page is off the scene (a result show
// pushed over it holds the page's ticker) and while another countdown is set anew.
class SecondCounter {
 public:
  // Counts from now.
  void restart();
  // The whole seconds gone since the last restart or take (0 before a whole one); the part of
  // a second left over counts towards the next.
  std::int64_t take();

 private:
  double _from = 0;
};

// Sends kCountdownsEvent with the reply's petCD and itemCD (nothing when it has neither).
void handCountdownsBack(const RecruitReply& reply);

// The units of an item the player owns in the local store, over all its stacks; 0 without one.
double storedCount(std::int64_t itemId);

// Nothing for a reply without addPets or resultList. A reply naming an allowed server starts
// the move, which shows the result once it succeeds; a reply naming a server off the list is
// shown here (with one developer line). Otherwise the socket session is asked for (unless the
// reply's serverAddress is the empty text) and the hero result show is pushed.
void getHeroReward(const RecruitReply& reply);

// Pushes the result show of `path` made from the whole reply; nothing (and a developer line)
// while that show is not registered.
void pushShow(const char* path, const engine::json::Value& reply);

// The bar's back key on a recruitment page: the bar leaves the guide layer alone, and in the
// first tutorial group the key releases the guide layer, takes the page away (back to the city)
// and moves the tutorial on. Nothing without a bar.
void guideBackKey(engine::Node& page, TopBarLayer* bar);
// The page's tutorial steps of the first group: the draw-one button (step 3, saved on the
// server), then the bar's back key when there is one (step 5); then the next step runs.
void addDrawGuide(engine::Node& page, std::shared_ptr<engine::Node> drawOne, TopBarLayer* bar);

}  // namespace RecruitDraw
