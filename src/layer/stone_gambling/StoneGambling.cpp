/*
 * Runs a page with two stones to cut, each with its own panel, price and rate. The opener's data
 * gives the stones held and the free and remaining cuts; the CutFeicui table gives each panel its
 * row. A cut is sent as a claim; takeReply stores the new counts and sets _isAction, then
 * showYield shows the proceeds, redraws the panels from those counts and clears the flag. Closing
 * the page drops its textures, raises the refresh events and runs the opener's callback last.
 */
#include "src/layer/stone_gambling/StoneGambling.h"

#include <algorithm>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/images/Images.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/LuckGamesRecords.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = json::Value;

namespace {

// The pop-up of a cut: what the stone sold for, in gold or jade.
Value yieldList(const HttpResponse& reply, int yieldType) {
  return Value::array({Value{{"rewardtype", yieldType}, {"num", json::getNumber(reply, "soldPrice")}}});
}

// The typeA whose stone sells for jade; a stone of another type sells for gold.
constexpr int kJadeStone = 101;
constexpr int kGold = 2;
constexpr int kJade = 6;
constexpr const char* kPedestal = "res/daily_task/stone_gambling/pedestal.png";
constexpr const char* kInfoBoard = "res/daily_task/stone_gambling/infoBoard.png";
constexpr std::string_view kIngotIcon = IMAGE_KEY_HEADER_INGOT;

std::string titleOf(int index) {
  return std::string(StoneGambling::kDir) + "mode_str_" + std::to_string(index) + ".png";
}

}  // namespace

std::shared_ptr<StoneGambling> StoneGambling::create(const Value& data, std::function<void()> callback) {
  std::shared_ptr<StoneGambling> page(new StoneGambling());
  page->_callback = std::move(callback);
  page->build(data);
  return page;
}

// Callers number the panels from 1, while _panels starts at 0. A number other than 1 or 2 gives
// null here and in the next two getters, and 0 in the two after them. The node tree owns the
// button, so the pointer is good only while the panel stands.
VXPushButton* StoneGambling::cutButton(int panel) const {
  return panel >= 1 && panel <= 2 ? _panels[static_cast<std::size_t>(panel - 1)].cut : nullptr;
}
VXPushButton* StoneGambling::rateButton(int panel) const {
  return panel >= 1 && panel <= 2 ? _panels[static_cast<std::size_t>(panel - 1)].rateButton : nullptr;
}
engine::Node* StoneGambling::priceLine(int panel) const {
  return panel >= 1 && panel <= 2 ? _panels[static_cast<std::size_t>(panel - 1)].price : nullptr;
}
int StoneGambling::rateOf(int panel) const {
  return panel >= 1 && panel <= 2 ? _panels[static_cast<std::size_t>(panel - 1)].rate : 0;
}
int StoneGambling::stoneType(int panel) const {
  return panel >= 1 && panel <= 2 ? json::getInteger<int>(_panels[static_cast<std::size_t>(panel - 1)].row, "typeA")
                                  : 0;
}

// The order matters: the rows must be in _panels before buildPanel reads their tips, and the label
// and boards must exist before refreshPanels writes to them.
void StoneGambling::build(const Value& data) {
  initPage();
  vx::buildBasePage(*this, {.bg = kBackground, .showPlus = false, .showGF = false});
  if (json::member(data, "data").is_array()) _data = json::member(data, "data");
  _free = json::getNumber(data, "surplusFreeBuyCount");
  _left = json::getNumber(data, "surplusGoldBuyCount");

  std::vector<Value> rows;
  for (const auto& r : gameData().getDataFromCSV("CutFeicui")) {
    if (r.is_object()) rows.push_back(r);
    // The row with id 1 sets the sale price from which the burst is shown, for both panels;
    // without a sold4 value the preset stays.
    if (json::getInteger<int>(r, "id") == 1) _burstAt = json::getNumber(r, "sold4", _burstAt);
  }
  // Highest id first: with ids 1 and 2, panel 1 gets row 2 and panel 2 gets row 1. Rows with equal
  // ids keep their table order.
  std::stable_sort(rows.begin(), rows.end(), [](const Value& a, const Value& b) {
    return json::getNumber(a, "id") > json::getNumber(b, "id");
  });
  // With fewer than two rows, the panel left over keeps its initial row; rows beyond the second
  // are not used.
  for (std::size_t i = 0; i < _panels.size() && i < rows.size(); ++i) _panels[i].row = rows[i];

  const engine::Size size = getContentSize();
  auto times = vx::createSprite(kLastTimes, {0, 0.5f});
  times->setPosition(20, size.height - topBarHeight - 30);
  // Under the reward pop-up (z 1, added later) like the panels, so its shade covers them too.
  addChild(times, 1, "stoneLastTimes");
  auto left = vx::createBMFontLabel({.fnt = "res/fonts/baisezi.fnt", .text = ""});
  left->setAnchorPoint({0, 0.5f});
  left->setPosition(times->getPositionX() + times->getContentSize().width + 8, times->getPositionY());
  addChild(left, 1, "stoneCutsLeft");
  _leftLabel = left.get();
  buildPanel(1, size.width * 0.3f);
  buildPanel(2, size.width * 0.7f);
  refreshPanels();
}

