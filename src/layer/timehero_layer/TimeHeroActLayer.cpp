/*
 * Builds the pop-up that sells one limited-time hero and carries its purchase through to the
 * player's local data. The offer is parsed once and kept in _offer, which the layout, the balance
 * lookup and the buy request all read. Hero name, aptitudes and skills come from the CSV tables,
 * looked up by the offer's petId. A purchase locks the button, sends the request, unlocks on
 * either outcome and, when accepted, stores the reply before redrawing the figures. The balance is
 * read afresh from player data on each redraw, so the reply has to be saved first.
 */
#include "src/layer/timehero_layer/TimeHeroActLayer.h"

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/SkillLevelList.h"
#include "src/db/DBTableItem.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/images/Images.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/timehero_layer/TimeHeroShowLayer.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/PageFrame.h"
#include "src/manager/RedPointManage.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = json::Value;
using engine::Vec2;

namespace {

constexpr const char* kDir = "res/plugin/timehero_act/";
constexpr engine::Color3B kYellow{255, 220, 80};
constexpr float kSkillWidth = 56;

std::string img(const char* name) {
  return std::string(kDir) + name;
}

// The anchor is the middle of the left edge, so pos is where the text starts; captions and values
// line up by x whatever their length.
std::shared_ptr<engine::Label> text(const std::string& s, float size, Vec2 pos,
                                    engine::Color3B color = {255, 255, 255}) {
  auto l = VXLabel::createWithParams({.text = s, .fontSize = size, .pos = pos, .color = color});
  l->setAnchorPoint({0, 0.5f});
  return l;
}

// The hero's Introduction row, found by its id; an empty record without one.
Value introductionOf(std::int64_t heroId) {
  const Value rows = gameData().getDataFromCSV("Introduction");
  for (const auto& row : rows) {
    if (json::getInt(row, "id") == heroId) return row;
  }
  return Value::object();
}

// The hero's shown skills (talent, skillid0 .. skillid3) as their SkillInfoList rows, in that
// order; a slot the hero has no skill in is left out, an id without a row gives an empty record,
// a hero beyond HeroSkillList has none.
std::vector<Value> skillsOf(std::int64_t heroId) {
  std::vector<Value> out;
  const Value rows = gameData().getDataFromCSV("HeroSkillList");
  // Rows are addressed by position, not by searching for an id: hero 12 reads rows[11], so the
  // table has to stay in id order without gaps. The test for ids below 1 is needed because 0 would
  // pass the size test and then wrap to a huge index.
  if (heroId < 1 || !rows.is_array() || static_cast<std::size_t>(heroId) > rows.size()) return out;
  const Value& row = rows[static_cast<std::size_t>(heroId - 1)];
  for (const char* column : {"talent", "skillid0", "skillid1", "skillid2", "skillid3"}) {
    // Skipping an empty slot closes the gap, so an index in the result does not tell which column
    // the skill came from.
    if (SkillLevelList::emptySlot(row, column)) continue;
    out.push_back(
        gameData().getRowByPrimaryKey("SkillInfoList", std::to_string(json::getInt(row, column))));
  }
  return out;
}

// A skill's icon: the item frame, the skill's icon image and its name, 56 wide.
std::shared_ptr<engine::Node> skillIcon(const Value& skill) {
  auto frame = vx::createSprite("res/common/item_blueBg.png", {0.5f, 0.5f});
  const auto size = frame->getContentSize();
  const auto icon = json::toInteger<int>(json::member(skill, "icon"));
  auto picture = vx::createSprite(icon ? "res/skill/skill_" + std::to_string(*icon) + ".png" : "",
                                  {0.5f, 0.5f});
  picture->setPosition(size.width / 2, size.height / 2);
  frame->addChild(picture, 0, "skillPicture");
  auto name = VXLabel::createWithParams({.text = json::getString(skill, "name"),
                                         .fontSize = 18,
                                         .pos = {size.width / 2, size.height / 2}});
  frame->addChild(name, 1, "skillName");
  // Scaling the frame scales the picture and the name with it, which is why both are placed by its
  // unscaled size. A frame 112 wide would get scale 0.5. The width test avoids dividing by zero
  // when the sprite has no size.
  if (size.width > 0) frame->setScale(kSkillWidth / size.width);
  frame->setName("skillIcon");
  return frame;
}

}  // namespace

