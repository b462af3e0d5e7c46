/*
 * Shows a player's daily salary and the salaries by level, and lets the player claim their own.
 * build() creates the nodes once and ends with refreshUI(), which reads the VIP level and the
 * claim flag afresh and rewrites whatever depends on them. A recharge event and a claim's reply
 * lead back to the same method, so the button, the stamp, the icons and the list follow one
 * reading of the state. The list's handlers read _rows and _listRows, which therefore have to be
 * set before a reload.
 */
#include "src/layer/activity_layer/VipDailyRewardLayer.h"

#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/data/VipPrivileges.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHubRecords.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/PackTabWidgets.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;

namespace {

constexpr float kTopBoxHeight = 130;
constexpr engine::Size kRowSize{550, 96};
constexpr engine::Color3B kGreyCaption{150, 150, 150};
constexpr engine::Color3B kCaption{255, 255, 255};

// Read anew at each call and not stored, so a level raised by a payment counts at the next refresh
// or claim.
int vipLevel() { return static_cast<int>(gameUser().getVip()); }

// A reward of a type the client has no picture or name for (type 100 of the higher rows) is
// left out of what the page shows, rather than drawn as an empty frame.
bool isShown(const RewardEntry& r) {
  return !vx::resource.getRewardIconPath(r.rewardtype, r.id).empty();
}

}  // namespace

// The shared_ptr owns the page before build() runs, which shared_from_this() in claim() depends
// on. The constructor is private, so std::make_shared could not reach it.
std::shared_ptr<VipDailyRewardLayer> VipDailyRewardLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<VipDailyRewardLayer> page(new VipDailyRewardLayer());
  page->build(params);
  return page;
}

void VipDailyRewardLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  // Has to be set before the refreshUI() at the end of build(), which returns at once while it is
  // false.
  _alive = true;
  _rows = VipPrivileges::salaryRows();
  // Anything but an array becomes an empty one, so size() and the indexing by row below hold and
  // the list just stays empty.
  if (!_rows.is_array()) _rows = json::Value::array();
  // The callback holds a bare `this`, so cleanup() has to remove the listener under the same name
  // and owner.
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_RECHARGE_MSG,
                        .callback = [this](engine::EventCustom&) { refreshUI(); },
                        .owner = this});

  const engine::Size size = getContentSize();
  const float textBottom = packWidgets::addRulesColumn(
      *this, kFigure, LANGUAGE_ACTIVITIES_VIPDAILYREWARDRULES);
  // Anchored at its top centre, the picture hangs 8 below the end of the rules text, however long
  // that text is.
  auto picture = vx::createSprite(kRulesPicture, {0.5f, 1});
  picture->setPosition(packWidgets::kRulesColumnWidth / 2, textBottom - 8);
  addChild(picture, 1, "rulesPicture");

  const float right = packWidgets::kRulesColumnWidth + 6;
  const float width = size.width - right;
  auto box = vx::getScaleNode(kTopBox, {width, kTopBoxHeight});
  box->setPosition(right, size.height - kTopBoxHeight);
  addChild(box, 0, "salaryBox");
  auto line = vx::createLabel({.text = "", .fontSize = 20, .anchor = {0, 1}});
  line->setPosition(16, kTopBoxHeight - 10);
  // The line and the icon area are kept as bare pointers: the box owns them and they last as long
  // as it does.
  _line = line.get();
  box->addChild(line, 1, "salaryLine");
  auto icons = engine::Node::create();
  // The 160 left free at the right hold the button, whose centre is 76 from the box's edge.
  icons->setContentSize({width - 160, kTopBoxHeight - 44});
  _icons = icons.get();
  box->addChild(icons, 1, "salaryIcons");
  _claim = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.getReward),
                                   .endCallback = [this](engine::Touch&) { claim(); },
                                   .btnColor = std::string("green")});
  _claim->setPosition(width - 76, kTopBoxHeight / 2 - 10);
  _claim->setName("salaryClaim");
  box->addChild(_claim, 2);
  _stamp = activityWidgets::claimedStamp();
  // The stamp takes the button's place exactly; refreshUI() shows one of the two and hides the
  // other.
  _stamp->setPosition(_claim->getPosition());
  _stamp->setName("salaryClaimed");
  box->addChild(_stamp, 2);

  _list = packWidgets::verticalList(
      {kRowSize.width, size.height - kTopBoxHeight - 6}, kRowSize,
      [this] { return static_cast<long>(_listRows); },
      [this](engine::TableViewCell& cell, long idx) {
        const json::Value& row = _rows[static_cast<std::size_t>(idx)];
        auto bg = vx::getScaleNode(kRowBg, {kRowSize.width, kRowSize.height - 6});
        cell.addChild(bg, 0);
        auto vip = vx::createLabel({.text = "VIP" + std::to_string(json::getInt(row, "VIP")),
                                    .fontSize = 24,
                                    .color = {255, 220, 120},
                                    .anchor = {0, 0.5f}});
        vip->setPosition(20, kRowSize.height / 2);
        cell.addChild(vip, 1, "salaryRowVip");
        auto slots = VipPrivileges::salaryRewardSlots(row);
        // An empty slot passes the test and stays. Only a filled slot whose reward has no icon is
        // dropped, which moves the later slots forward.
        std::erase_if(slots, [](const auto& slot) { return slot && !isShown(*slot); });
        for (auto& slot : slots) {
          if (slot) slot->isLightAct = true;
        }
        // The centre lies at x = 550 / 2 + 50 = 325, to the right of the row's middle, to leave
        // room for the level label at the left.
        packWidgets::addRewardIcons(cell, slots,
                                    {.centre = {kRowSize.width / 2 + 50, kRowSize.height / 2},
                                     .spacing = 90,
                                     .scale = 0.8f});
      });
  _list->setName("salaryList");
  _list->setPosition(right + (width - kRowSize.width) / 2, 0);
  addChild(_list, 1);
  refreshUI();
}

