/*
 * Shows one activity's goals at a time and asks the server again whenever they may have changed.
 * firstActivityId() filters the rows into a list shared by the whole program; open() fetches the
 * first of them, and create() builds the page, which takes its own copy of that list. A tab tap, a
 * payment, a claim or a return from stone cutting sends another fetch. Its reply replaces _reply
 * through applyReply(), and the tables must then be reloaded, because their handlers read _reply
 * and _current directly. Late callbacks check _alive, which cleanup() clears.
 */
#include "src/layer/activity_layer/ActivityDailyLayer.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/init/GlobalValues.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using namespace activityDaily;

namespace {

constexpr const char* kArt = "res/activities/daily/daily_bg.png";
constexpr const char* kTabNormal = "res/activities/daily/tab_frame_normal.png";
constexpr const char* kTabSelected = "res/activities/daily/tab_frame_selected.png";
constexpr const char* kGoalPanel = "res/activities/daily/goal_bg.png";
constexpr const char* kRewardTagBg = "res/activities/daily/task_reward_bg.png";
constexpr const char* kRewardTagText = "res/activities/daily/task_reward_text.png";
constexpr const char* kTimerTag = "activityDailyTimer";

constexpr engine::Size kArtSize{1060, 540};
// A strip 500 high shows 500 / 92, about five tabs, so a longer open list has to scroll.
constexpr engine::Size kStripSize{200, 500};
constexpr engine::Size kTabCell{200, 92};
constexpr engine::Size kHeaderSize{820, 180};
// At 124 per goal, the 318 high list shows about two and a half goals at once.
constexpr engine::Size kListSize{820, 318};
constexpr engine::Size kGoalSize{820, 124};
constexpr engine::Size kButtonSize{120, 50};
constexpr float kIconScale = 0.7f;
constexpr float kIconSpacing = 80;

// The function-local static is created on first use and lives until the program ends. Callers get
// a reference, so an assignment through it changes the list for everyone who reads it later.
std::vector<HubRow>& keptOpenList() {
  static std::vector<HubRow> rows;
  return rows;
}

// Picture 2 when selected gives "tab_2_selected.png", so each pictureid needs both a normal and a
// selected file.
std::string tabPicture(int pictureid, bool selected) {
  return "res/activities/daily/tab_" + std::to_string(pictureid) + (selected ? "_selected.png" : "_normal.png");
}

std::string headerPicture(int pictureid) {
  return "res/activities/daily/top_" + std::to_string(pictureid) + ".jpg";
}

}  // namespace

// --- The opener's protocol ---

std::optional<int> ActivityDailyLayer::firstActivityId() {
  // The assignment replaces the former list even when nothing is open; openActivities() then
  // returns an empty list rather than the previous one.
  keptOpenList() = hubRows::openRows(rebateRows(), gameUser().getActivityOpenStatus());
  if (keptOpenList().empty()) return std::nullopt;
  return keptOpenList().front().isOpenid;
}

const std::vector<HubRow>& ActivityDailyLayer::openActivities() {
  return keptOpenList();
}

void ActivityDailyLayer::open(const std::shared_ptr<engine::Node>& from) {
  const auto first = firstActivityId();
  if (!first) return;
  // The page is built only when the reply arrives, and build() reads the kept list at that moment,
  // treating its front row as the activity the reply describes.
  ClientHttp::httpActivity("totalActivateList?", from, [](const HttpResponse& reply) {
    LayerManager::addLayout(create(reply));
  }, json::Value{{"activateId", *first}});
}

std::shared_ptr<ActivityDailyLayer> ActivityDailyLayer::create(const HttpResponse& reply) {
  // The shared_ptr takes ownership before build() runs; later fetches and claims call
  // shared_from_this(), which needs such an owner.
  std::shared_ptr<ActivityDailyLayer> page(new ActivityDailyLayer());
  page->build(reply);
  return page;
}

// Turns the strip position into the id the server knows. With an empty list, _current is 0 and the
// size is 0, so the result is 0 instead of a read past the end.
int ActivityDailyLayer::currentActivity() const {
  return _current < static_cast<int>(_activities.size()) ? _activities[static_cast<std::size_t>(_current)].isOpenid
                                                          : 0;
}

// Gives nullptr when the strip has no cell at that position. Do not keep the pointer across a
// reload, since refilling a cell removes its old button and makes another.
VXPushButton* ActivityDailyLayer::tabButton(int position) const {
  auto* cell = _strip ? _strip->cellAtIndex(position) : nullptr;
  return cell ? dynamic_cast<VXPushButton*>(cell->getChildByName(kTabName)) : nullptr;
}

engine::Node* ActivityDailyLayer::goalAt(long position) const {
  auto* cell = _list ? _list->cellAtIndex(position) : nullptr;
  return cell ? cell->getChildByName(kGoalName) : nullptr;
}