void StoneGambling::buildPanel(int index, float x) {
  Panel& p = _panels[static_cast<std::size_t>(index - 1)];
  const engine::Size size = getContentSize();
  auto root = engine::Node::create();
  root->setPosition(x, 0);
  addChild(root, 1, "stonePanel" + std::to_string(index));
  auto pedestal = vx::createSprite(kPedestal, {0.5f, 0});
  pedestal->setPosition(0, size.height * 0.42f);
  root->addChild(pedestal, 1);
  const std::string stonePath(kStoneSpine);
  auto stone = engine::SkeletonAnimation::create(stonePath + ".json", stonePath + ".atlas");
  stone->setPosition(0, size.height * 0.55f);
  // The stone rises 20 in 1.5 seconds and sinks 20 in the next 1.5. The two moves cancel out, so
  // the endless repeat does not drift away from its start.
  stone->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::EaseInOut(engine::MoveBy::create(1.5, {0, 20}), 2),
       engine::EaseInOut(engine::MoveBy::create(1.5, {0, -20}), 2)})));
  root->addChild(stone, 2, "stoneSpine");
  p.stone = stone.get();
  const std::string lightPath(kLightSpine);
  auto light = engine::SkeletonAnimation::create(lightPath + ".json", lightPath + ".atlas");
  // The light, the title and the cut button's text go by panel number, while the stone's look, its
  // price and what it sells for go by the row's typeA. They agree only as long as the row order
  // set in build() puts the matching stone on each panel.
  light->setAnimation(0, index == 1 ? "jk" : "ys", true);
  light->setPosition(0, size.height * 0.4f);
  root->addChild(light, 3, "stoneLight");

  auto board = vx::createSprite(kInfoBoard, {0.5f, 0});
  board->setPosition(0, 20);
  root->addChild(board, 4, "stoneBoard");
  p.board = board.get();
  const engine::Size bs = board->getContentSize();
  auto title = vx::createSprite(titleOf(index), {0.5f, 0.5f});
  title->setPosition(bs.width / 2, bs.height - 24);
  board->addChild(title, 1);
  auto tips = vx::createLabel({.text = json::getString(p.row, "tips2"), .fontSize = 16});
  tips->setDimensions(bs.width - 30, 0);
  tips->setPosition(bs.width / 2, bs.height - 70);
  board->addChild(tips, 1, "stoneTips");
  auto cut = vx::createCommonButton(
      {.text = std::string(index == 1 ? LANGUAGE_TIPS_STONECUT : LANGUAGE_TIPS_STONECUT1),
       .endCallback = [this, index](auto&) { pressCut(index); },
       .btnColor = "green", .btnSize = engine::Size{130, 48}});
  cut->setPosition(bs.width / 2 - 70, 36);
  board->addChild(cut, 2, "stoneCut");
  p.cut = cut.get();
  // The label table is indexed by the rate itself, so the first rate is entry 1, not 0.
  auto rate = vx::createCommonButton({.text = LANGUAGE_MULTIPLE_RATE[1],
                                      .endCallback = [this, index](auto&) { pressRate(index); },
                                      .btnColor = "blue", .btnSize = engine::Size{110, 48}});
  rate->setPosition(bs.width / 2 + 80, 36);
  board->addChild(rate, 2, "stoneRate");
  p.rateButton = rate.get();
}

// A type counts as held when one of its entries has a count above 0; an entry with count 0 is the
// same as none.
bool StoneGambling::holds(int type) const {
  for (const auto& r : _data) {
    if (json::getInteger<int>(r, "_type") == type && json::getNumber(r, "count") > 0) return true;
  }
  return false;
}

