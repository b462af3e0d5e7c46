/*
 * Shows the seven-day carnival: tasks by day and category, their rewards, and buttons to claim or
 * to go to the place of the task. A list reply is decoded into _reply; rebuildRows derives _rows
 * and the red points from it, and the table's handlers read _rows, so reloadData has to follow a
 * rebuild. A claim patches _reply and redraws without a request, while REFRESH_TASKLIST and the
 * return from a go-to screen fetch the list again. _alive and _shields let replies that come after
 * cleanup pass without touching the page.
 */
#include "src/layer/activity_layer/CarnivalSevenDay.h"

#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/data/SevenDayTasks.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/init/GlobalValues.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/macro/Macro.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/Toast.h"
#include "src/manager/GlobalScheduler.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using namespace carnival;

namespace {

constexpr const char* kDayNormal = "res/activities/carnival/day_normal.png";
constexpr const char* kDaySelected = "res/activities/carnival/day_selected.png";
constexpr const char* kTypeNormal = "res/activities/carnival/type_normal.png";
constexpr const char* kTypeSelected = "res/activities/carnival/type_selected.png";
constexpr const char* kRowPanel = "res/activities/carnival/task_row_bg.png";
constexpr const char* kRowBand = "res/activities/carnival/task_title_bg.png";
constexpr const char* kRewardTagBg = "res/activities/carnival/task_reward_bg.png";
constexpr const char* kRewardTagText = "res/activities/carnival/task_reward_text.png";
constexpr const char* kRedPoint = "res/common/heroList_redPoint.png";

constexpr engine::Size kArtSize{1100, 560};
constexpr engine::Size kListSize{880, 400};
constexpr engine::Size kRowSize{880, 124};
constexpr engine::Size kDaySize{140, 56};
constexpr engine::Size kTypeSize{170, 72};
// The same size as the shared claim button, so claim and go-to buttons match in the list.
constexpr engine::Size kButtonSize{120, 50};
constexpr float kIconScale = 0.7f;
constexpr float kIconSpacing = 80;
// Above the 3 at which the buttons are added, so the selected category is drawn over its
// neighbours.
constexpr int kSelectedZ = 5;

std::shared_ptr<VXPushButton> pictureButton(const char* normal, const char* selected,
                                            const std::string& caption, float fontSize) {
  auto button = VXPushButton::createWithParams({.normalFile = normal,
                                                .selectedFile = selected,
                                                .text = caption,
                                                .fontSize = fontSize});
  // The red point hangs by its own top right corner from the button's top right corner. It starts
  // hidden, and showRedPoint finds it by name.
  auto point = vx::createSprite(kRedPoint, {1, 1});
  const engine::Size size = button->getContentSize();
  point->setPosition(size.width, size.height);
  point->setVisible(false);
  button->addChild(point, 10, CarnivalSevenDay::kRedPointName);
  return button;
}

void showRedPoint(VXPushButton* button, bool on) {
  if (!button) return;
  if (auto* point = button->getChildByName(CarnivalSevenDay::kRedPointName)) point->setVisible(on);
}

}  // namespace

// Returns the page before it has any content: build runs when the list reply comes, and the
// reply's callback holds the page so that it lives until then. If the request fails, the page is
// neither built nor added to the layer manager.
std::shared_ptr<CarnivalSevenDay> CarnivalSevenDay::create(const std::shared_ptr<engine::Node>& parent) {
  std::shared_ptr<CarnivalSevenDay> page(new CarnivalSevenDay());
  LayerManager::addShieldLayout();
  ClientHttp::http_OpenServerActivityList(
      parent,
      [page](const HttpResponse& reply) {
        LayerManager::addShieldLayout();
        page->build(reply);
        LayerManager::addLayout(page);
        LayerManager::removeShieldLayout();
      },
      [](const HttpResponse*) { LayerManager::removeShieldLayout(); });
  return page;
}

VXPushButton* CarnivalSevenDay::dayButton(int day) const {
  // Out-of-range days give null, so the first selection, made while no day is chosen, finds no old
  // button to reset.
  return day >= 1 && day <= kDays ? _days[static_cast<std::size_t>(day - 1)] : nullptr;
}

VXPushButton* CarnivalSevenDay::categoryButton(int category) const {
  return category >= 1 && category <= kCategories ? _categories[static_cast<std::size_t>(category - 1)]
                                                  : nullptr;
}

engine::Node* CarnivalSevenDay::rowAt(long position) const {
  auto* cell = _list ? _list->cellAtIndex(position) : nullptr;
  return cell ? cell->getChildByName(kRowName) : nullptr;
}

