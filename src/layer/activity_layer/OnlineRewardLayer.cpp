/*
 * Runs a tab page where the player turns over face-down cards, buys further cards while the faces
 * are up, and opens a box that follows the running total of flips. build parses the tab's reply
 * into _record, and buildPrompt then acts as the state switch: it picks a prompt from the wait and
 * _isTurnning, and starts the countdown that belongs to it. A touched card and a buy button both
 * end in sendFlip, and onFlip tells the two apart by _isturnCard. Both countdowns lead back to
 * buildPrompt when they end. refreshLastTurn has to run before buildPrompt, which reads
 * _lastTurnCount.
 */
#include "src/layer/activity_layer/OnlineRewardLayer.h"

#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/GlobalScheduler.h"

namespace json = engine::json;
using onlineReward::Prompt;

namespace {

constexpr const char* kDir = "res/activities/onlinereward/";
// The two countdowns have separate names, and buildPrompt removes both, whichever one was running.
constexpr const char* kWindowCountdown = "onlineRewardWindow";
constexpr const char* kWaitCountdown = "onlineRewardWait";
// Seconds for half a turn: a card narrows to nothing in 0.15 s, changes its face, and widens again
// in another 0.15 s.
constexpr double kTurn = 0.15;
constexpr double kOthersAfter = 0.2;
constexpr double kPopUpAfter = 0.25;
constexpr float kBoxScale = 0.8f;
constexpr float kRightX = 300;

std::string image(const char* file) { return std::string(kDir) + file; }

// Shared by the flip and the box claim, so a change here alters both requests.
activity::ClaimOptions flipOptions() {
  return {.itemsKey = "items", .popUpLast = true, .topBarRefreshAlways = true};
}

}  // namespace

// build calls shared_from_this, which needs an owning shared_ptr to exist already; that is why the
// setup runs here and not in the constructor.
std::shared_ptr<OnlineRewardLayer> OnlineRewardLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<OnlineRewardLayer> page(new OnlineRewardLayer());
  page->build(params);
  return page;
}

void OnlineRewardLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  _scheduler = GlobalScheduler::create(shared_from_this());
  _table = onlineReward::FlipTable::load();
  _record = onlineReward::TabRecord::parse(params.httpData);
  gameUser().setOnlineTime(_record.times);
  const engine::Size size = getContentSize();

  // The rules on the left.
  auto rules = vx::createSprite(image("onlinereward_rule.png"), {0, 0.5f});
  rules->setPosition(8, size.height / 2);
  addChild(rules, 1);
  const engine::Size rs = rules->getContentSize();
  auto title = vx::createLabel({.text = std::string(LANGUAGE_ACTIVITIES_RULE.rule) + ":", .fontSize = 24,
                                .color = {255, 220, 120}, .anchor = {0, 1}});
  title->setPosition(18, rs.height - 20);
  rules->addChild(title);
  auto body = vx::createLabel({.text = std::string(LANGUAGE_ACTIVITIES_RULE.content), .fontSize = 20,
                               .anchor = {0, 1}});
  body->setDimensions(rs.width - 36, 0);
  body->setPosition(18, rs.height - 60);
  rules->addChild(body);

  // The cards on a panel on the right, the prompt above them.
  const float panelW = size.width - kRightX - 8;
  auto panel = vx::getScaleNode(image("onlinereward_panel.png"), {panelW, 320});
  panel->setPosition(kRightX, 80);
  addChild(panel, 1);
  // Centre of the prompt line, kept because buildPrompt makes a new line each time and centres it
  // here again.
  _promptAt = {kRightX + panelW / 2, 372};
  for (int p = 1; p <= onlineReward::kCards; ++p) {
    auto card = vx::createButton({.normalFile = kBack, .endCallback = [this, p](engine::Touch&) { touchCard(p); }});
    // Puts each card in the middle of its column: p = 1, 2, 3 give 1/6, 3/6 and 5/6 of the panel
    // width. The divisor 6 is tied to three columns, so it has to change along with kCards.
    card->setPosition(kRightX + panelW * (2.0f * static_cast<float>(p) - 1) / 6, 218);
    card->setName("card_" + std::to_string(p));
    _cards[static_cast<std::size_t>(p - 1)] = card.get();
    addChild(card, 2);
  }

  // Below the panel: the free flips left, the cumulative label and its box.
  auto caption = vx::createSprite(image("onlinereward_lastcount.png"), {0, 0.5f});
  caption->setPosition(kRightX + 6, 44);
  addChild(caption, 2);
  auto left = vx::createLabel({.text = "", .fontSize = 24, .color = {120, 255, 120}, .anchor = {0, 0.5f}});
  left->setPosition(kRightX + 12 + caption->getContentSize().width, 44);
  left->setName("lastTurnCount");
  _lastTurnLabel = left.get();
  addChild(left, 2);
  const engine::Vec2 boxAt{size.width - 50, 44};
  auto light = vx::createSprite("res/activities/logindaily/logindaily_boxlight.png", {0.5f, 0.5f});
  light->setPosition(boxAt);
  // The rotation runs from the start and does not stop while the light is hidden;
  // refreshCumulative switches just the visibility.
  light->runAction(engine::RepeatForever::create(engine::RotateBy::create(15, 360)));
  light->setName("boxLight");
  _light = light.get();
  addChild(light, 2);
  auto box = vx::createButton({.normalFile = "res/activities/logindaily/logindaily_box.png",
                               .endCallback = [this](engine::Touch&) { openCumulative(); }});
  box->setPosition(boxAt);
  box->setName("onlineBox");
  _box = box.get();
  addChild(box, 3);
  auto cumulative = vx::createLabel({.text = "", .fontSize = 20, .anchor = {1, 0.5f}});
  cumulative->setPosition(boxAt.x - 56, 44);
  cumulative->setName("onlineCumulative");
  _cumulativeLabel = cumulative.get();
  addChild(cumulative, 2);

  _isTurnning = false;
  _isturnCard = _record.counts.surplusTime != 0;
  // Comes before buildPrompt because it fills _lastTurnCount, from which buildPrompt decides
  // whether another flip is left.
  refreshLastTurn();
  refreshCumulative();
  buildPrompt();
}

// Positions count from 1 as in the requests, while the array counts from 0. Outside 1 to kCards
// the result is null, and the callers in this class use it unchecked, so they must pass a valid
// position.
VXPushButton* OnlineRewardLayer::card(int position) const {
  if (position < 1 || position > onlineReward::kCards) return nullptr;
  return _cards[static_cast<std::size_t>(position - 1)];
}

// Empty both when there is no prompt and when the current prompt has no countdown, as with Due and
// Over.
std::string OnlineRewardLayer::promptCountdown() const {
  auto* l = _prompt ? dynamic_cast<engine::Label*>(_prompt->getChildByName("promptCountdown")) : nullptr;
  return l ? l->getString() : "";
}

std::string OnlineRewardLayer::promptText() const {
  auto* l = _prompt ? dynamic_cast<engine::Label*>(_prompt->getChildByName("promptText")) : nullptr;
  return l ? l->getString() : "";
}

