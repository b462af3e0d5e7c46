/*
 * Gathers age texts, speech bubbles, typewriter effects, an equipment upgrade planner and a dialog
 * offering ingots for a missing amount. Both typewriter effects cut text into growing prefixes
 * with getTextSplitList and show one per timer tick under a shared action tag, by which a running
 * effect is stopped before a new one starts. The planner writes only to copies and local totals,
 * so its result is a forecast and the caller's pieces stay as they were.
 */
#include "src/macro/TextHelpers.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/images/Images.h"
#include "src/language/LanguageFormat.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"
#include "src/resource/Resource.h"

namespace json = engine::json;

namespace vx {

namespace {

constexpr std::string_view kBubbleImage = "res/daily_task/escort_task/dialog_bg.png";
constexpr engine::Size kGuideBubbleSize{145, 70};
constexpr float kGuideBubbleScale = 1.4f;
constexpr float kGuideLabelWidth = 135;
constexpr double kWeek = 3600.0 * 24 * 7;
constexpr double kRichStepDefault = 0.1;
constexpr float kZhenqiFontSize = 18;

// Bytes of the character whose lead byte is `lead`, by the UTF-8 lead-byte ranges; any other
// byte is a character of its own.
std::size_t leadLength(unsigned char lead) {
  if (lead >= 1 && lead <= 127) return 1;
  if (lead >= 192 && lead <= 223) return 2;
  if (lead >= 224 && lead <= 239) return 3;
  if (lead >= 240 && lead <= 247) return 4;
  return 1;
}

// Owned item counts by item id text, the stacks of one item summed.
json::Value ownedItemCounts() {
  json::Value counts = json::Value::object();
  for (const auto& held : DBTableItem::holdings()) {
    counts[std::to_string(held.itemid)] = {{"itemid", held.itemid}, {"count", held.units}};
  }
  return counts;
}

// The gold cost column of a quality; nothing for a quality without one.
std::optional<double> strengthCost(const json::Value& row, const json::Value& quality) {
  const auto q = json::toNumber(quality);
  // Only whole qualities from 1 to 6 name a column: 3 reads "consume3", while 2.5 or 7 gives
  // nothing.
  if (!q || *q < 1 || *q > 6 || *q != std::floor(*q)) return std::nullopt;
  return json::toNumber(json::member(row, "consume" + json::numberText(*q)));
}

}  // namespace

std::optional<std::string> getTimeStrBySecond(std::optional<double> seconds) {
  if (!seconds) return std::nullopt;
  const double s = *seconds;
  // Anything under a minute, negative spans included, is shown as 1; the longer units round down,
  // so 200,000 s passes 2 to the day text.
  if (s < 60) return LANGUAGE_CHAT_TIME8(1);
  if (s < 3600) return LANGUAGE_CHAT_TIME8(std::floor(s / 60));
  if (s < 86400) return LANGUAGE_CHAT_TIME9(std::floor(s / 3600));
  if (s < kWeek) return LANGUAGE_CHAT_TIME10(std::floor(s / 86400));
  return LANGUAGE_CHAT_TIME13(7);
}

std::shared_ptr<VXSprite> createFunctionLayer(engine::Size size) {
  auto layer = VXSprite::createWithTexture("", {{0, 0}, {size.width, size.height}});
  layer->setOpacity(0);
  return layer;
}

// Raises pieces greedily: each pass lifts a piece by at most one level, in list order, and passes
// repeat until one raises nothing. With 250 gold, a cost of 100 per level and two pieces at level
// 1, the first pass lifts both to 2 and leaves 50; the second can pay for none, and the total is
// 200.
EquipStrengthPlan getEquipStrengthCostItems(const EquipStrengthRequest& request) {
  EquipStrengthPlan plan;
  const json::Value& list = request.equipmentsTable;
  // No usable list gives a plan without even the gold entry; the return at the end has one, if
  // only with 0.
  if (!list.is_array() || list.empty() || json::isEmpty(list[0])) return plan;

  const json::Value table =
      request.upTable ? *request.upTable : gameData().getDataFromCSV("ItemEquipUp");
  const json::Value items = request.itemsData.is_object() && !request.itemsData.empty()
                                ? request.itemsData
                                : ownedItemCounts();
  double gold = request.gold ? *request.gold : gameUser().getGold();
  const double levelCap = request.levelCap ? *request.levelCap : gameUser().getLevel();
  double total = 0;
  json::Value pieces = list;

  for (bool raisedAny = true; raisedAny;) {
    raisedAny = false;
    for (auto& piece : pieces) {
      if (gold == 0) break;
      const double target = json::getNumber(piece, "strengLevel", 0) + 1;
      if (target > levelCap) continue;
      // Rows are counted from 1 by the level to reach: a piece at level 4 reads row 5, which is
      // table[4].
      const auto position = static_cast<std::size_t>(target);
      if (!table.is_array() || position < 1 || position > table.size()) continue;
      const json::Value& row = table[position - 1];
      const auto cost = strengthCost(row, json::member(piece, "quality"));
      if (!cost || *cost > gold) continue;

      const double need = json::getNumber(row, "need", 0);
      const double num = json::getNumber(row, "num", 0);
      if (need >= 1 && num >= 1) {
        const std::string key = json::numberText(need);
        auto found = plan.costs.find(key);
        // Once an item has an entry, its remainder is the stock, so pieces needing the same item
        // do not spend it twice. From 10 owned, needs of 3 and 4 leave 7 and then 3, with 7 needed
        // in all; a further need of 4 is refused.
        const double stock = found != plan.costs.end()
                                 ? found->second.lastNum
                                 : json::getNumber(json::member(items, key), "count", 0);
        const double allNeed = found != plan.costs.end() ? found->second.allNeedNum + num : num;
        // Refused before the entry, gold or level changes, so a skipped piece leaves the plan as
        // it was.
        if (stock < num) continue;
        plan.costs[key] = {4, static_cast<long long>(need), allNeed, stock - num};
      }
      gold -= *cost;
      total += *cost;
      piece["strengLevel"] = target;
      raisedAny = true;
    }
  }
  plan.costs[std::string(kStrengthGoldKey)] = {2, 0, total, 0};
  if (request.backStrengthLevel) plan.raised = std::move(pieces);
  return plan;
}

std::shared_ptr<engine::Node> createDialogPop(std::string_view text) {
  auto bubble = createSprite(kBubbleImage);
  bubble->setAnchorPoint({0.5f, 0.5f});
  const engine::Size size = bubble->getContentSize();
  auto label = VXLabel::create(text, 18);
  label->setColor({0, 0, 0});
  label->setDimensions(size.width - 20, 0);
  label->setAnchorPoint({0, 1});
  label->setPosition(10, size.height - 7);
  bubble->addChild(label);
  runActionPop(*bubble);
  return bubble;
}

std::pair<std::shared_ptr<engine::Node>, std::shared_ptr<engine::Label>> createDialogPopGuide(
    std::string_view text, float fontSize) {
  auto label = VXLabel::create(text, fontSize);
  label->setColor({0, 0, 0});
  // Measured before the wrap width is set, since afterwards the width no longer tells how long the
  // text is on one line.
  const float oneLine = label->getContentSize().width;
  label->setDimensions(kGuideLabelWidth, 0);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  label->setAnchorPoint({0.5f, 0.5f});
  engine::Size size = kGuideBubbleSize;
  const float height = label->getContentSize().height;
  // Up to 56 of text fits the standard 70; beyond that the bubble follows with 14 to spare, so 80
  // of text gives 94.
  if (height > kGuideBubbleSize.height - 4 - 10) size.height = height + 14;
  auto bubble = getScaleNode(kBubbleImage, size);
  bubble->setAnchorPoint({0.5f, 0.5f});
  bubble->setScale(kGuideBubbleScale);
  // The label box stays 135 wide and left-aligned, so short text is centred by shifting the box:
  // for 100 of text the box centre is 90 and its left edge 22.5, and the text runs from 22.5 to
  // 122.5, around the bubble's middle of 72.5.
  const float x = oneLine >= kGuideLabelWidth ? 72.5f : (280 - oneLine) / 2;
  label->setPosition(x, (size.height - 4) / 2 + 10);
  bubble->addChild(label);
  return {bubble, label};
}

// Gives growing prefixes, not single characters: "A中" yields "A" and "A中". A stray continuation
// byte counts as one character, and a character cut off at the end stops with the text.
std::vector<std::string> getTextSplitList(std::string_view text) {
  std::vector<std::string> out;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = leadLength(static_cast<unsigned char>(text[end]));
    std::size_t next = end + 1;
    // Continuation bytes only: a character never swallows the start of the next one.
    while (next < text.size() && next < end + length &&
           (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
      ++next;
    }
    end = next;
    out.emplace_back(text.substr(0, end));
  }
  return out;
}

void playLabelAction(engine::Label* label, std::optional<double> perTime) {
  if (!label || !perTime || !(*perTime > 0)) return;
  auto prefixes = getTextSplitList(label->getString());
  if (prefixes.size() < 2) return;
  label->stopActionByTag(kLabelActionTag);
  label->setString(prefixes.front());
  // Shared so that copies of the callback count together. The first prefix is already on screen,
  // so each tick steps forward before showing; with three prefixes, two ticks finish.
  auto shown = std::make_shared<std::size_t>(0);
  framework::schedule(
      label,
      [label, shown, prefixes = std::move(prefixes)](engine::Node*) {
        label->setString(prefixes[++*shown]);
        if (*shown + 1 >= prefixes.size()) label->stopActionByTag(kLabelActionTag);
      },
      *perTime, kLabelActionTag);
}

void playLabelActionByRich(VXRichLabelTTF* richLabel, std::string_view text,
                           std::optional<double> perTime) {
  if (!richLabel) return;
  auto segments = VXRichLabelTTF::parse(text, richLabel->getFontSize());
  if (segments.empty()) return;
  // Every step as (segment, the text shown of it): characters of a text run one by one, an
  // image or an empty run in one step.
  struct Step {
    std::size_t segment;
    std::string word;
  };
  // For "Hi", an image and "yo" this makes five steps: "H", "Hi", the image, "y", "yo".
  std::vector<Step> steps;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i].isImage() || segments[i].word.empty()) {
      steps.push_back({i, segments[i].word});
      continue;
    }
    for (auto& prefix : getTextSplitList(segments[i].word)) steps.push_back({i, std::move(prefix)});
  }
  richLabel->_showInfo = std::string(text);
  richLabel->_isPlaying = true;
  richLabel->stopActionByTag(kLabelActionTag);
  auto next = std::make_shared<std::size_t>(0);
  framework::schedule(
      richLabel,
      [richLabel, next, steps = std::move(steps), segments = std::move(segments)](engine::Node*) {
        const Step& step = steps[(*next)++];
        // Earlier segments are shown whole and the current one as a copy with its text cut, so its
        // style stays while it grows.
        std::vector<RichRun> shown(segments.begin(),
                                   segments.begin() + static_cast<long>(step.segment));
        RichRun partial = segments[step.segment];
        partial.word = step.word;
        shown.push_back(std::move(partial));
        richLabel->setStringByDatas(shown);
        if (*next >= steps.size()) {
          richLabel->_isPlaying = false;
          richLabel->stopActionByTag(kLabelActionTag);
        }
      },
      perTime.value_or(kRichStepDefault), kLabelActionTag);
}