// --- Building ---

void CarnivalSevenDay::build(const HttpResponse& reply) {
  initPage();
  setName(kName);
  vx::buildBasePage(*this);
  // Needed before updateSelfDatas, which starts or removes the countdown through it.
  _timers = GlobalScheduler::create(shared_from_this());
  const engine::Size page = getContentSize().width > 0 ? getContentSize() : winSize;
  addChild(engine::LayerColor::create({0, 0, 0, 102}, page.width, page.height), 0, "carnivalShade");

  // The art is centred in the space under the top bar, not in the whole page: a page 640 high with
  // a bar of 60 would put it at y 290.
  const float below = page.height - topBarHeight;
  auto art = vx::createSprite(kArt, {0.5f, 0.5f});
  art->setPosition(page.width / 2, below / 2);
  addChild(art, 0, "carnivalArt");
  // Title and countdown are placed from the art's top edge, so a picture that reports no size is
  // replaced by the nominal one.
  const engine::Size artSize = art->getContentSize().width > 0 ? art->getContentSize() : kArtSize;
  auto title = vx::createSprite(kTitle, {0.5f, 1});
  title->setPosition(artSize.width / 2, artSize.height - 6);
  art->addChild(title, 1, "carnivalTitle");
  auto countdown = vx::createLabel({.fontSize = 22, .color = {255, 230, 120}, .anchor = {0, 1}});
  countdown->setPosition(24, artSize.height - 16);
  art->addChild(countdown, 2, "carnivalCountdown");
  _countdown = countdown.get();

  _list = vx::VXTableView::create(kListSize);
  _list->setName(kListName);
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _list->setPosition(20, 84);
  // The handlers read _rows whenever the table asks, so a change of _rows shows once the table is
  // reloaded.
  _list->setNumberOfCellsHandler([this](vx::VXTableView&) { return static_cast<long>(_rows.size()); });
  _list->setCellSizeHandler([](vx::VXTableView&, long) { return kRowSize; });
  _list->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create(kRowSize);
    // A reused cell still carries the row it showed before; its content is dropped and built anew
    // for the current row.
    cell->removeAllChildren();
    cell->addChild(createCell(_rows[static_cast<std::size_t>(idx)]));
    return cell;
  });
  art->addChild(_list, 2);
  buildButtons(*art);

  // The order matters: doSelectDay compares the day with _reply.day and uses the category buttons
  // without a null check, so both the data and the buttons have to be there first.
  updateSelfDatas(reply);
  _built = true;
  doSelectDay(1);
  // Registered last, when the list, the buttons and the data that refreshList works on exist.
  vx::addEventListener({CUSTOM_EVENT::REFRESH_TASKLIST,
                        [this](engine::EventCustom&) {
                          if (_alive) refreshList(true);
                        },
                        this});
}

void CarnivalSevenDay::buildButtons(engine::Node& art) {
  // Needs the list already placed, since the column stands to its right: 20 + 880 + 12 + 85 puts
  // the centres at x 997. The first is at y 84 + 400 - 36 = 448 and the next ones follow 80 lower,
  // at 368, 288 and 208.
  const float typeX = _list->getPositionX() + kListSize.width + 12 + kTypeSize.width / 2;
  for (int c = 1; c <= kCategories; ++c) {
    auto button = pictureButton(kTypeNormal, kTypeSelected, "", 22);
    button->setPosition(typeX, _list->getPositionY() + kListSize.height - kTypeSize.height / 2 -
                                   static_cast<float>(c - 1) * (kTypeSize.height + 8));
    button->setTouchEndedCallback([this, c](engine::Touch&) { doSelectType(c); });
    button->setName("carnivalCategory_" + std::to_string(c));
    art.addChild(button, 3);
    _categories[static_cast<std::size_t>(c - 1)] = button.get();
  }
  const float step = kDaySize.width + 10;
  // Centres the seven buttons on the art: with a width of 1100 and a step of 150 the first centre
  // is 550 - 450 = 100 and the last 1000.
  const float x0 = art.getContentSize().width / 2 - step * (kDays - 1) / 2.0f;
  for (int d = 1; d <= kDays; ++d) {
    // The caption table is indexed by the day number itself, 1 to 7, while _days is indexed from
    // 0.
    auto button = pictureButton(kDayNormal, kDaySelected, LANGUAGE_TIPS_WORDS247[static_cast<std::size_t>(d)], 22);
    button->setPosition(x0 + step * static_cast<float>(d - 1), 14 + kDaySize.height / 2);
    button->setTouchEndedCallback([this, d](engine::Touch&) { doSelectDay(d); });
    button->setName("carnivalDay_" + std::to_string(d));
    art.addChild(button, 3);
    _days[static_cast<std::size_t>(d - 1)] = button.get();
  }
}