// Replaces the prompt line and moves the page to the state that fits _record and _isTurnning.
// Callers must update both before the call. _isturnCard starts as true here and becomes false just
// for Due, so that the next reply is handled as a turn of the face-down cards.
void OnlineRewardLayer::buildPrompt() {
  if (_prompt) _prompt->removeFromParent();
  _prompt = nullptr;
  _isturnCard = true;
  // The countdown callbacks hold a bare pointer to a label of the old prompt, so they have to be
  // cancelled in the same call that removes it.
  _scheduler->removeCallback(kWindowCountdown);
  _scheduler->removeCallback(kWaitCountdown);
  auto& counts = _record.counts;
  // With no flips left, a remaining wait is overwritten before promptOf sees it, so the old value
  // cannot start another countdown.
  if (_lastTurnCount < 1) counts.surplusTime = -1;

  std::string countdown;
  std::string text;
  const Prompt kind = onlineReward::promptOf(counts.surplusTime, _isTurnning);
  switch (kind) {
    case Prompt::Window:
      countdown = std::to_string(onlineReward::kWindowSeconds);
      text = LANGUAGE_KEY_ACTIVITIES.endTurnCardSecondTextJq;
      break;
    case Prompt::Due:
      text = LANGUAGE_KEY_ACTIVITIES.turnCardGetRewardTextJq;
      _isturnCard = false;
      break;
    case Prompt::Over:
      text = LANGUAGE_KEY_ACTIVITIES.turnCardTimesOverTextJq;
      _isTurnning = false;
      break;
    case Prompt::Wait:
      countdown = onlineReward::waitText(*counts.surplusTime);
      // The total of 5 is literal text, while refreshLastTurn works from the schedule's size. Two
      // flips made read as "2/5".
      text = std::string(LANGUAGE_KEY_ACTIVITIES.nextTurnTimeTextJq) +
             std::to_string(counts.freeFlipsMade()) + "/5";
      _isTurnning = false;
      break;
  }
  auto line = engine::Node::create();
  line->setName("onlinePrompt");
  auto cd = vx::createLabel({.text = countdown, .fontSize = 24, .color = {120, 255, 120}, .anchor = {0, 0.5f}});
  cd->setName("promptCountdown");
  auto tx = vx::createLabel({.text = text, .fontSize = 24, .color = {255, 230, 160}, .anchor = {0, 0.5f}});
  tx->setName("promptText");
  // An empty countdown takes no width and no gap, so the text is centred alone. With a countdown
  // 60 wide and a text 200 wide, cw is 66 and the line starts 133 left of the centre.
  const float cw = countdown.empty() ? 0 : cd->getContentSize().width + 6;
  tx->setPosition(cw, 0);
  line->addChild(cd);
  line->addChild(tx);
  line->setPosition(_promptAt.x - (cw + tx->getContentSize().width) / 2, _promptAt.y);
  _prompt = line.get();
  addChild(line, 3);

  // Started last, since both functions look up their label in _prompt, which must already be the
  // new line.
  if (kind == Prompt::Window) startWindow();
  if (kind == Prompt::Wait) startWait();
}

void OnlineRewardLayer::startWindow() {
  auto* label = dynamic_cast<engine::Label*>(_prompt->getChildByName("promptCountdown"));
  _scheduler->addCallback(
      kWindowCountdown,
      {.cdTime = onlineReward::kWindowSeconds,
       .perCall = [label](int left) { label->setString(std::to_string(left)); },
       .endCall =
           [this] {
             // The next wait comes from the local schedule, without a request. It and _isTurnning
             // must be set before buildPrompt, which chooses the next prompt from them.
             _record.counts.surplusTime = _record.counts.nextWait(_table);
             _isTurnning = false;
             buildPrompt();
           }});
}

// Entering the wait is what turns the cards back. Needs surplusTime to hold a value, as it is
// dereferenced for the countdown's length.
void OnlineRewardLayer::startWait() {
  turnFaceDown();
  auto* label = dynamic_cast<engine::Label*>(_prompt->getChildByName("promptCountdown"));
  _scheduler->addCallback(kWaitCountdown,
                          {.cdTime = *_record.counts.surplusTime,
                           .perCall =
                               [this, label](int left) {
                                 // The remaining seconds are written back so that the toast in
                                 // touchCard and the next buildPrompt work with the current value,
                                 // not the one the server sent.
                                 _record.counts.surplusTime = left;
                                 label->setString(onlineReward::waitText(left));
                               },
                           .endCall = [this] { buildPrompt(); }});
}

void OnlineRewardLayer::setCardsTouchable(bool on) {
  for (auto* c : _cards) c->setClickable(on);
}

// Does nothing when the cards are already face down, so repeated waits do not replay the turn.
// Otherwise each card takes 0.45 s: 0.15 to narrow, 0.15 held shut, 0.15 to widen. Touches come
// back only at the end of a card's own sequence.
void OnlineRewardLayer::turnFaceDown() {
  if (_isReverse) return;
  _isReverse = true;
  setCardsTouchable(false);
  for (int p = 1; p <= onlineReward::kCards; ++p) {
    auto* c = card(p);
    // Ends a reveal that is still moving, whose showFace step could otherwise put a face on a card
    // that is meant to show its back.
    c->stopAllActions();
    c->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kTurn, 0, 1), engine::CallFunc::create([this, p] { dropFace(p); }),
         engine::DelayTime::create(kTurn), engine::ScaleTo::create(kTurn, 1, 1),
         engine::CallFunc::create([c] { c->setClickable(true); })}));
  }
}