// Drops the old line before deciding whether a new one is needed, so the panel has at most one. A
// stone already held costs nothing to get, so its panel stays without a line and priceLine() gives
// null.
void StoneGambling::refreshPrice(Panel& p) {
  if (p.price) p.price->removeFromParent();
  p.price = nullptr;
  const int type = json::getInteger<int>(p.row, "typeA");
  if (holds(type) || !p.board) return;
  auto line = engine::Node::create();
  line->setName("stonePrice");
  const engine::Size bs = p.board->getContentSize();
  line->setPosition(bs.width / 2 - 70, 76);
  // Free purchases come first: the cost appears only once they are used up. It is the row's need
  // times the multiplier of the chosen rate, so a need of 20 with multiplier 3 shows 60.
  if (_free <= 0) {
    auto caption = vx::createLabel({.text = std::string(LANGUAGE_KEY_BUYCONSUME) + ":", .fontSize = 18, .anchor = {1, 0.5f}});
    line->addChild(caption);
    auto icon = vx::createSprite(kIngotIcon, {0, 0.5f});
    icon->setScale(0.6f);
    line->addChild(icon);
    auto amount = vx::createLabel(
        {.text = json::numberText(json::getNumber(p.row, "need") * stoneCut::multiplierOf(p.rate)),
         .fontSize = 18, .anchor = {0, 0.5f}});
    // The caption ends and the icon begins at x 0. The content size leaves out the scale, so it is
    // applied again here: an icon 50 wide takes up 30, and the amount starts at 34.
    amount->setPosition(icon->getContentSize().width * 0.6f + 4, 0);
    line->addChild(amount, 1, "stonePriceAmount");
  } else {
    line->addChild(vx::createLabel({.text = std::string(LANGUAGE_TIPS_WORDS257), .fontSize = 18}), 1, "stoneFree");
  }
  p.board->addChild(line, 3);
  p.price = line.get();
}

void StoneGambling::refreshPanels() {
  for (Panel& p : _panels) {
    refreshPrice(p);
    if (p.stone) p.stone->setAnimation(0, json::getInteger<int>(p.row, "typeA") == kJadeStone ? "6_0" : "3_0", true);
  }
  _leftLabel->setString(json::numberText(_left));
}

void StoneGambling::pressRate(int index) {
  Panel& p = _panels[static_cast<std::size_t>(index - 1)];
  // Steps through 1 to kRates and then back to 1: with three rates, 2 % 3 + 1 gives 3 and 3 % 3 +
  // 1 gives 1.
  p.rate = p.rate % stoneCut::kRates + 1;
  p.rateButton->setText(LANGUAGE_MULTIPLE_RATE[static_cast<std::size_t>(p.rate)]);
  // Only a paid price depends on the rate. The free text stays as it is, and a panel without a
  // line has a held stone and needs none.
  if (_free <= 0 && p.price) refreshPrice(p);
}

void StoneGambling::pressCut(int index) {
  // Tested before _isAction, so a tap with no cuts left gets its message even while the last yield
  // is still being shown.
  if (_left <= 0) {
    auto dialog = VXConfirmDialog::createWithParams(
        {.msg = std::string(LANGUAGE_TIPS_WORDS204) + "\n" + std::string(LANGUAGE_TIPS_TILI_NOTIMES),
         .rightText = std::string(LANGUAGE_BTN_KEY.sure),
         .leftVisible = false});
    addChild(dialog, 20, "stoneNoCuts");
    return;
  }
  // Set by takeReply and cleared by showYield after the redraw; taps in between are dropped, as
  // the panels still show the old counts.
  if (_isAction) return;
  const Panel& p = _panels[static_cast<std::size_t>(index - 1)];
  const int type = json::getInteger<int>(p.row, "typeA");
  const int yieldType = type == kJadeStone ? kJade : kGold;
  // The rate and type are copied into the request, so a later tap on the rate button does not
  // change this cut. The reward listed here has num 0 because the amount is known only from the
  // reply's soldPrice. rowStateFirst asks for takeReply before the pop-up: showYield draws from
  // the counts stored there and clears the flag set there, so the reverse order would leave old
  // counts on screen and cutting blocked.
  activity::sendClaim({.endpoint = "okeyCutJade?",
                       .params = Value{{"_type", type}, {"rate", p.rate}},
                       .page = shared_from_this(),
                       .options = {.itemsKey = "",
                                   .properties = activity::ClaimProperties::UpdateProperty,
                                   .popUpLast = true,
                                   .rowStateFirst = true},
                       .rewards = Value::array({Value{{"rewardtype", yieldType}, {"num", 0}}}),
                       // After the page closed the pop-up still shows the yield, over the scene.
                       .showReward = [weak = weak_from_this(), yieldType](const Value&, const HttpResponse& reply) {
                         if (auto page = weak.lock()) return static_cast<StoneGambling&>(*page).showYield(reply, yieldType);
                         ShowReward::create(yieldList(reply, yieldType));
                       },
                       .rowState = [this](const HttpResponse& reply) { takeReply(reply); }});
}