// --- Data ---

void CarnivalSevenDay::updateSelfDatas(const HttpResponse& reply) {
  _reply = decodeList(reply);
  // An ended activity drops a countdown left from an earlier reply, which would otherwise write
  // over the ended text.
  if (_reply.diffTime <= 0) {
    _timers->removeCallback(kCountdownName);
    _countdown->setString(std::string(LANGUAGE_TIPS_WORDS249));
    return;
  }
  _countdown->setString(LANGUAGE_KEY_CARNIVALTIME(static_cast<double>(_reply.diffTime)));
  engine::Label* label = _countdown;
  // The remaining seconds are 64-bit but the timer takes an int, so 3000000000 is cut to
  // 2147483647 instead of overflowing. The callbacks hold the bare label, which is why cleanup
  // destroys the timers.
  _timers->addCallback(kCountdownName,
                       {.cdTime = static_cast<int>(std::min<std::int64_t>(_reply.diffTime, INT32_MAX)),
                        .perCall = [label](int left) { label->setString(LANGUAGE_KEY_CARNIVALTIME(left)); },
                        .endCall = [label] { label->setString(std::string(LANGUAGE_TIPS_WORDS249)); }});
}

// Patches the decoded reply in place so that a claim can redraw without a request; the next list
// reply replaces the patch. An id that is not in the list changes nothing.
void CarnivalSevenDay::updateListState(std::int64_t configId, int state) {
  for (auto& entry : _reply.list) {
    if (entry.configId == configId) entry.state = state;
  }
}

// Returns copies, so changing them leaves the page's data alone. Day 0 yields the entries that
// have no table row.
std::vector<TaskEntry> CarnivalSevenDay::getWebInfosByDay(int day) const {
  std::vector<TaskEntry> out;
  for (const auto& entry : _reply.list) {
    if (entry.day == day) out.push_back(entry);
  }
  return out;
}

// --- Selection ---

void CarnivalSevenDay::doSelectDay(int day) {
  // A day still to come leaves the selection as it was: with the activity on day 3, tapping day 4
  // shows the tip and nothing else changes.
  if (day > _reply.day) {
    VXTOAST(LANGUAGE_KEY_CARNIVALTIP(day));
    return;
  }
  if (day == _day) return;
  if (auto* old = dayButton(_day)) old->setSelected(false);
  if (auto* now = dayButton(day)) now->setSelected(true);
  for (int c = 1; c <= kCategories; ++c) {
    VXPushButton* button = categoryButton(c);
    const auto label = SevenDayTasks::tabLabel(SevenDayTasks::tabRows(day, c));
    // A category without a label for this day is hidden; its button stays and can return with
    // another day.
    button->setVisible(label.has_value());
    if (label) button->setText(*label);
  }
  _day = day;
  // Forced because category 1 may already be selected: going from day 2 to day 3 would otherwise
  // stop at the equality check and leave the rows of day 2. _day is set before, as the rebuild
  // reads it.
  doSelectType(1, true);
}

void CarnivalSevenDay::doSelectType(int category, bool force) {
  if (!force && category == _category) return;
  // On a forced repeat old and new are the same button; resetting first and selecting second
  // leaves it selected.
  if (auto* old = categoryButton(_category)) {
    old->setSelected(false);
    old->setLocalZOrder(3);
  }
  if (auto* now = categoryButton(category)) {
    now->setSelected(true);
    now->setLocalZOrder(kSelectedZ);
  }
  _category = category;
  refreshList(false);
}

void CarnivalSevenDay::refreshList(bool fetch) {
  // Day 0 means that no day has been selected yet, so there are no rows to show or refresh.
  if (_day == 0) return;
  if (!fetch) {
    rebuildRows();
    _list->reloadData();
    // A redraw from local data, after a selection or a claim, goes back to the start of the list
    // instead of keeping the scroll position of the former rows.
    _list->setContentOffset(_list->clampOffset(_list->minContainerOffset()));
    return;
  }
  shieldOn();
  // The request may outlast the page, so the callbacks hold it weakly.
  std::weak_ptr<CarnivalSevenDay> weak = std::static_pointer_cast<CarnivalSevenDay>(shared_from_this());
  ClientHttp::http_OpenServerActivityList(
      shared_from_this(),
      [weak](const HttpResponse& reply) {
        auto page = weak.lock();
        // A page can still be referenced after its cleanup, hence the second check. Nothing is
        // left to release here, because cleanup has already taken the shield away.
        if (!page || !page->_alive) return;
        page->shieldOff();
        // New data first, then the rows derived from it, then the table. On failure the old rows
        // stay and just the shield goes.
        page->updateSelfDatas(reply);
        page->rebuildRows();
        // The table keeps the distance from its top: the row shown before stays in view.
        page->_list->reloadData();
      },
      [weak](const HttpResponse*) {
        if (auto page = weak.lock()) page->shieldOff();
      });
}

