/*
 * Runs the page from server replies: a fetch fills _data, the first accepted reply builds the
 * nodes, and later ones only refresh them through showData. The table handlers, the own-rank line
 * and the price lines read _data when they run, so replacing it and calling showData is enough to
 * update them. A challenge locks both buttons through _didChallenge, splits its reply into a part
 * applied at once and a part held for the beast's animation, and ends with another fetch.
 * Callbacks of requests hold the page weakly, because it can close while a reply is on its way.
 */
#include "src/layer/monsterNian/MonsterNianLayer.h"

#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/pub/PlayInstructionLayer.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/VXHttp.h"

namespace json = engine::json;
using Value = json::Value;

namespace {

// The pop-ups over the whole page: the rules and a ranked player's details.
constexpr int kPopZOrder = 100;
constexpr engine::Size kListSize{400, 300};
constexpr engine::Size kRowSize{400, 64};
constexpr const char* kPlate = "res/ranklistreward/L_plate.png";

// Copies the pattern and puts the next number in place of each %d: "%d/%d" with 1 and 15 gives
// "1/15". Slots left over once the numbers run out stay as text, and surplus numbers are ignored.
std::string fill(std::string_view pattern, std::initializer_list<long long> numbers) {
  // The patterns hold only %d slots; each is filled in order.
  std::string out;
  auto it = numbers.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The length test lets a lone % at the end be copied like any other character.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && it != numbers.end()) {
      out += std::to_string(*it++);
      // Steps over the d, which belongs to the slot just filled.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace

std::string MonsterNianLayer::rankPlate(long rank) {
  if (rank >= 1 && rank <= 3) return "res/ranklistreward/L_" + std::to_string(rank) + ".png";
  return kPlate;
}

std::string MonsterNianLayer::campIcon(const Value& campId) {
  const auto id = json::toInteger<int>(campId);
  // A value that gives no integer is treated like an id outside 1 to 3, so the result is a path in
  // every case; 2 gives camp_icon_small2.png.
  if (!id || *id < 1 || *id > kCampIcons) return "res/camp/camp_icon_small.png";
  return "res/camp/camp_icon_small" + std::to_string(*id) + ".png";
}

std::shared_ptr<MonsterNianLayer> MonsterNianLayer::create() {
  // The page needs an owning pointer before fetch, which takes weak and shared pointers from it.
  // What the caller gets back has no nodes yet; build makes them when the reply arrives.
  std::shared_ptr<MonsterNianLayer> page(new MonsterNianLayer());
  page->fetch(false);
  return page;
}

// Serves both the opening and the re-read after a challenge. `ring` selects the loading circle
// over the page, which the opening goes without.
void MonsterNianLayer::fetch(bool ring) {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // Taken before the request is sent, so the callbacks know which kind of request they answer. A
  // failed re-read must not lift a shield, as only the opening has one to lift.
  const bool opening = !_built;
  auto lost = [opening] {
    if (opening) LayerManager::removeShieldLayout();
  };
  VXHttp::requestAsyncInGameWithParams(
      {.modules = "yearBeastInfo?",
       .successCallback =
           [weak, lost](const HttpResponse& reply) {
             auto page = std::static_pointer_cast<MonsterNianLayer>(weak.lock());
             // Checked before the page pointer, so a refusal is shown even when the page has gone.
             if (!isResultOk(reply)) {
               VXTOAST(refusalText(reply));
               return lost();
             }
             if (!page) return lost();
             // The whole record is replaced before build or showData reads it; nothing of the
             // previous reply is merged in.
             page->_data = reply;
             // This path does not call lost, because build lifts the shield itself once the page
             // has been added.
             if (!page->_built) return page->build();
             page->showData();
           },
       .failedCallback =
           [lost] {
             VXTOAST(LANGUAGE_TIPS_WEBERROR);
             lost();
           },
       .loadingType = ring ? HTTP_LOADING_TYPE::CIRCLE : HTTP_LOADING_TYPE::NONE,
       .loadingParent = ring ? weak : std::weak_ptr<engine::Node>(),
       // The opening holds the page until its reply.
       .targetNeedsToRetain = opening ? shared_from_this() : nullptr});
}

void MonsterNianLayer::build() {
  // From here on, a fetch counts as a re-read and its reply goes to showData, so the nodes are
  // made once.
  _built = true;
  initPage();
  vx::buildBasePage(*this, {.bg = kBackground});
  const engine::Size size = getContentSize();
  const float top = size.height - topBarHeight;

  auto title = vx::createSprite(kTitle, {0, 1});
  title->setPosition(30, top - 10);
  addChild(title, 2, "nianTitle");
  const engine::Size titleSize = title->getContentSize();
  // The anchor at the left middle and the half title height put the button level with the title's
  // centre, 10 units to its right.
  auto help = vx::createButton({.normalFile = kHelpNormal,
                                .selectedFile = kHelpSelected,
                                .endCallback =
                                    [this](engine::Touch&) {
                                      addChild(PlayInstructionLayer::create({.type = kRulesType}), kPopZOrder);
                                    },
                                .anchor = {0, 0.5f},
                                .pos = engine::Vec2{30 + titleSize.width + 10, top - 10 - titleSize.height / 2}});
  addChild(help, 2, kHelpName);
  _list = vx::VXTableView::create(kListSize);
  _list->setName("nianRankList");
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _list->setPosition(30, top - 90 - kListSize.height);
  // The handlers look into _data on each call instead of keeping a copy, so reloadData is all a
  // new reply needs. A rankList that is not an array counts as no rows, which also keeps buildRow
  // from indexing into it.
  _list->setNumberOfCellsHandler([this](vx::VXTableView&) {
    const Value& list = json::member(_data, "rankList");
    return static_cast<long>(list.is_array() ? list.size() : 0);
  });
  _list->setCellSizeHandler([](vx::VXTableView&, long) { return kRowSize; });
  _list->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create(kRowSize);
    // A reused cell still carries the row it showed before; without this the old row would stay
    // beneath the new one.
    cell->removeAllChildren();
    cell->addChild(buildRow(idx));
    return cell;
  });
  addChild(_list, 2);
  auto empty = vx::createLabel({.text = std::string(LANGUAGE_CAMP_TIPSWORDS27), .fontSize = 22});
  empty->setPosition(30 + kListSize.width / 2, _list->getPositionY() + kListSize.height / 2);
  addChild(empty, 2, "nianNoRanking");
  // Like the other plain pointers set in build, this one does not own its node. The page's child
  // list keeps the label alive, so removing the child elsewhere would leave the pointer dangling.
  _empty = empty.get();

