/*
 * Lists the open level rewards and takes a row out once its claim is granted. _rows holds the
 * table rows and _views the node built for each, under the same index, so both must change
 * together. The table asks for cells by position and builds a view the first time its row is
 * needed, while a claim travels by level, because positions shift when a row goes. press sends the
 * claim, its reply leads to removeRow, and the table is then reloaded from the shortened lists.
 */
#include "src/layer/activity_layer/LevelRewardLayer.h"

#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/SignInRewards.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/DailyWelfareRecords.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"

namespace json = engine::json;

namespace {

constexpr const char* kRowPanel = "res/activities/levelreward/levelreward_rowbg.png";
constexpr const char* kRowTitle = "res/activities/levelreward/levelreward_rowtitle.png";
constexpr engine::Size kListSize{566, 405};
constexpr engine::Size kRowSize{566, 128};
constexpr float kIconScale = 0.75f;
constexpr float kIconSpacing = 80;

}  // namespace

std::shared_ptr<LevelRewardLayer> LevelRewardLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<LevelRewardLayer> page(new LevelRewardLayer());
  page->build(params);
  return page;
}

// Gives null for a position past the end and also for a row whose view has not been built yet, so
// callers must test the result.
engine::Node* LevelRewardLayer::rowView(std::size_t position) const {
  return position < _views.size() ? _views[position].get() : nullptr;
}

void LevelRewardLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  _rows = SignInRewards::openLevelRewards(gameData().getDataFromCSV("levelreaword"),
                                          dailyWelfare::claimedLevels(params.httpData));
  // Creates one empty slot per row; the cell handler indexes _views without a bounds check and
  // relies on the sizes being equal.
  _views.resize(_rows.size());
  const engine::Size size = getContentSize();

  auto advert = vx::createSprite(kAdvert, {0, 0.5f});
  advert->setPosition(8, size.height / 2);
  addChild(advert, 0, "levelRewardAdvert");

  _list = vx::VXTableView::create(kListSize);
  _list->setName("levelRewardList");
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _list->setPosition(size.width - kListSize.width - 8, (size.height - kListSize.height) / 2);
  // The count is read from _rows at each call, so after a removal a reload is enough to make the
  // table shorter.
  _list->setNumberOfCellsHandler([this](vx::VXTableView&) { return static_cast<long>(_rows.size()); });
  _list->setCellSizeHandler([](vx::VXTableView&, long) { return kRowSize; });
  _list->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    // A recycled cell may still carry another row's view, which is why it is emptied before this
    // row's view goes in.
    if (!cell) cell = vx::VXTableViewCell::create(kRowSize);
    // The cached views stay alive and keep running when they leave a cell.
    cell->removeAllChildren(false);
    const auto position = static_cast<std::size_t>(idx);
    // Built on first use and then kept, so scrolling back to a row reuses its icons and button
    // instead of creating them again.
    if (!_views[position]) _views[position] = buildRowView(_rows[position]);
    cell->addChild(_views[position]);
    return cell;
  });
  addChild(_list, 1);
  // Comes after the handlers are set, since the reload depends on them for the number, size and
  // content of the cells.
  _list->reloadData();
  showPromptIfEmpty();
}