// Recomputes rows and red points together from _reply and the selection, so they cannot disagree.
// It does not reload the table; the caller does.
void CarnivalSevenDay::rebuildRows() {
  _rows = displayedRows(_reply, _day, _category);
  const RedPoints points = redPoints(_reply, _day, _category);
  for (int d = 1; d <= kDays; ++d) showRedPoint(dayButton(d), points.days[static_cast<std::size_t>(d - 1)]);
  for (int c = 1; c <= kCategories; ++c) {
    showRedPoint(categoryButton(c), points.categories[static_cast<std::size_t>(c - 1)]);
  }
  // The stored flag also counts the selected day, whose own button shows no point.
  gameUser().setSevenDayRedPoint(points.anyToClaim ? 1 : 0);
}

// --- Rows ---

std::shared_ptr<engine::Node> CarnivalSevenDay::createCell(const TaskRow& row) {
  auto cell = engine::Node::create();
  cell->setName(kRowName);
  // The tag carries the task's id, so a row node can be told apart without its data.
  cell->setTag(static_cast<int>(row.id));
  cell->setContentSize(kRowSize);
  auto panel = vx::getScaleNode(kRowPanel, {kRowSize.width - 6, kRowSize.height - 6});
  panel->setPosition(3, 3);
  cell->addChild(panel);
  auto band = vx::getScaleNode(kRowBand, {kRowSize.width - 20, 32});
  band->setPosition(10, kRowSize.height - 40);
  cell->addChild(band, 1);
  auto text = vx::createLabel({.text = json::getString(row.row, "description"), .fontSize = 20,
                               .color = {255, 236, 160}, .anchor = {0, 0.5f}});
  text->setPosition(24, kRowSize.height - 24);
  cell->addChild(text, 2, "carnivalTaskText");
  auto tag = getCompositeNodeWithImg(kRewardTagBg, kRewardTagText);
  tag->setAnchorPoint({0.5f, 0.5f});
  tag->setPosition(56, 44);
  cell->addChild(tag, 1, "carnivalRewardTag");
  createIcons(*cell, row);

  const engine::Vec2 at{kRowSize.width - 90, 40};
  // The table row and the state together decide the button. Claimed and not-reachable rows return
  // early and so get no progress text.
  const auto button = SevenDayTasks::buttonFor(row.row, row.state);
  if (button == SevenDayTasks::TaskButton::Claimed) {
    auto stamp = activityWidgets::claimedStamp();
    stamp->setPosition(at.x, 56);
    cell->addChild(stamp, 3, kStampName);
    return cell;
  }
  if (button == SevenDayTasks::TaskButton::NotReached) {
    auto label = vx::createLabel({.text = std::string(LANGUAGE_KEY_NOTREACHABLE), .fontSize = 22,
                                  .color = {255, 90, 90}});
    label->setPosition(at);
    cell->addChild(label, 3, kNotReachedName);
    return cell;
  }
  auto progress = vx::createLabel({.text = std::string(LANGUAGE_TASK_PROGRESS) + ":" +
                                            progressText(row.curNum, row.maxNum),
                                   .fontSize = 18, .color = {120, 255, 120}, .anchor = {1, 0.5f}});
  progress->setPosition(kRowSize.width - 24, kRowSize.height - 24);
  cell->addChild(progress, 3, kProgressName);
  // The button callbacks need their own copy: the reference points into _rows, which rebuildRows
  // replaces while the buttons may still be there.
  const TaskRow copy = row;
  if (button == SevenDayTasks::TaskButton::Claim) {
    auto claimButton = activityWidgets::claimButton(true, [this, copy] { claim(copy); });
    // Replaces the shared button's caption with this page's wording; its colour and highlight
    // stay.
    claimButton->setText(LANGUAGE_KEY_SPACEFETCH);
    claimButton->setPosition(at);
    cell->addChild(claimButton, 3, kClaimName);
  } else {
    // Touches are not swallowed, so a drag that begins on the button can still scroll the list, as
    // with the claim button.
    auto go = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_SPACEGOTO),
                                      .needSwallow = false,
                                      .endCallback = [this, copy](engine::Touch&) { goTo(copy); },
                                      .btnColor = std::string("blue"),
                                      .btnSize = kButtonSize});
    go->setPosition(at);
    cell->addChild(go, 3, kGoName);
  }
  return cell;
}