  auto panel = vx::createSprite(kRankPanel, {0, 1});
  panel->setPosition(30, _list->getPositionY() - 6);
  addChild(panel, 1, "nianOwnPanel");
  auto own = vx::createLabel({.text = "", .fontSize = 20, .anchor = {0, 0.5f}});
  own->setPosition(44, _list->getPositionY() - 30);
  addChild(own, 2, "nianOwnRank");
  _ownRank = own.get();
  // Filled from the opening reply only; a re-read leaves the dates as they are.
  auto dates = vx::createLabel({.text = fill(LANGUAGE_MAINCITY_TIPS16,
                                             {json::getInt(_data, "beginMonth"), json::getInt(_data, "beginDay"),
                                              json::getInt(_data, "endMonth"), json::getInt(_data, "endDay")}),
                                .fontSize = 18, .anchor = {0, 0.5f}});
  dates->setPosition(44, _list->getPositionY() - 70);
  addChild(dates, 2, "nianDates");

  auto backdrop = vx::createSprite(kBackdrop, {0.5f, 0});
  backdrop->setPosition(size.width * 0.72f, 150);
  addChild(backdrop, 1, "nianBackdrop");
  // Without a skeleton the page opens all the same and _beast stays null, which onChallenge tests
  // before playing the hit.
  if (auto beast = vx::getHeroSpineById(kBeastHero)) {
    beast->setAnimation(0, "idle", true);
    beast->setScaleX(-1);
    beast->setPosition(size.width * 0.72f, 170);
    addChild(beast, 2, "nianBeast");
    _beast = beast.get();
  }
  const float buttonsY = 70;
  // Both buttons share one text pattern and one handler; the number in the slot and the count
  // passed to challenge must agree.
  auto one = vx::createCommonButton({.text = fill(LANGUAGE_TIPS_WORDS281, {1}),
                                     .endCallback = [this](auto&) { challenge(1); },
                                     .btnColor = "blue", .btnSize = engine::Size{170, 52}});
  one->setPosition(size.width * 0.72f - 110, buttonsY);
  addChild(one, 3, "nianOne");
  _one = one.get();
  auto ten = vx::createCommonButton({.text = fill(LANGUAGE_TIPS_WORDS281, {10}),
                                     .endCallback = [this](auto&) { challenge(10); },
                                     .btnColor = "red", .btnSize = engine::Size{170, 52}});
  ten->setPosition(size.width * 0.72f + 110, buttonsY);
  addChild(ten, 3, "nianTen");
  _ten = ten.get();
  // Has to follow the creation of the list, the labels and both buttons: showData writes to them,
  // and showLines places the price lines by the buttons' positions.
  showData();
  // The page is handed to the manager only when complete, and the tap shield stays up until then.
  LayerManager::addLayout(std::static_pointer_cast<MonsterNianLayer>(shared_from_this()));
  LayerManager::removeShieldLayout();
}