std::shared_ptr<engine::Node> LevelRewardLayer::buildRowView(const Value& row) {
  const int level = json::getInteger<int>(row, "level");
  auto view = engine::Node::create();
  view->setContentSize(kRowSize);
  view->setName("levelRow_" + std::to_string(level));
  auto panel = vx::getScaleNode(kRowPanel, {kRowSize.width - 6, kRowSize.height - 8});
  panel->setPosition(3, 4);
  view->addChild(panel);
  auto titleBar = vx::createSprite(kRowTitle, {0, 1});
  titleBar->setPosition(10, kRowSize.height - 6);
  view->addChild(titleBar);
  auto title = vx::createLabel({.text = LANGUAGE_FORMAT_LEVELREWARD(level), .fontSize = 20, .anchor = {0, 0.5f}});
  title->setPosition(22, kRowSize.height - 22);
  title->setName("levelRowTitle");
  view->addChild(title, 1);
  auto caption = vx::createSprite(kCaption, {0.5f, 0.5f});
  caption->setPosition(50, 50);
  view->addChild(caption);

  // The icons advance by kIconSpacing from here, so their centres lie at 122, 202, 282 and so on.
  float x = 122;
  for (const RewardEntry& r : SignInRewards::levelRewardsShown(row)) {
    auto icon = ItemNode::createWithParams(
        {._type_ = r.rewardtype, .itemId = r.id, .count = r.num, .touchShowTip = true});
    icon->setScale(kIconScale);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(x, 50);
    icon->setName("levelRewardIcon");
    view->addChild(icon, 1);
    x += kIconSpacing;
  }
  // Worked out once, when the view is built. press compares the player's current level again at
  // the time of the tap.
  const bool reached = SignInRewards::levelRewardEnabled(row, static_cast<int>(gameUser().getLevel()));
  // The button captures the level and not the position: after an earlier row is removed, a stored
  // position would point at the wrong reward.
  auto button = activityWidgets::claimButton(reached, [this, level] { press(level); });
  button->setPosition(kRowSize.width - 72, 50);
  button->setName("levelRewardButton");
  view->addChild(button, 2);
  return view;
}

void LevelRewardLayer::press(int level) {
  // A tap below the required level ends with a toast, and no request is sent.
  if (gameUser().getLevel() < level) {
    VXTOAST(LANGUAGE_TIPS_WORDS1);
    return;
  }
  // The rewards are collected before the request goes out, because the row they come from is
  // erased when the claim is granted.
  RewardList granted;
  for (const auto& row : _rows) {
    if (json::getInteger<int>(row, "level") != level) continue;
    granted = dailyWelfare::levelClaimRewards(row);
    break;
  }
  // The cast restores the page's own type from the base pointer that shared_from_this returns.
  auto self = std::static_pointer_cast<LevelRewardLayer>(shared_from_this());
  activity::sendClaim({.endpoint = "levelReward?",
                       .params = Value{{"level", level}},
                       .page = self,
                       .options = {.itemsKey = "items", .popUpLast = true, .topBarRefreshAlways = true},
                       .rewards = activity::rewardListValue(granted),
                       .rowState = [this, level](const HttpResponse&) { removeRow(level); }});
}

// Looks the level up afresh, as other removals may have moved the row since the tap. With levels
// 10, 20 and 30, removing 20 moves 30 to index 1 in both _rows and _views.
void LevelRewardLayer::removeRow(int level) {
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    if (json::getInteger<int>(_rows[i], "level") != level) continue;
    _rows.erase(i);
    // Detached before the cache entry is erased, since afterwards the page has no pointer left to
    // reach the view. The slot is null when the row was never scrolled into sight.
    if (_views[i]) _views[i]->removeFromParent();
    _views.erase(_views.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  // The table holds positions from before the removal, so it has to be reloaded before it asks for
  // cells again.
  _list->reloadData();
  showPromptIfEmpty();
}

void LevelRewardLayer::showPromptIfEmpty() {
  // Runs after the build and after each removal; the _prompt test keeps a second label from being
  // stacked on the first.
  if (!_rows.empty() || _prompt) return;
  auto prompt = vx::createLabel({.text = std::string(LANGUAGE_KEY_ACTIVITIES.levelRewardNoneTextJq), .fontSize = 24});
  // Half the list's size added to its position puts the label in the middle of the empty list.
  prompt->setPosition(_list->getPositionX() + kListSize.width / 2, _list->getPositionY() + kListSize.height / 2);
  addChild(prompt, 2, kPromptName);
  _prompt = prompt.get();
}

void LevelRewardLayer::cleanup() {
  // Gives up the cached row views first, including those that are in no cell and are held by this
  // list alone, then the textures, and leaves the base class's cleanup for last.
  _views.clear();
  auto& cache = engine::TextureCache::getInstance();
  cache.removeTextureForKey(kAdvert);
  cache.removeTextureForKey(kCaption);
  ActivityTabPage::cleanup();
}