void CarnivalSevenDay::createIcons(engine::Node& cell, const TaskRow& row) {
  float x = 150;
  int column = 0;
  // An empty column still takes its place, so icons stand at x 150, 230, 310 and 390 by column.
  // With column 2 empty, the others stay at 150, 310 and 390, and the names keep the column
  // numbers too.
  for (const auto& reward : rewardSlots(row.row)) {
    ++column;
    if (reward) {
      auto icon = ItemNode::createWithParams({._type_ = reward->rewardtype,
                                              .itemId = reward->id,
                                              .count = reward->num,
                                              .touchShowTip = true});
      icon->setAnchorPoint({0.5f, 0.5f});
      icon->setScale(kIconScale);
      icon->setPosition(x, 44);
      cell.addChild(icon, 2, kIconName + std::to_string(column));
    }
    x += kIconSpacing;
  }
}

// --- Claim and go-to ---

void CarnivalSevenDay::claim(const TaskRow& row) {
  // The rewards handed to the claim come from the table row, with empty columns left out.
  RewardList rewards;
  for (const auto& reward : rewardSlots(row.row)) {
    if (reward) rewards.push_back(*reward);
  }
  shieldOn();
  // The id is copied because the row belongs to the tapped button's callback, and the redraw after
  // the reply can remove that button.
  const std::int64_t id = row.id;
  auto self = std::static_pointer_cast<CarnivalSevenDay>(shared_from_this());
  // The shared steps also store `addPets` and `gods` when a reply carries them, though this
  // page's replies are not meant to: what the server says it granted is in the store at once,
  // so a hero or war spirit it grants here shows in the hero list now, not after the next login.
  activity::sendClaim({.endpoint = "openServerActivityReward?",
                       .params = json::Value{{"configId", id}},
                       .page = self,
                       .options = {.properties = activity::ClaimProperties::DBUpdateProperty,
                                   .rowStateFirst = true},
                       .rewards = activity::rewardListValue(rewards),
                       .rowState = [this, id](const HttpResponse&) {
                         // The patch has to precede the redraw: the row then sorts to the claimed
                         // ones at the end, and the red points are worked out without it.
                         updateListState(id, kClaimed);
                         refreshList(false);
                       },
                       .settled = [this] { shieldOff(); }});
}

void CarnivalSevenDay::goTo(const TaskRow& row) {
  // Held weakly, since the opened screen may return after this page has gone. If the page is still
  // alive the list is fetched again, as the visit may have moved the task forward.
  std::weak_ptr<CarnivalSevenDay> weak = std::static_pointer_cast<CarnivalSevenDay>(shared_from_this());
  // The shield covers the jump itself; the screen opened keeps its own while it loads.
  LayerManager::addShieldLayout();
  replaceLayer({.id = row.gotype,
                .fNode = this,
                .chapterId = row.goparam,
                .callback = [weak] {
                  auto page = weak.lock();
                  if (page && page->_alive) page->refreshList(true);
                }});
  LayerManager::removeShieldLayout();
}

void CarnivalSevenDay::shieldOn() {
  // Counts overlapping waits, such as a claim and a list refresh. After two calls the first
  // shieldOff leaves 1, and the second reaches 0 and removes the shield.
  ++_shields;
  LayerManager::addShieldLayout();
}

void CarnivalSevenDay::shieldOff() {
  // A late callback after cleanup finds 0 and stops here, so it does not take away a shield that
  // another screen has put up.
  if (_shields == 0) return;
  if (--_shields == 0) LayerManager::removeShieldLayout();
}

void CarnivalSevenDay::cleanup() {
  // Cleared first, so that replies and events arriving from now on leave the page alone.
  _alive = false;
  if (_shields > 0) {
    // Set to 0 so that requests still under way do not remove the shield a second time when they
    // settle.
    _shields = 0;
    LayerManager::removeShieldLayout();
  }
  // Destroyed before the base cleanup, because the countdown writes to a label of this page. A
  // page whose list never came has no timers.
  if (_timers) _timers->destroy();
  // By name: every listener of the event goes, the page's own and any other.
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_TASKLIST);
  auto& cache = engine::TextureCache::getInstance();
  // The art and title pictures are dropped from the cache with the page; the next opening loads
  // them again.
  for (const char* path : {kArt, kTitle}) cache.removeTextureForKey(path);
  BasePageLayer::cleanup();
}