void VipDailyRewardLayer::refreshUI() {
  if (!_alive) return;
  const bool claimable =
      hubRows::redPointLit(gameUser().getActivibyStatus(), ActivityClaimFlags::VIP_SALARY);
  const int vip = vipLevel();
  _line->setString(LANGUAGE_ACTIVITIES_VIPDAILYREWARDTEXT(vip));

  _salary.clear();
  // With no row for the level, _salary stays empty and no icons are drawn. The filtered list is
  // also what claim() passes on as its rewards.
  if (auto at = VipPrivileges::ownSalaryRow(_rows, vip)) {
    _salary = VipPrivileges::salaryRewards(_rows[*at]);
    std::erase_if(_salary, [](const RewardEntry& r) { return !isShown(r); });
    for (auto& r : _salary) r.isLightAct = true;
  }
  // Clears the icons and their backgrounds from the last refresh, which would otherwise pile up.
  _icons->removeAllChildren();
  const engine::Size area = _icons->getContentSize();
  const auto slots = packWidgets::slotsOf(_salary);
  packWidgets::addRewardIcons(*_icons, slots,
                              {.centre = {area.width / 2, area.height / 2}, .spacing = 90, .scale = 0.75f, .sparkle = true});
  // A copy of the child list, because the loop adds backgrounds to the same node while it walks
  // through the icons.
  const auto children = _icons->getChildren();
  for (const auto& icon : children) {
    if (icon->getName() != "rewardIcon") continue;
    auto bg = vx::createSprite(kIconBg, {0.5f, 0.5f});
    bg->setPosition(icon->getPosition());
    bg->setScale(icon->getScale());
    _icons->addChild(bg, 0);
  }

  // Three cases: a level that cannot claim sees a grey, disabled button; one that can, with the
  // flag lit, sees an active button; one that can, with the flag out, sees the stamp instead.
  const bool canClaim = VipPrivileges::canClaimSalary(vip);
  _claim->setVisible(!canClaim || claimable);
  _claim->setEnable(canClaim && claimable);
  _claim->setLabelColor(canClaim && claimable ? kCaption : kGreyCaption);
  _stamp->setVisible(canClaim && !claimable);

  // Set before the reload, since the list's count handler reads it.
  _listRows = VipPrivileges::salaryRowCount(vip, _rows.size());
  _list->reloadData();
}

// _claiming blocks a second request until the first has settled. The claim flag is not tested
// here: refreshUI() disables the button while it is out.
void VipDailyRewardLayer::claim() {
  if (_claiming || !VipPrivileges::canClaimSalary(vipLevel())) return;
  _claiming = true;
  activity::sendClaim(
      {.endpoint = "vipDayReward?",
       .page = shared_from_this(),
       .options = {.itemsKey = "items", .properties = activity::ClaimProperties::DBUpdateProperty},
       .rewards = activity::rewardListValue(_salary),
       .rowState = [this](const HttpResponse&) { refreshUI(); },
       // The flag is the player's, not the page's: cleared also when the page has gone.
       .stateStep = [](const HttpResponse&) {
         gameUser().setActivityStatusById(ActivityClaimFlags::VIP_SALARY, 0);
       },
       .settled = [this] { _claiming = false; }});
}

void VipDailyRewardLayer::cleanup() {
  // Cleared first, so a refresh that still arrives during or after the teardown touches no nodes.
  _alive = false;
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_RECHARGE_MSG, this);
  auto& cache = engine::TextureCache::getInstance();
  for (const char* path : {kFigure, kRulesPicture, kTopBox}) cache.removeTextureForKey(path);
  ActivityTabPage::cleanup();
}