// --- Building ---

void ActivityDailyLayer::build(const HttpResponse& reply) {
  _alive = true;
  // The copy fixes this page's rows: positions held in _current, _pending and the tab callbacks
  // stay valid even if firstActivityId() recomputes the shared list.
  _activities = keptOpenList();
  _current = 0;
  initPage();
  setName(kName);
  vx::buildBasePage(*this);
  const engine::Size page = getContentSize().width > 0 ? getContentSize() : winSize;
  addChild(engine::LayerColor::create({0, 0, 0, 110}, page.width, page.height), 0, "rebateShade");
  auto art = vx::createSprite(kArt, {0.5f, 0.5f});
  // Centres the art in the space under the top bar, not in the whole page.
  art->setPosition(page.width / 2, (page.height - topBarHeight) / 2);
  addChild(art, 0, "rebateArt");
  // The layout below is computed from this size, so the constant stands in when the picture
  // reports no width.
  const engine::Size artSize = art->getContentSize().width > 0 ? art->getContentSize() : kArtSize;

  _strip = vx::VXTableView::create(kStripSize);
  _strip->setName(kStripName);
  _strip->setDirection(engine::ScrollView::Direction::VERTICAL);
  _strip->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _strip->setPosition(14, (artSize.height - kStripSize.height) / 2);
  _strip->setNumberOfCellsHandler([this](vx::VXTableView&) { return static_cast<long>(_activities.size()); });
  _strip->setCellSizeHandler([](vx::VXTableView&, long) { return kTabCell; });
  _strip->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create(kTabCell);
    // A dequeued cell may still carry another row's button, with that row's picture and position,
    // so it is emptied before it is filled.
    cell->removeAllChildren();
    const int position = static_cast<int>(idx);
    const int picture = _activities[static_cast<std::size_t>(position)].pictureid;
    auto face = [picture](const char* frame, bool selected) {
      auto node = getCompositeNodeWithImg(frame, tabPicture(picture, selected));
      return std::static_pointer_cast<engine::Node>(node);
    };
    // A drag over the strip scrolls it and taps no tab.
    auto button = VXPushButton::createWithParams({.normalNode = face(kTabNormal, false),
                                                  .selectedNode = face(kTabSelected, true),
                                                  .needSwallow = false});
    // Both the shown tab and a tapped one still waiting for its reply are highlighted, so a reload
    // during the fetch does not undo the tap's highlight.
    button->setSelected(position == _current || position == _pending);
    button->setTouchEndedCallback([this, position](engine::Touch&) { switchTab(position); });
    button->setPosition(kTabCell.width / 2, kTabCell.height / 2);
    cell->addChild(button, 0, kTabName);
    return cell;
  });
  art->addChild(_strip, 2);

  // The right column starts at 200 + 24 = 224 and is 820 wide, ending at 1044 of the art's 1060.
  // With a height of 540, the header spans 526 down to 346 and the list 334 down to 16, leaving a
  // gap of 12.
  const float rightX = kStripSize.width + 24;
  // Picture 1 is the fallback for an empty list, where front() would be undefined.
  auto header = vx::createSprite(headerPicture(_activities.empty() ? 1 : _activities.front().pictureid), {0, 1});
  header->setPosition(rightX, artSize.height - 14);
  art->addChild(header, 1, "rebateHeader");
  // This and the two label pointers below do not own their nodes; the art's child list keeps them
  // alive. Removing one from the art would leave its member dangling.
  _header = header.get();
  auto dates = vx::createLabel({.fontSize = 18, .anchor = {0, 0}});
  dates->setPosition(rightX + 12, artSize.height - 14 - kHeaderSize.height + 8);
  art->addChild(dates, 2, "rebateDates");
  _dates = dates.get();
  auto time = vx::createLabel({.fontSize = 18, .color = {255, 230, 120}, .anchor = {1, 0}});
  time->setPosition(rightX + kHeaderSize.width - 12, artSize.height - 14 - kHeaderSize.height + 8);
  art->addChild(time, 2, "rebateTimeLeft");
  _time = time.get();

  _list = vx::VXTableView::create(kListSize);
  _list->setName(kListName);
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _list->setPosition(rightX, 16);
  // Count and contents come from _reply at call time, so replacing _reply without reloading the
  // list would leave cells built for the former goals.
  _list->setNumberOfCellsHandler([this](vx::VXTableView&) { return static_cast<long>(_reply.goals.size()); });
  _list->setCellSizeHandler([](vx::VXTableView&, long) { return kGoalSize; });
  _list->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create(kGoalSize);
    cell->removeAllChildren();
    cell->addChild(createGoal(_reply.goals[static_cast<std::size_t>(idx)]));
    return cell;
  });
  art->addChild(_list, 2);

  // Has to follow the creation of the labels, because it writes through _dates and _time, and
  // precede the reloads, which draw the goals it stores.
  applyReply(reply);
  _strip->reloadData();
  _list->reloadData();
  schedule([this](float) { timer(); }, {.interval = 1, .tag = kTimerTag});
  // The listener is registered under this page as its key, and cleanup() removes it with the same
  // event and key.
  vx::addEventListener({CUSTOM_EVENT::REFRESH_RECHARGE_MSG,
                        [this](engine::EventCustom&) {
                          if (_alive) refreshData();
                        },
                        this});
}