std::shared_ptr<engine::Node> MonsterNianLayer::buildRow(long index) {
  const Value& entry = json::member(_data, "rankList")[static_cast<std::size_t>(index)];
  // Table indexes start at 0 and ranks at 1, so the row follows the order of rankList and not a
  // rank field in the entry.
  const long rank = index + 1;
  auto row = engine::Node::create();
  row->setContentSize(kRowSize);
  row->setName("nianRow" + std::to_string(rank));
  auto plate = vx::createSprite(rankPlate(rank), {0.5f, 0.5f});
  plate->setPosition(36, kRowSize.height / 2);
  row->addChild(plate, 1, "nianRowPlate");
  // The first three ranks are told apart by their pictures. From index 3, which is rank 4, the
  // shared plate needs the number drawn over it.
  if (rank > 3) {
    auto number = vx::createBMFontLabel({.fnt = "res/fonts/paihangbangword.fnt", .text = std::to_string(rank)});
    number->setPosition(36, kRowSize.height / 2);
    row->addChild(number, 2, "nianRowNumber");
  }
  auto camp = vx::createSprite(campIcon(json::member(entry, "campId")), {0.5f, 0.5f});
  camp->setPosition(86, kRowSize.height / 2);
  row->addChild(camp, 1);
  // The name is outside text: it fills the slot as it stands, never as a pattern.
  auto name = vx::createLabel({.text = json::getString(entry, "name") + " LV:" +
                                       std::to_string(json::getInt(entry, "level")),
                               .fontSize = 18, .anchor = {0, 0.5f}});
  name->setPosition(110, kRowSize.height / 2 + 12);
  row->addChild(name, 1, "nianRowName");
  auto kills = vx::createLabel({.text = std::string(LANGUAGE_VERBS.kill) + "：" +
                                        json::numberText(json::getNumber(entry, "killSum")),
                                .fontSize = 16, .anchor = {0, 0.5f}});
  kills->setPosition(110, kRowSize.height / 2 - 14);
  row->addChild(kills, 1, "nianRowKills");
  // Copied, because _data may be replaced by a re-read while the closure of this row still exists.
  const Value charId = json::member(entry, "charId");
  // An empty node stretched to the row's size makes the whole row tappable. Touches are not
  // swallowed, so the list under it can still be dragged.
  auto touch = vx::createButton({.normalNode = engine::Node::create(),
                                 .needSwallow = false,
                                 .endCallback =
                                     [this, charId](auto&) {
                                       FriendPublic::getInstance().showFirendInfo(
                                           charId, shared_from_this(), kPopZOrder);
                                     },
                                 .touchSize = kRowSize,
                                 .touchScale = 0.95f});
  touch->setPosition(kRowSize.width / 2, kRowSize.height / 2);
  row->addChild(touch, 3, "nianRowTouch");
  return row;
}