void setReplaceZhenqiDialog(double missing, engine::Node* parent, std::function<void()> onConfirm) {
  if (!parent) return;
  const long long price = resource.getIngotNumToReplaceZhenqi(static_cast<long long>(missing));
  auto dialog = VXConfirmDialog::createWithParams({});
  dialog->setName(std::string(kZhenqiDialogName));
  parent->addChild(dialog);
  engine::Node* panel = dialog->getContainer();
  if (!panel) {
    dialog->removeFromParent();
    return;
  }
  const engine::Size size = panel->getContentSize();
  std::string message = "缺少%s源能，是否使用钻石代替？";
  message.replace(message.find("%s"), 2, shortNumberText(missing));
  auto text = VXLabel::create(message, kZhenqiFontSize);
  text->setName("zhenqiText");
  text->setColor(resource.color.gray_desc);
  text->setPosition(size.width / 2, size.height / 2 + 40);
  panel->addChild(text);

  auto priceLabel = VXLabel::create(static_cast<double>(price), kZhenqiFontSize);
  priceLabel->setName("zhenqiPrice");
  priceLabel->setColor(resource.color.gray_desc);
  priceLabel->setAnchorPoint({0, 0.5f});
  auto icon = createSprite(IMAGE_KEY_HEADER_INGOT);
  icon->setAnchorPoint({0.5f, 0.5f});
  const float y = size.height * 3 / 5 - 20;
  // Centres icon and price as a pair: with a panel of 400, a price of 40 and an icon of 30, the
  // icon's centre is at 180 and the price starts at 195, so both span 165 to 235.
  icon->setPosition(size.width / 2 - priceLabel->getContentSize().width / 2, y);
  priceLabel->setPosition(icon->getPositionX() + icon->getContentSize().width / 2, y);
  panel->addChild(icon);
  panel->addChild(priceLabel);

  std::weak_ptr<engine::Node> weakParent = parent->weak_from_this();
  // A plain pointer, because a shared one stored in the dialog's own callback would keep the
  // dialog alive.
  VXConfirmDialog* self = dialog.get();
  dialog->setCallbackRight([self, weakParent, price, onConfirm = std::move(onConfirm)] {
    // Checked at the tap, not when the dialog opens, so ingots gained meanwhile count; the
    // spending is left to onConfirm.
    if (gameUser().getIngot() >= static_cast<double>(price)) {
      if (onConfirm) onConfirm();
      return;
    }
    auto owner = weakParent.lock();
    if (!owner) return;
    owner->addChild(SourceLackPop::create({.id = 1}));
    self->removeFromParent();
  });
}

std::shared_ptr<VXPushButton> createMaxBtn(engine::Size size) {
  return createCommonButton(
      {.text = "MAX", .fontSize = 20, .btnColor = "gray", .btnSize = size});
}

}  // namespace vx
