/*
 * Builds a pop-up from one reply. hasLog tells a caller whether there is anything to show, and
 * create lays out the background, the close button, a scrolling list with a row per attack and
 * then the losses. init sets _bg and _list before addLosses, which places its line from the list's
 * position. The labels are filled once and do not follow later data.
 */
#include "src/layer/mainCityLayer/DefendLogPop.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"
#include "src/resource/Resource.h"

namespace json = engine::json;

namespace {

// Limits in minutes: 1440 is 24 * 60, 10080 is 7 days and 43200 is 30 days.
constexpr double kHour = 60;
constexpr double kDay = 1440;
constexpr double kWeek = 10080;
constexpr double kMonth = 43200;
constexpr float kRowMargin = 30;
constexpr float kListAboveMiddle = 20;
constexpr float kLossBelowList = 35;
constexpr float kCloseInset = 25;
constexpr float kFontSize = 18;
constexpr engine::Color3B kAttackerColor{255, 220, 0};

double whole(double v) {
  return std::floor(v);
}

}  // namespace

bool DefendLogPop::hasLog(const json::Value& reply) {
  // A reply without a result reads as -1 and counts as refused.
  if (json::getInt(reply, "result", -1) != 0) return false;
  const auto& list = json::member(reply, "list");
  return list.is_array() && !list.empty();
}

// Takes the largest unit that fits and rounds down: 59 stays 59 minutes, 150 becomes 2 hours (150
// / 60 = 2.5) and 20160 becomes 2 weeks.
std::string DefendLogPop::ageText(double t) {
  // A NaN, infinite or negative age is shown as 0 minutes.
  if (!std::isfinite(t) || t < 0) t = 0;
  if (t < kHour) return LANGUAGE_CHAT_TIME8(whole(t));
  if (t < kDay) return LANGUAGE_CHAT_TIME9(whole(t / kHour));
  if (t < kWeek) return LANGUAGE_CHAT_TIME10(whole(t / kDay));
  if (t < kMonth) return LANGUAGE_CHAT_TIME11(whole(t / kWeek));
  return LANGUAGE_CHAT_TIME12(whole(t / kMonth));
}

std::shared_ptr<DefendLogPop> DefendLogPop::create(const json::Value& reply, engine::Size area) {
  // init calls shared_from_this, which needs a shared_ptr to own the object already, so this work
  // cannot move into the constructor.
  auto pop = std::shared_ptr<DefendLogPop>(new DefendLogPop());
  pop->init(reply, area);
  return pop;
}

void DefendLogPop::init(const json::Value& reply, engine::Size area) {
  VXDialog::init(0);
  setName(std::string(kName));
  setContentSize(area);
  auto bg = vx::createSprite(kBackground, {0.5f, 0.5f});
  bg->setPosition(area.width / 2, area.height / 2);
  bg->setName("defendBg");
  _bg = bg.get();
  addChild(bg);
  engine::Size s = bg->getContentSize();

  // The pop-up owns the button and its callback, so a strong pointer captured here would form a
  // cycle and keep the pop-up alive.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto close = vx::createBtnClose([weak] {
    if (auto self = weak.lock()) self->removeFromParent();
  });
  close->setName("defendClose");
  close->setPosition(s.width - kCloseInset, s.height - kCloseInset);
  bg->addChild(close, 2);

  const auto& entries = json::member(reply, "list");
  float rows = static_cast<float>(entries.is_array() ? entries.size() : 0);
  // The container is at least as tall as the window, so a short list still starts at the top: 3
  // rows need 105 and get 230, while 10 rows get 350.
  float height = std::max(kListHeight, rows * kRowHeight);
  auto container = engine::Node::create();
  container->setContentSize({s.width, height});
  auto list = engine::ScrollView::create({s.width, kListHeight}, container);
  list->setDirection(engine::ScrollView::Direction::VERTICAL);
  list->setBounceable(true);
  list->setPosition(0, (s.height - kListHeight) / 2 + kListAboveMiddle);
  list->setName("defendList");
  // The minimum offset brings the container's top to the window's top, so the first entry is the
  // one seen first.
  list->setContentOffset(list->minContainerOffset());
  _list = list.get();
  bg->addChild(list, 1);

  // Rows are laid from the top down, as y grows upwards. With height 230 the first row is centred
  // at 212.5 with its line at 195, and the second is centred at 177.5.
  float top = height;
  for (const auto& entry : entries) {
    float mid = top - kRowHeight / 2;
    auto age = vx::createLabel({.text = ageText(json::getNumber(entry, "diffTime")),
                                .fontSize = kFontSize,
                                .pos = {kRowMargin, mid},
                                .anchor = {0, 0.5f}});
    age->setName("age");
    container->addChild(age);
    auto who = vx::createLabel({.text = LANGUAGE_KEY_OTHER_ATTACK_YOU(
                                    json::getString(entry, "attackName")),
                                .fontSize = kFontSize,
                                .pos = {s.width / 2, mid},
                                .color = kAttackerColor});
    who->setName("attacker");
    container->addChild(who);
    // A loss needs a numeric result of 0; an entry whose result is missing or not a number gets
    // the win text.
    bool lost = json::member(entry, "result").is_number() && json::getInt(entry, "result") == 0;
    const auto& colors = vx::resource.color;
    auto outcome = vx::createLabel(
        {.text = std::string(lost ? LANGUAGE_TIP_YOU_LOSE : LANGUAGE_TIP_YOU_WIN),
         .fontSize = kFontSize,
         .pos = {s.width - kRowMargin, mid},
         .color = lost ? colors.red_desc : colors.green_desc,
         .anchor = {1, 0.5f}});
    outcome->setName("outcome");
    container->addChild(outcome);
    auto line = vx::createSprite(kLine, {0.5f, 0.5f});
    line->setPosition(s.width / 2, top - kRowHeight);
    container->addChild(line);
    top -= kRowHeight;
  }
  addLosses(reply);
}

void DefendLogPop::addLosses(const json::Value& reply) {
  // With a background 330 high the list starts at (330 - 230) / 2 + 20 = 70, which puts this line
  // at 35.
  float y = _list->getPositionY() - kLossBelowList;
  auto caption = vx::createLabel({.text = std::string(LANGUAGE_KEY_RESOURCECHANGE),
                                  .fontSize = kFontSize,
                                  .pos = {kRowMargin, y},
                                  .anchor = {0, 0.5f}});
  _bg->addChild(caption, 1);
  // The icons start after the caption's measured width, so a longer text pushes them right and is
  // not covered.
  float x = kRowMargin + caption->getContentSize().width + kRowMargin;
  // key is the field of the reply and name the node name of the label; the gold lost arrives as
  // lostSilver.
  struct Loss {
    const char* icon;
    const char* key;
    const char* name;
  } losses[] = {{"res/common/header_feicui.png", "lostfeicui", "lostJade"},
                {"res/common/header_gold.png", "lostSilver", "lostGold"}};
  for (const auto& loss : losses) {
    auto icon = vx::createSprite(loss.icon, {0.5f, 0.5f});
    icon->setPosition(x, y);
    _bg->addChild(icon, 1);
    auto amount = getCommonWhiteBMFontLabel(json::Value(json::getNumber(reply, loss.key)));
    amount->setAnchorPoint({0, 0.5f});
    amount->setPosition(x + icon->getContentSize().width / 2 + 4, y);
    amount->setName(loss.name);
    _bg->addChild(amount, 1);
    x += kLossGap;
  }
}