// Brings the nodes in line with _data, on opening and after each accepted re-read. A rank of 0 or
// below, or a missing one read as such, shows the out-of-range text in place of a number.
void MonsterNianLayer::showData() {
  const long long myRank = json::getInt(_data, "myRank");
  _ownRank->setString(std::string(LANGUAGE_KEY_SEFLRANGE) + "：" +
                      (myRank > 0 ? std::to_string(myRank) : std::string(LANGUAGE_KEY_OUTOFRANGE)) + "   " +
                      std::string(LANGUAGE_VERBS.kill) + ":" + json::numberText(json::getNumber(_data, "mykillSum")));
  showLines();
  const Value& list = json::member(_data, "rankList");
  const bool any = list.is_array() && !list.empty();
  // The list and the empty notice share one spot, so exactly one of them is visible. Rows are
  // rebuilt only when there are some to show.
  _list->setVisible(any);
  _empty->setVisible(!any);
  if (any) _list->reloadData();
}

// Makes both lines anew each time, since the one over the single challenge can change from a plain
// label to a priced node when the free count runs out.
void MonsterNianLayer::showLines() {
  // Both pointers are null on the first call. Later they name children removed here, and each is
  // set to its new line before the method ends.
  for (engine::Node* line : {_oneLine, _tenLine}) {
    if (line) line->removeFromParent();
  }
  // The node's origin is where caption and icon meet: the caption ends there and the icon begins
  // there. The amount follows the icon's scaled width, so an icon 50 wide puts it at 50 * 0.6 + 4
  // = 34.
  auto priceLine = [](double price) {
    auto line = engine::Node::create();
    auto caption = vx::createLabel({.text = std::string(LANGUAGE_VERBS.cost1) + ":", .fontSize = 18, .anchor = {1, 0.5f}});
    line->addChild(caption);
    auto icon = vx::createSprite(kIngotIcon, {0, 0.5f});
    icon->setScale(0.6f);
    line->addChild(icon);
    auto amount = vx::createLabel({.text = json::numberText(price), .fontSize = 18, .anchor = {0, 0.5f}});
    amount->setPosition(icon->getContentSize().width * 0.6f + 4, 0);
    line->addChild(amount, 1, "nianPrice");
    return line;
  };
  const double free = json::getNumber(_data, "surplusCount");
  std::shared_ptr<engine::Node> one;
  // Free challenges apply to the single button's line alone: with 2 left it shows the count, with
  // 0 the price from fixedCostIngot. The ten-challenge line shows costIngot in both cases.
  if (free > 0) {
    one = vx::createLabel({.text = std::string(LANGUAGE_TIPS_WORDS282) + ":" + json::numberText(free), .fontSize = 18});
    one->setName("nianFree");
  } else {
    one = priceLine(json::getNumber(_data, "fixedCostIngot"));
    one->setName("nianOnePrice");
  }
  one->setPosition(_one->getPositionX(), _one->getPositionY() + 44);
  addChild(one, 3);
  _oneLine = one.get();
  auto ten = priceLine(json::getNumber(_data, "costIngot"));
  ten->setName("nianTenPrice");
  ten->setPosition(_ten->getPositionX(), _ten->getPositionY() + 44);
  addChild(ten, 3);
  _tenLine = ten.get();
}