void ActivityDailyLayer::applyReply(const HttpResponse& reply) {
  _reply = decodeActivity(reply);
  _dates->setString(LANGUAGE_PRAYER_DAYS(_reply.beginMonth, _reply.beginDay, _reply.endMonth, _reply.endDay));
  // Passing the server's figure restarts the countdown from it, whatever _left held before.
  timer(_reply.surplusTime);
}

void ActivityDailyLayer::timer(std::optional<std::int64_t> figure) {
  // A reply with 10 seconds shows 9 at once, and the next tick, having no figure, shows 8. At 0
  // the subtraction gives -1, which is raised back to 0.
  _left = std::max<std::int64_t>(figure.value_or(_left) - 1, 0);
  _time->setString(LANGUAGE_ACTIVITY_LEFTTIME(static_cast<double>(_left)));
}

// --- Tabs and fetches ---

void ActivityDailyLayer::switchTab(int position) {
  if (position < 0 || position >= static_cast<int>(_activities.size())) return;
  // Only the highlight changes before the reply. _current keeps naming the activity whose goals
  // are on screen, so a failed fetch needs no rollback of the content.
  _pending = position;
  if (auto* button = tabButton(position)) button->setSelected(true);
  const HubRow row = _activities[static_cast<std::size_t>(position)];
  // The reply callbacks hold the page weakly, and they also test _alive because a page can outlive
  // its cleanup() while something still owns it.
  std::weak_ptr<ActivityDailyLayer> weak = std::static_pointer_cast<ActivityDailyLayer>(shared_from_this());
  ClientHttp::httpActivity(
      "totalActivateList?", shared_from_this(),
      [weak, position, row](const HttpResponse& reply) {
        auto page = weak.lock();
        if (!page || !page->_alive) return;
        page->_pending = -1;
        // Must be set before the reloads: createGoal() takes the title, progress format and button
        // from currentActivity(), and the strip takes its highlight from _current.
        page->_current = position;
        page->applyReply(reply);
        page->_header->setTexture(headerPicture(row.pictureid));
        page->_strip->reloadData();
        page->_list->reloadData();
        // A reload keeps the scroll distance, so without this line the new tab would open wherever
        // the former one had been scrolled to.
        page->_list->setContentOffset(page->_list->clampOffset(page->_list->minContainerOffset()));
      },
      json::Value{{"activateId", row.isOpenid}},
      // The toast is the request's; the tab the player is on stays highlighted.
      [weak, position](const HttpResponse*) {
        auto page = weak.lock();
        if (!page || !page->_alive) return;
        // _pending may already name a later tap. If tab 1 fails after tab 2 was tapped, it holds 2
        // and must stay.
        if (page->_pending == position) page->_pending = -1;
        // A failed tab loses its highlight unless it is the one on screen, which can be tapped
        // again too.
        if (auto* button = page->tabButton(position)) button->setSelected(position == page->_current);
      });
}

// Fetches without touching the tabs, the header picture or the scroll position. No failure
// callback is passed, so the goals already held stay on display.
void ActivityDailyLayer::refreshData() {
  std::weak_ptr<ActivityDailyLayer> weak = std::static_pointer_cast<ActivityDailyLayer>(shared_from_this());
  ClientHttp::httpActivity(
      "totalActivateList?", shared_from_this(),
      [weak](const HttpResponse& reply) {
        auto page = weak.lock();
        if (!page || !page->_alive) return;
        page->applyReply(reply);
        // The table keeps the distance from its top: the row shown before stays in view.
        page->_list->reloadData();
      },
      json::Value{{"activateId", currentActivity()}});
}

// --- Goals ---