// Handles touches on face-down cards; a buy button calls sendFlip directly and so skips the wait
// check. An unset, zero or negative wait lets the touch through, and a positive one just shows the
// time left.
void OnlineRewardLayer::touchCard(int position) {
  if (_flipPending || !_isReverse) return;
  const auto& wait = _record.counts.surplusTime;
  if (wait && *wait > 0) {
    VXTOAST(LANGUAGE_TIPS_TIMETODRAW(onlineReward::waitText(*wait)));
    return;
  }
  sendFlip(position);
}

void OnlineRewardLayer::sendFlip(int position) {
  if (_flipPending) return;
  // One flag covers cards and buy buttons alike, so a second touch before the reply sends nothing.
  // It is cleared in the settled callback, and without that the page would take no further flips.
  _flipPending = true;
  // Held weakly so that stateStep can tell whether the page is still there without keeping it
  // alive itself.
  std::weak_ptr<engine::Node> page = shared_from_this();
  activity::sendClaim({.endpoint = "timeReward?",
                       .params = json::Value{{"index", position}},
                       .page = page.lock(),
                       .options = flipOptions(),
                       .rowState =
                           [this, position](const HttpResponse& reply) {
                             onFlip(onlineReward::FlipReply::parse(reply, position), position);
                           },
                       // The page's turn opens the pop-up itself (after its reveal); once the page
                       // has gone the granted reward is shown at once.
                       .stateStep =
                           [page, position](const HttpResponse& reply) {
                             if (!page.expired()) return;
                             auto granted = onlineReward::FlipReply::parse(reply, position).granted;
                             if (granted) ShowReward::create(activity::rewardListValue({*granted}));
                           },
                       .ringOverPage = false,
                       .settled = [this] { _flipPending = false; }});
}

void OnlineRewardLayer::onFlip(const onlineReward::FlipReply& reply, int position) {
  // The counts go in first because the flips left, the price on the buy buttons and the prompt are
  // all worked out from _record.
  _record.counts.totalChouPai = reply.counts.totalChouPai;
  _record.counts.ingotChouPai = reply.counts.ingotChouPai;
  _record.counts.surplusTime = reply.counts.surplusTime;
  refreshLastTurn();
  const json::Value granted =
      reply.granted ? activity::rewardListValue({*reply.granted}) : json::Value::array();
  // False means the prompt was Due, so this reply turns the cards over. Otherwise a card was
  // bought while the faces were up, and just the bought card and the prices change.
  if (!_isturnCard) {
    reveal(reply, position);
    // The pop-up waits 0.2 + 0.25 = 0.45 s, after the other cards have changed to their faces at
    // 0.35 s. The reward is captured by value because the reply does not outlive this call.
    scheduleOnce(
        [granted](float) {
          if (!granted.empty()) ShowReward::create(granted);
        },
        kOthersAfter + kPopUpAfter, "onlineRewardPopUp");
    // Runs after reveal, which has set _isTurnning; promptOf needs that to tell revealed cards
    // from a plain wait.
    buildPrompt();
  } else {
    _isTurnning = false;
    // Takes over the new buyable flags for faces on show and skips positions without one. The
    // bought position is set to false after the loop, so that it wins over whatever the reply
    // says.
    for (const auto& c : reply.cards) {
      auto& face = _faces[static_cast<std::size_t>(c.index - 1)];
      if (face) face->buyable = c.buyable;
    }
    if (auto& face = _faces[static_cast<std::size_t>(position - 1)]) face->buyable = false;
    auto* c = card(position);
    if (auto* buy = c->getChildByName(kBuyName)) {
      auto stamp = activityWidgets::claimedStamp();
      // The stamp takes the button's place, so the position has to be read before the button is
      // removed.
      stamp->setPosition(buy->getPosition());
      stamp->setName(kStampName);
      buy->removeFromParent();
      c->addChild(stamp, 3);
    }
    showPrices();
    // A positive wait hands over to buildPrompt, which cancels the running countdown; with zero or
    // less the present prompt stays.
    if (reply.counts.surplusTime > 0) buildPrompt();
    if (!granted.empty()) ShowReward::create(granted);
  }
  // Set after buildPrompt and so overrides its choice: replies count as purchases until a later
  // buildPrompt arrives at Due.
  _isturnCard = true;
  refreshCumulative();
}