// One flag guards both buttons. It is set before the request goes out, so a second tap sends
// nothing, and cleared on a refusal, on a failed request, or after the reward delay of an accepted
// challenge.
void MonsterNianLayer::challenge(int count) {
  if (_didChallenge) return;
  _didChallenge = true;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // The reply is delivered even after the page has closed, because the server has already drawn
  // the rewards by then. That is why the success callback has a path that works without a page.
  VXHttp::requestAsyncInGameWithParams(
      {.modules = "challengeYearBeast?",
       .params = Value{{"count", count}},
       .successCallback =
           [weak](const HttpResponse& reply) {
             auto page = std::static_pointer_cast<MonsterNianLayer>(weak.lock());
             if (!isResultOk(reply)) {
               // A refusal shows the server's own message, or the general network text when it
               // brings none.
               VXTOAST(json::getString(reply, "msg").empty() ? std::string(LANGUAGE_TIPS_WEBERROR)
                                                             : json::getString(reply, "msg"));
               if (page) page->_didChallenge = false;
               return;
             }
             if (page) return page->onChallenge(reply);
             // The page has gone: the reply still reaches the player state and the store.
             activity::applyClaimReply(reply,
                                       {.propertyKey = "playerProperty",
                                        .items = activity::ClaimItems::ReplaceItems,
                                        .itemsFirst = true,
                                        .topBarRefreshAlways = json::has(reply, "playerProperty")},
                                       {});
           },
       .failedCallback =
           [weak] {
             VXTOAST(LANGUAGE_TIPS_WEBERROR);
             if (auto page = std::static_pointer_cast<MonsterNianLayer>(weak.lock())) page->_didChallenge = false;
           },
       .loadingType = HTTP_LOADING_TYPE::CIRCLE,
       .loadingParent = weak,
       .deliverAfterPageClosed = true});
}

// Splits an accepted reply in two, so that the rewards do not appear before the beast has been
// hit.
void MonsterNianLayer::onChallenge(const HttpResponse& reply) {
  // The items are stored at once; the pop-up, the properties and the re-read wait for the hit.
  activity::applyClaimReply(reply, {.propertyKey = "", .items = activity::ClaimItems::ReplaceItems}, {});
  // Decides both whether properties are applied and whether the top bar is refreshed regardless; a
  // reply without them leaves the player's figures alone.
  const bool hasProperties = json::has(reply, "playerProperty");
  // The held part leaves out the items, which the call above has already stored. Its last step is
  // the re-read, which brings the new ranking, kill sum, free count and prices.
  _held.hold(reply,
             {.propertyKey = hasProperties ? "playerProperty" : "", .itemsKey = "", .topBarRefreshAlways = hasProperties},
             {.page = weak_from_this(),
              .rewards = activity::rewardsFromServerList(json::member(reply, "rewardList")),
              .rowState = [this](const HttpResponse&) { fetch(true); }});
  if (_beast) {
    // Plays once on track 1, while the looping idle keeps its place on track 0.
    _beast->setAnimation(1, "death", false);
    _beast->setTimeScale(1.1f);
  }
  // The delay runs as an action of the page itself, so the plain this in it is used only while the
  // page exists. If the page closes sooner, cleanup takes over the held claim.
  runAction(engine::Sequence::create({engine::DelayTime::create(kRewardDelay), engine::CallFunc::create([this] {
                                        _didChallenge = false;
                                        _held.release();
                                      })}));
}

void MonsterNianLayer::cleanup() {
  // Closing within the 0.4 s stops the action that would have released the claim. Releasing it
  // here still applies what the reply brought, without a pop-up on a page that is going.
  _held.releaseWithoutView();
  auto& cache = engine::TextureCache::getInstance();
  // Drops the four pictures belonging to this page alone; icons and plates from the common folders
  // stay cached.
  for (const char* path : {kBackground, kRankPanel, kBackdrop, kTitle}) cache.removeTextureForKey(path);
  BasePageLayer::cleanup();
}