std::shared_ptr<engine::Node> ActivityDailyLayer::createGoal(const Goal& goal) {
  const int activity = currentActivity();
  auto cell = engine::Node::create();
  cell->setName(kGoalName);
  cell->setTag(static_cast<int>(goal.configId));
  cell->setContentSize(kGoalSize);
  auto panel = vx::getScaleNode(kGoalPanel, {kGoalSize.width - 6, kGoalSize.height - 6});
  panel->setPosition(3, 3);
  cell->addChild(panel);
  auto title = vx::createLabel({.text = goalTitle(activity, goal), .fontSize = 20, .color = {255, 236, 160},
                                .anchor = {0, 0.5f}});
  title->setPosition(20, kGoalSize.height - 22);
  cell->addChild(title, 1, kTitleName);
  auto progress = vx::createLabel({.text = goalProgress(activity, goal), .fontSize = 20,
                                   .color = {120, 255, 120}, .anchor = {1, 0.5f}});
  progress->setPosition(kGoalSize.width - 24, kGoalSize.height - 22);
  cell->addChild(progress, 1, kProgressName);
  auto tag = getCompositeNodeWithImg(kRewardTagBg, kRewardTagText);
  tag->setAnchorPoint({0.5f, 0.5f});
  tag->setPosition(56, 46);
  cell->addChild(tag, 1, "rebateRewardTag");
  // Icons are centred at x 150, 230, 310 and so on, level with the reward tag. A reward without a
  // rewardtype is treated as type 4.
  float x = 150;
  for (const auto& reward : goal.rewards) {
    auto icon = ItemNode::createWithParams({._type_ = json::getInteger<int>(reward, "rewardtype", 4),
                                            .itemId = json::member(reward, "id"),
                                            .count = json::member(reward, "num"),
                                            .touchShowTip = true,
                                            .isLightAct = true});
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(kIconScale);
    icon->setPosition(x, 46);
    cell->addChild(icon, 2, kIconName);
    x += kIconSpacing;
  }

  const engine::Vec2 at{kGoalSize.width - 90, 42};
  // The claim callback needs its own copy: goal refers into _reply.goals, which the next reply
  // replaces while the button may still exist.
  const Goal copy = goal;
  switch (buttonFor(activity, goal.state)) {
    case GoalButton::Claim: {
      auto button = activityWidgets::claimButton(true, [this, copy] { claim(copy); });
      button->setPosition(at);
      cell->addChild(button, 3, kClaimName);
      break;
    }
    case GoalButton::Claimed: {
      auto stamp = activityWidgets::claimedStamp();
      stamp->setPosition(at);
      cell->addChild(stamp, 3, kStampName);
      break;
    }
    case GoalButton::GoTo: {
      // Without swallowing, a drag that begins on the button can still scroll the list.
      auto button = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_HERO_TEXT.chapterGoTextJq),
                                            .needSwallow = false,
                                            .endCallback = [this](engine::Touch&) { goTo(); },
                                            .btnColor = std::string("blue"),
                                            .btnSize = kButtonSize});
      button->setPosition(at);
      cell->addChild(button, 3, kGoName);
      break;
    }
    case GoalButton::NotReached: {
      auto button = activityWidgets::claimButton(false, {});
      button->setText(LANGUAGE_KEY_NOTREACHABLE);
      button->setPosition(at);
      cell->addChild(button, 3, kNotReachedName);
      break;
    }
  }
  return cell;
}

// Changes no goal locally. The refetch after the claim brings the new state, and decodeActivity()
// then moves a claimed goal to the end of the list.
void ActivityDailyLayer::claim(const Goal& goal) {
  auto self = std::static_pointer_cast<ActivityDailyLayer>(shared_from_this());
  activity::sendClaim({.endpoint = "totalActivateReward?",
                       .params = json::Value{{"configId", goal.configId}},
                       .page = self,
                       .options = {.properties = activity::ClaimProperties::DBUpdateProperty, .popUpLast = true},
                       .rewards = goal.rewards,
                       .rowState = [this](const HttpResponse&) {
                         if (_alive) refreshData();
                       }});
}

void ActivityDailyLayer::goTo() {
  std::weak_ptr<ActivityDailyLayer> weak = std::static_pointer_cast<ActivityDailyLayer>(shared_from_this());
  // Stone cutting gets a callback that refreshes this page; the other three openers just receive
  // the page. Activities in the default case get no go-to button from buttonFor(), so the two
  // switches must be kept in step.
  switch (currentActivity()) {
    case kRechargeRebate:
      vx::createRechargeVipLayer(this);
      return;
    case kStoneRebate:
      vx::createStoneGambling([weak] {
        auto page = weak.lock();
        if (page && page->_alive) page->refreshData();
      });
      return;
    case kHeroRebate:
      vx::createExchangeHero(this);
      return;
    case kWeaponRebate:
      vx::createExchangeEquip(this);
      return;
    default:
      return;
  }
}

void ActivityDailyLayer::cleanup() {
  // Cleared first, so a reply or event that arrives during or after the teardown cannot refresh
  // the page. The base cleanup runs last, once the timer and listener are gone.
  _alive = false;
  unschedule(kTimerTag);
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_RECHARGE_MSG, this);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  auto& cache = engine::TextureCache::getInstance();
  for (const char* path : {kArt, kTabNormal, kTabSelected}) cache.removeTextureForKey(path);
  helper::collectMemory();
  BasePageLayer::cleanup();
}