// The order matters: the layer must already be owned by a shared_ptr because initLayer takes
// weak_from_this, and the offer must be parsed before initLayer lays out the hero, currency and
// price from it.
std::shared_ptr<TimeHeroActLayer> TimeHeroActLayer::create(const Value& data) {
  auto pop = std::make_shared<TimeHeroActLayer>();
  pop->init({});
  pop->_offer = TimeHero::Offer::parse(data);
  pop->initLayer();
  pop->show(false);
  return pop;
}

// Types 2, 3 and 6 are read from the user record, while type 4 counts the units held of the
// offer's own cost item. Any other type returns an empty Resource, which leaves out both currency
// icons and the price and blanks the balance. Nothing is cached, so a call after a purchase sees
// whatever has been stored by then.
TimeHeroActLayer::Resource TimeHeroActLayer::currentCostResource(const TimeHero::Offer& offer) {
  auto& user = gameUser();
  switch (offer.costType) {
    case 2:
      return {json::toNumber(Value(user.getGold())), std::string(IMAGE_KEY_HEADER_GOLD)};
    case 3:
      return {json::toNumber(Value(user.getIngot())), std::string(IMAGE_KEY_HEADER_INGOT)};
    case 6:
      return {json::toNumber(Value(user.getFeicui())), std::string(IMAGE_KEY_HEADER_FEICUI)};
    case 4:
      return {static_cast<double>(DBTableItem::unitsOf(offer.costItemId)),
              std::string(IMAGE_KEY_HEADER_PSYCHICSTONE)};
    default:
      return {};
  }
}