// Turns the touched card first and the others 0.2 s later. Clearing _isReverse makes touchCard
// ignore the cards and lets the next turnFaceDown work; the cards stay untouchable until then,
// while the buy buttons on them are buttons of their own.
void OnlineRewardLayer::reveal(const onlineReward::FlipReply& reply, int position) {
  _isReverse = false;
  _isTurnning = true;
  setCardsTouchable(false);
  auto turn = [this](int p, const onlineReward::Card& entry, double after) {
    auto* c = card(p);
    c->stopAllActions();
    // The entry is copied into the action, which runs after the reply is gone.
    c->runAction(engine::Sequence::create(
        {engine::DelayTime::create(after), engine::ScaleTo::create(kTurn, 0, 1),
         engine::CallFunc::create([this, p, entry] { showFace(p, entry); }),
         engine::ScaleTo::create(kTurn, 1, 1)}));
  };
  bool first = true;
  for (const auto& entry : reply.cards) {
    if (first) {
      first = false;
      // The first entry goes to the touched position whatever its own index says. A later entry
      // with that same index is skipped, or it would restart the card with other contents.
      turn(position, entry, 0);
    } else if (entry.index != position) {
      turn(entry.index, entry, kOthersAfter);
    }
  }
}

void OnlineRewardLayer::showFace(int position, const onlineReward::Card& entry) {
  // Clears the old children first so they cannot pile up. It also empties the stored face and sets
  // the back picture, so it must come before both are filled in below.
  dropFace(position);
  _faces[static_cast<std::size_t>(position - 1)] = entry;
  auto* c = card(position);
  c->setStateNormal(kFront);
  const engine::Size cs = c->getContentSize();
  auto icon = ItemNode::createWithParams({._type_ = entry.reward.rewardtype,
                                          .itemId = entry.reward.id,
                                          .count = entry.reward.num,
                                          .touchShowTip = true});
  icon->setPosition(cs.width / 2, cs.height / 2 + 30);
  icon->setName("cardIcon");
  c->addChild(icon, 2);
  auto name = vx::createLabel({.text = icon->_Name, .fontSize = 20, .color = {255, 240, 200}});
  name->setPosition(cs.width / 2, cs.height / 2 - 34);
  name->setName(kCardNameLabel);
  c->addChild(name, 2);
  const engine::Vec2 foot{cs.width / 2, 30};
  if (entry.buyable) {
    auto buy = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_GET),
                                       .endCallback = [this, position](engine::Touch&) { sendFlip(position); },
                                       .btnColor = std::string("green"),
                                       .btnSize = engine::Size{136, 46}});
    buy->setPosition(foot);
    buy->setName(kBuyName);
    auto ingot = vx::createHeaderIcon(RewardEntry::kIngot);
    ingot->setAnchorPoint({0.5f, 0.5f});
    ingot->setScale(0.6f);
    ingot->setPosition(16, 23);
    buy->addChild(ingot, 4);
    auto price = vx::createLabel({.text = std::to_string(_record.counts.price()), .fontSize = 18,
                                  .color = {255, 240, 120}, .anchor = {0, 0.5f}});
    price->setPosition(30, 23);
    price->setName("cardPrice");
    buy->addChild(price, 4);
    // Moves the caption to the right part of the 136 wide button, clear of the icon at 16 and the
    // price that starts at 30.
    if (auto* caption = buy->getLabel()) caption->setPositionX(100);
    c->addChild(buy, 3);
  } else {
    auto stamp = activityWidgets::claimedStamp();
    stamp->setPosition(foot);
    stamp->setName(kStampName);
    c->addChild(stamp, 3);
  }
}