void StoneGambling::takeReply(const HttpResponse& reply) {
  GuideMarg::getInstance().guideTouchEnd();
  _isAction = true;
  // A count that is absent from the reply or not a number leaves the stored one unchanged.
  if (auto n = json::toNumber(json::member(reply, "surplusFreeBuyCount"))) _free = *n;
  if (auto n = json::toNumber(json::member(reply, "surplusGoldBuyCount"))) _left = *n;
  const auto type = json::toInteger<int>(json::member(reply, "_type"));
  // Without a type the reply says nothing about a stone, so the list of held stones stays as it
  // was.
  if (!type) return;
  const double count = json::getNumber(reply, "count");
  // Rebuilds the list with the reply's count, which is the new total and not a difference. From
  // 101 x2 and 102 x1, a reply of type 101 with count 1 gives 101 x1 and 102 x1; with count 0 only
  // 102 x1 remains.
  Value kept = Value::array();
  bool replaced = false;
  for (const auto& r : _data) {
    if (json::getInteger<int>(r, "_type") != *type) {
      kept.push_back(r);
      continue;
    }
    if (!replaced && count != 0) kept.push_back(Value{{"_type", *type}, {"count", count}});
    // Set even when count is 0, so the type is not appended after the loop; further entries of the
    // same type are dropped.
    replaced = true;
  }
  if (!replaced && count != 0) kept.push_back(Value{{"_type", *type}, {"count", count}});
  _data = std::move(kept);
}

void StoneGambling::showYield(const HttpResponse& reply, int yieldType) {
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
  const double sold = json::getNumber(reply, "soldPrice");
  ShowReward::createWithParams({.showData = yieldList(reply, yieldType), .target = this, .zorder = 1});
  // A sale below the threshold ends the cut at once. One exactly at it already gets the burst:
  // with a threshold of 1000, 999 does not and 1000 does.
  if (sold < _burstAt) {
    refreshPanels();
    _isAction = false;
    return;
  }
  // Until the delay has passed the panels keep their old state and _isAction stays set, so no new
  // cut can start before the burst appears.
  runAction(engine::Sequence::create({engine::DelayTime::create(kBurstDelay), engine::CallFunc::create([this] {
                                        const engine::Size size = getContentSize();
                                        auto burst = vx::createSprite(kBurst, {0.5f, 0.5f});
                                        burst->setPosition(size.width / 2, size.height * 0.6f);
                                        auto times = vx::createBMFontLabel({.fnt = "res/fonts/item_num.fnt", .text = "x1"});
                                        times->setAnchorPoint({0, 0.5f});
                                        times->setPosition(burst->getContentSize().width, burst->getContentSize().height / 2);
                                        burst->addChild(times, 1, "stoneBurstText");
                                        times->runAction(engine::FadeOut::create(1));
                                        // The burst removes itself after its one-second fade and
                                        // takes the text along. The panels are redrawn and cutting
                                        // is released as soon as it appears, without waiting for
                                        // the fade.
                                        burst->runAction(engine::Sequence::create(
                                            {engine::FadeOut::create(1), engine::RemoveSelf::create()}));
                                        addChild(burst, 30, "stoneBurst");
                                        refreshPanels();
                                        _isAction = false;
                                      })}));
}

void StoneGambling::onEnter() {
  BasePageLayer::onEnter();
  auto& guide = GuideMarg::getInstance();
  std::weak_ptr<engine::Node> self = weak_from_this();
  // The steps are registered before doNextGuide() looks for the one due. Steps 4 and 6 have no
  // target; step 5 points at the cut button of panel 1, through a weak pointer that does not keep
  // the button alive.
  guide.addGuide({.parent = self, .index = 4}, kGuideGroup);
  guide.addGuide({.parent = self, .index = 6}, kGuideGroup);
  std::weak_ptr<engine::Node> target;
  if (_panels[0].cut) target = _panels[0].cut->weak_from_this();
  guide.addGuide({.parent = self, .target = target, .index = 5}, kGuideGroup);
  guide.doNextGuide();
}

void StoneGambling::cleanup() {
  // The paths must match those the page loaded its sprites from; titleOf() serves both places so
  // that the title names cannot drift apart.
  auto& cache = engine::TextureCache::getInstance();
  for (const std::string& path : {std::string(kPedestal), std::string(kInfoBoard), titleOf(1), titleOf(2),
                                  std::string(kLastTimes), std::string(kBackground)}) {
    cache.removeTextureForKey(path);
  }
  auto callback = std::move(_callback);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; a
  // second cleanup then finds no callback to run. The local copy is called last, after the base
  // cleanup and the refresh events.
  _callback = nullptr;
  BasePageLayer::cleanup();
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TASKLIST);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK);
  if (callback) callback();
}