// Lays out the panel once; later changes go only through refreshFigures, which rewrites the two
// labels kept as members. Positions are measured from the panel's lower left corner, with the
// upper rows taken down from its height.
void TimeHeroActLayer::initLayer() {
  setName(kName);
  const auto screen = engine::View::getInstance().getDesignSize();
  auto panel = vx::createSprite(img("timeHero_bg.png"), {0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  // Touches on the panel stay on it.
  auto catcher = VXDialog::create(0);
  catcher->setContentSize(panel->getContentSize());
  panel->addChild(catcher, -1);
  const auto size = panel->getContentSize();
  // The callbacks are held by nodes inside this layer, so capturing a shared_ptr would make the
  // layer own itself and never be freed. The helper gives null once the layer is gone, hence the
  // check in each callback.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto self = [weak]() { return static_cast<TimeHeroActLayer*>(weak.lock().get()); };

  auto close = vx::createBtnClose([self] {
    if (auto* s = self()) s->hide();
  });
  close->setPosition(size.width - 30, size.height - 30);
  panel->addChild(close, 5, "closeBtn");

  // The figure, and over it the area that opens the preview.
  if (auto figure = vx::getHeroSpineById(_offer.petId)) {
    figure->setPosition(180, 150);
    figure->setAnimation(0, "idle", true);
    panel->addChild(figure, 1, "figure");
  }
  // The tap area has a fixed size and sits above the figure; it is added even when the hero has no
  // spine, so the preview can still be opened.
  auto area = VXDialog::create(0);
  area->setContentSize({290, 270});
  area->setPosition(35, 60);
  area->setTouchEndedCallback([self](engine::Touch&) {
    if (auto* s = self()) s->openPreview();
  });
  panel->addChild(area, 2, "previewArea");

  const Value intro = introductionOf(_offer.petId);
  auto title = vx::createSprite(img("timeHero_title.png"), {0, 0.5f});
  title->setPosition(340, size.height - 50);
  panel->addChild(title, 1, "title");
  std::string name = json::getString(intro, "name");
  panel->addChild(text(name.empty() ? " " : name, 30,
                       {350 + title->getContentSize().width, size.height - 50}, kYellow),
                  1, "heroName");
  panel->addChild(text("活动时间:", 20, {350, size.height - 100}), 1);
  panel->addChild(text(_offer.actTimeStr, 20, {450, size.height - 100}), 1, "actTime");

  panel->addChild(text("英雄基础属性成长:", 20, {350, size.height - 140}), 1);
  const char* points[] = {"hppoint", "atpoint", "dfpoint", "matpoint", "mdfpoint"};
  // Two columns filled row by row: i = 3 goes to x = 520, y = height - 198, and i = 4 starts the
  // third row at x = 360. The captions are read from index 1 on, hence i + 1. A score missing from
  // the row leaves its caption without a value.
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string value = json::has(intro, points[i]) ? json::toText(intro[points[i]]) : "";
    panel->addChild(text(LANGUAGE_ILLUSTRATION_HEROSCORE[i + 1] + value, 18,
                         {360.0f + 160.0f * static_cast<float>(i % 2),
                          size.height - 172 - 26.0f * static_cast<float>(i / 2)}),
                    1, "aptitude");
  }
  panel->addChild(text("英雄技能:", 20, {350, size.height - 262}), 1);
  const auto skills = skillsOf(_offer.petId);
  // The first two skills form the upper row and the others restart at the left of the lower one,
  // so i = 4 lands at x = 380 + 70 * 2 = 520. As empty slots were dropped, a hero without a talent
  // has its first other skill in the talent's place.
  for (std::size_t i = 0; i < skills.size(); ++i) {
    auto icon = skillIcon(skills[i]);
    const bool upper = i < 2;
    const float x = 380 + 70.0f * static_cast<float>(upper ? i : i - 2);
    icon->setPosition(x, size.height - (upper ? 300 : 368));
    panel->addChild(icon, 1);
  }

  const auto resource = currentCostResource(_offer);
  auto balanceRow = engine::Node::create();
  balanceRow->setPosition(620, 150);
  panel->addChild(balanceRow, 1, "balanceRow");
  balanceRow->addChild(text(LANGUAGE_COSTNUMTITLE(_offer.costType), 18, {0, 0}));
  if (!resource.icon.empty()) {
    auto icon = vx::createSprite(resource.icon, {0, 0.5f});
    icon->setPosition(110, 0);
    balanceRow->addChild(icon, 0, "balanceIcon");
  }
  // Created empty here and filled by refreshFigures, as is _surplus below.
  _balance = text("", 18, {150, 0});
  balanceRow->addChild(_balance, 0, "balance");

  _buy = vx::createButton({.normalFile = "res/common/btn/btn_greenTime_normal.png",
                           .selectedFile = "res/common/btn/btn_greenTime_selected.png",
                           .endCallback =
                               [self](engine::Touch&) {
                                 if (auto* s = self()) s->buyBtnCallback();
                               },
                           .pos = Vec2{690, 95}});
  panel->addChild(_buy, 2, "buyBtn");
  const auto buySize = _buy->getContentSize();
  auto caption = vx::createSprite(img("timeHero_buytext.png"), {0.5f, 0.5f});
  caption->setPosition(buySize.width / 2, buySize.height * 0.7f);
  _buy->addChild(caption, 1, "buyText");
  // The icon is anchored by its right edge and the price by its left, so they meet near the middle
  // of the button however long the number is.
  if (!resource.icon.empty()) {
    auto icon = vx::createSprite(resource.icon, {1, 0.5f});
    icon->setPosition(buySize.width / 2 - 4, buySize.height * 0.3f);
    _buy->addChild(icon, 1, "priceIcon");
    auto price = getCommonWhiteBMFontLabel(Value(_offer.costItemSum));
    price->setAnchorPoint({0, 0.5f});
    price->setPosition(buySize.width / 2, buySize.height * 0.3f);
    _buy->addChild(price, 1, "price");
  }
  panel->addChild(text("全服剩余数量:", 18, {610, 40}), 1);
  _surplus = text("", 18, {740, 40});
  panel->addChild(_surplus, 1, "surplus");
  // Needs _balance and _surplus to exist already, since it writes to both without a null test.
  refreshFigures();

  popNode = panel;
  addContent(panel);
}

// Called at the end of the layout and again after a purchase. An unknown currency has no balance
// and shows blank, which differs from a known currency of which the player holds 0.
void TimeHeroActLayer::refreshFigures() {
  const auto resource = currentCostResource(_offer);
  _balance->setString(resource.balance
                          ? getHugeNumberWithLongNumber(Value(*resource.balance), 10000)
                          : std::string());
  _surplus->setString(std::to_string(_offer.surplusCount));
}

// The preview becomes a sibling of this layer at the same z-order, not a child, so nothing opens
// while the layer has no parent.
void TimeHeroActLayer::openPreview() {
  auto* parent = getParent();
  if (!parent) return;
  if (auto preview = TimeHeroShowLayer::create(_offer.petId)) {
    parent->addChild(preview, getLocalZOrder(), TimeHeroShowLayer::kName);
  }
}

// The _buying flag rejects a second call while a request is pending; disabling the button alone
// would not cover direct calls, as the method is public.
void TimeHeroActLayer::buyBtnCallback() {
  if (_buying) return;
  _buying = true;
  _buy->setClickable(false);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto self = [weak]() { return static_cast<TimeHeroActLayer*>(weak.lock().get()); };
  // Runs first on both the success and the failure path, so a refused or failed purchase can be
  // tried again. It returns the layer, or null if that is gone.
  auto settle = [self] {
    auto* s = self();
    if (s) {
      s->_buying = false;
      s->_buy->setClickable(true);
    }
    return s;
  };
  ClientHttp::requestAsyncInGameWithParams({
      .modules = "exchangeLimitPet?",
      .params = Value{{"configId", _offer.configId}},
      .successCallback =
          [settle](const HttpResponse& reply) {
            // Settling comes before the result is examined, because a reply that arrived may still
            // be a refusal. The toast for a refusal does not need the layer, whereas applying the
            // purchase does.
            auto* s = settle();
            if (!isResultOk(reply)) {
              const std::string msg = json::getString(reply, "msg");
              return VXTOAST(msg.empty() ? std::string(LANGUAGE_TIPS_WEBERROR) : msg);
            }
            if (s) s->applyPurchase(reply);
          },
      .failedCallback =
          [settle] {
            settle();
            VXTOAST(LANGUAGE_TIPS_WEBERROR);
          },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
      .loadingParent = weak_from_this(),
      .targetNeedsToRetain = shared_from_this(),
  });
}

// Stores the reply, then redraws, then announces. The list check comes first so that a rejected
// reply changes neither the offer nor the stored data.
void TimeHeroActLayer::applyPurchase(const Value& reply) {
  if (!vx::replyListsFit(reply)) return;  // toasted there; nothing of it is applied
  _offer.surplusCount = json::getInt(reply, "surplusCount");
  const Value& items = json::member(reply, "bagItems");
  // Bag items and properties are saved before refreshFigures, which reads the balance back from
  // them; for cost type 4 the balance is the item count itself.
  if (items.is_array() && !items.empty()) vx::saveItem({.items = items});
  if (json::has(reply, "playerProperty")) vx::updateProperty(json::member(reply, "playerProperty"));
  const Value& pet = json::member(reply, "petInfo");
  // The reply carries a single hero, wrapped in an array for saving. It is stored before the
  // new-hero page is created for it below.
  if (pet.is_object() && !pet.empty()) gameData().saveDataToDB(Value::array({pet}), 1);
  refreshFigures();
  if (pet.is_object() && !pet.empty()) {
    ExGetNewHeroLayer::create({.par = this,
                               .id = json::getInteger<int>(pet, "id"),
                               .star = json::getInteger<int>(pet, "starLevel")});
  }
  // The red points are recomputed after the items and hero are stored, and the event goes out last
  // so that its listeners find the new state.
  auto& red = RedPointManage::getInstance();
  red.getDynamicHeroData();
  red.getDynamicItemData();
  red.getDynamicDBHeroSkillData();
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCTION_REDPOINT);
}