void OnlineRewardLayer::dropFace(int position) {
  auto* c = card(position);
  // Every child that showFace adds must be named here, or it would stay visible on the back. A
  // face carries either the buy button or the stamp, so both names are tried.
  for (const char* name : {"cardIcon", kCardNameLabel, kBuyName, kStampName}) c->removeChildByName(name);
  c->setStateNormal(kBack);
  _faces[static_cast<std::size_t>(position - 1)].reset();
}

// Rewrites the price on the buy buttons still on show, since a purchase changes the counts it is
// worked out from. Cards without a button are passed over.
void OnlineRewardLayer::showPrices() {
  const std::string price = std::to_string(_record.counts.price());
  for (auto* c : _cards) {
    auto* buy = c->getChildByName(kBuyName);
    auto* label = buy ? dynamic_cast<engine::Label*>(buy->getChildByName("cardPrice")) : nullptr;
    if (label) label->setString(price);
  }
}

void OnlineRewardLayer::refreshLastTurn() {
  _lastTurnCount = _record.counts.lastTurnCount(_table.schedule.size());
  _lastTurnLabel->setString(std::to_string(_lastTurnCount));
}

// Needed after each change to the flip total or to the claimed set, because the label, the light
// and the pulse all follow from those two.
void OnlineRewardLayer::refreshCumulative() {
  const int flips = _record.counts.totalChouPai;
  const auto box = onlineReward::cumulativeBox(_table.cumulative, flips, _record.claimed);
  _cumulativeLabel->setString(std::string(LANGUAGE_KEY_ACTIVITIES.totalTurnCardRewardTextJq) + ":" +
                              std::to_string(flips) + "/" + std::to_string(box.target));
  _light->setVisible(box.claimable);
  activityWidgets::pulseBox(*_box, box.claimable, kPulseTag, kBoxScale);
}

void OnlineRewardLayer::openCumulative() {
  if (!hub()) return;
  // The rows are worked out on opening from the current total and claims. The pop-up is added to
  // the hub, not to this page, so without a hub nothing opens.
  auto rows = onlineReward::cumulativeRows(_table.cumulative, _record.counts.totalChouPai, _record.claimed);
  auto pop = LoginDailyRewardPopLayer::create(rows, shared_from_this(), LoginDailyRewardPopLayer::kOnlineReward);
  hub()->addChild(pop, 100);
}

// Claims one row of the cumulative table, counted from 1. The request carries the row's needTimes,
// not its position, and the reward comes from the table, not from the reply. A position out of
// range returns without calling done.
void OnlineRewardLayer::httpToGetTotalReward(int position, std::function<void()> done) {
  if (position < 1 || position > static_cast<int>(_table.cumulative.size())) return;
  const json::Value& row = _table.cumulative[static_cast<std::size_t>(position - 1)];
  activity::sendClaim(
      {.endpoint = "chouPaiReward?",
       .params = json::Value{{"count", json::getInteger<int>(row, "needTimes")}},
       .page = shared_from_this(),
       .options = flipOptions(),
       .rewards = activity::rewardListValue({onlineReward::cumulativeReward(row)}),
       .rowState = [this, done = std::move(done)](const HttpResponse& reply) {
         if (done) done();
         // Marks the box as claimed by the number in the reply. If it is absent the set stays as
         // it was, and the refresh below shows the box unchanged.
         if (auto n = json::toInteger<int>(json::member(reply, "number"))) _record.claimed.insert(*n);
         refreshCumulative();
       },
       .ringOverPage = false});
}

void OnlineRewardLayer::cleanup() {
  // The countdown callbacks use this page and its labels through bare pointers, so they are ended
  // before the base class cleans up.
  _scheduler->destroy();
  auto& cache = engine::TextureCache::getInstance();
  cache.removeTextureForKey(kFront);
  cache.removeTextureForKey(kBack);
  ActivityTabPage::cleanup();
}
