// The time-ago text, the one-key strengthening plan, UTF-8 prefixes, the two typewriters on the
// virtual clock, the energy-for-diamonds dialog and the small widgets.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/macro/TextHelpers.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"

using engine::json::Value;

namespace {

TEST(TextHelpers, TimeAgoText) {
  // No time gives no text, which differs from 0 seconds, where the text is one minute.
  EXPECT_EQ(vx::getTimeStrBySecond(std::nullopt), std::nullopt);
  // The cases sit on both sides of each change of unit. Whole units are cut, not rounded: 119 s is
  // still 1 minute and 86399 s is 23 hours. Anything under a minute is raised to 1, and from
  // 604800 s, which is 7 * 86400, one fixed text is used.
  struct Case {
    double seconds;
    const char* want;
  } cases[] = {
      {0, "1分钟前"},      {59, "1分钟前"},       {60, "1分钟前"},
      {119, "1分钟前"},    {3599, "59分钟前"},    {3600, "1小时前"},
      {86399, "23小时前"}, {86400, "1天前"},      {604799, "6天前"},
      {604800, "超过7天"}, {9999999, "超过7天"},
  };
  for (const auto& c : cases) EXPECT_EQ(vx::getTimeStrBySecond(c.seconds), c.want) << c.seconds;
}

TEST(TextHelpers, Utf8PrefixesEndOnCharacterBoundaries) {
  using List = std::vector<std::string>;
  // Each entry is the whole text up to and including one more character, so a typewriter can show
  // the entries one after another without cutting a character in the middle.
  EXPECT_EQ(vx::getTextSplitList("a中b"), (List{"a", "a中", "a中b"}));  // 1, 4 and 5 bytes
  EXPECT_EQ(vx::getTextSplitList(""), List{});
  // A four-byte character stays in one piece; the "!" then makes the second entry.
  EXPECT_EQ(vx::getTextSplitList("\xF0\x9F\x98\x80!"), (List{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80!"}));
  EXPECT_EQ(vx::getTextSplitList("\xC3\xA9"), List{"\xC3\xA9"});
  // The last character cut short: the list ends with the whole text.
  EXPECT_EQ(vx::getTextSplitList("a\xE4\xB8"), (List{"a", "a\xE4\xB8"}));
  // A lead byte without its continuation bytes never swallows the next character.
  EXPECT_EQ(vx::getTextSplitList("\xE4" "ab"), (List{"\xE4", "\xE4" "a", "\xE4" "ab"}));
  // A stray continuation byte counts as a character of its own.
  EXPECT_EQ(vx::getTextSplitList("\x80z"), (List{"\x80", "\x80z"}));
}

// The strengthening plan over a small ItemEquipUp: levels 1 and 2 cost 115 and 145 gold
// (quality 1) without materials, level 3 also takes 2 of item 2240, level 4 has no row.
class StrengthPlanTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A row is found by the level a piece is raised to, so a piece at level 0 pays from row 1. The
    // quality chooses the column: quality 2 reads consume2 and pays 200 + 250 = 450 to get from 0
    // to 2.
    gameData().setTable(
        "ItemEquipUp",
        Value::array({Value{{"itemlevel", 1}, {"consume1", 115}, {"consume2", 200}, {"need", 0},
                            {"num", 0}},
                      Value{{"itemlevel", 2}, {"consume1", 145}, {"consume2", 250}, {"need", 0},
                            {"num", 0}},
                      Value{{"itemlevel", 3}, {"consume1", 10}, {"consume2", 10}, {"need", 2240},
                            {"num", 2}}}));
    gameUser().setLevel(10);
    // Enough for two first raises at 115 each, but the 70 left do not reach the 145 of a second
    // level.
    gameUser().setGold(300);
  }
  static Value piece(int quality, int level) {
    return {{"quality", quality}, {"strengLevel", level}};
  }
  // Reads `raised` without a test, so it may be called only on a plan that carries the raised
  // pieces.
  static std::vector<double> levels(const vx::EquipStrengthPlan& plan) {
    std::vector<double> out;
    for (const auto& p : *plan.raised) out.push_back(engine::json::getNumber(p, "strengLevel"));
    return out;
  }
  // The expected gold entry: 2 in the first place, no item id, then the total spent. Material
  // entries below have 4, the item id, the number used and the number left. For gold the last
  // place stays 0 even when some is left.
  static vx::StrengthCost gold(double total) { return {2, 0, total, 0}; }
};

// One pass raises each piece once: 115 + 115 = 230. Spending on the first piece alone would cost
// 115 + 145 = 260 and give levels 2 and 0, so the result tells the two orders apart.
TEST_F(StrengthPlanTest, RoundRobinSpreadsTheGoldOverThePieces) {
  Value pieces = Value::array({piece(1, 0), piece(1, 0)});
  auto plan = vx::getEquipStrengthCostItems({.equipmentsTable = pieces});
  EXPECT_EQ(levels(plan), (std::vector<double>{1, 1}));  // not the first one twice
  EXPECT_EQ(plan.costs.at("gold"), gold(230));
  EXPECT_EQ(plan.costs.size(), 1u);
  EXPECT_EQ(pieces[0]["strengLevel"], 0);  // the caller's list is left as it was

  // With backStrengthLevel off the costs are worked out just the same, but the raised pieces are
  // not handed back.
  auto costsOnly = vx::getEquipStrengthCostItems(
      {.equipmentsTable = pieces, .backStrengthLevel = false});
  EXPECT_FALSE(costsOnly.raised.has_value());
  EXPECT_EQ(costsOnly.costs.at("gold"), gold(230));
}

// Gold is plentiful, so the level is the limit. The first piece is already at 1 and stays there;
// the second goes from 0 to 1 for 115.
TEST_F(StrengthPlanTest, NeverAboveThePlayerLevel) {
  gameUser().setLevel(1);
  gameUser().setGold(100000);
  auto plan = vx::getEquipStrengthCostItems(
      {.equipmentsTable = Value::array({piece(1, 1), piece(1, 0)})});
  EXPECT_EQ(levels(plan), (std::vector<double>{1, 1}));
  EXPECT_EQ(plan.costs.at("gold"), gold(115));
}

TEST_F(StrengthPlanTest, NoGoldOnlyTheGoldEntry) {
  gameUser().setGold(0);
  auto plan = vx::getEquipStrengthCostItems({.equipmentsTable = Value::array({piece(1, 0)})});
  EXPECT_EQ(levels(plan), std::vector<double>{0});
  ASSERT_EQ(plan.costs.size(), 1u);
  // The gold entry is present with a total of 0 even when nothing was raised, so a caller can read
  // it without a lookup test.
  EXPECT_EQ(plan.costs.at("gold"), gold(0));
}

TEST_F(StrengthPlanTest, PiecesWithoutARowOrACostColumnArePassedOver) {
  gameUser().setGold(1000);
  // Level 3 would need row 4, which does not exist, and quality 7 has no consume7 column. Neither
  // ends the plan: the last piece pays 200 and then 250. It stops at level 2 because level 3 needs
  // two of item 2240 and the stock is 0.
  auto plan = vx::getEquipStrengthCostItems(
      {.equipmentsTable = Value::array({piece(1, 3), piece(7, 0), piece(2, 0)}),
       .itemsData = Value{{"2240", {{"count", 0}}}}});
  // The level-4 piece has no row and the quality-7 piece no cost; the last one still rises.
  EXPECT_EQ(levels(plan), (std::vector<double>{3, 0, 2}));
  EXPECT_EQ(plan.costs.at("gold"), gold(450));
}

// Both pieces want level 3, which takes two of item 2240 each. The first raise leaves 3 - 2 = 1,
// too few for the second, although the full stock of 3 would have passed a test made for each
// piece alone.
TEST_F(StrengthPlanTest, ASharedMaterialIsTestedAgainstWhatTheFirstRaiseLeft) {
  gameUser().setGold(1000);
  auto plan = vx::getEquipStrengthCostItems(
      {.equipmentsTable = Value::array({piece(1, 2), piece(2, 2)}),
       .itemsData = Value{{"2240", {{"itemid", 2240}, {"count", 3}}}}});
  EXPECT_EQ(levels(plan), (std::vector<double>{3, 2}));  // 3 in stock: one raise of two
  EXPECT_EQ(plan.costs.at("2240"), (vx::StrengthCost{4, 2240, 2, 1}));
  EXPECT_EQ(plan.costs.at("gold"), gold(10));

  // With four in stock both raises fit and nothing is left. This stock record has no itemid field,
  // yet the cost entry still names item 2240.
  auto both = vx::getEquipStrengthCostItems(
      {.equipmentsTable = Value::array({piece(1, 2), piece(2, 2)}),
       .itemsData = Value{{"2240", {{"count", 4}}}}});
  EXPECT_EQ(levels(both), (std::vector<double>{3, 3}));
  EXPECT_EQ(both.costs.at("2240"), (vx::StrengthCost{4, 2240, 4, 0}));
}

TEST_F(StrengthPlanTest, OwnedStacksOfOneItemAreSummed) {
  // The item rows below are stored for user 77, so the user needs this id for its stock to be
  // found. Level and gold are set afterwards so that loading the record cannot replace them.
  gameUser().initWithData(Value{{"id", 77}});
  gameUser().setLevel(10);
  gameUser().setGold(1000);
  // Two stacks of one each: neither covers the need of two alone, but their sum does exactly and
  // leaves 0. No itemsData is passed, so the stock is taken from the player's own items.
  ASSERT_TRUE(DBTableItem::insertData(77, {{"dbId", 5}, {"itemId", 2240}, {"count", 1}}));
  ASSERT_TRUE(DBTableItem::insertData(77, {{"dbId", 6}, {"itemId", 2240}, {"count", 1}}));
  auto plan = vx::getEquipStrengthCostItems({.equipmentsTable = Value::array({piece(1, 2)})});
  EXPECT_EQ(levels(plan), std::vector<double>{3});
  EXPECT_EQ(plan.costs.at("2240"), (vx::StrengthCost{4, 2240, 2, 0}));
}

TEST_F(StrengthPlanTest, NoPiecesNoPlan) {
  // A null list, an empty one and one holding just a null piece all count as no pieces. The plan
  // then lacks even the gold entry, unlike the case with pieces but no gold.
  for (const Value& list : {Value(), Value::array(), Value::array({Value()})}) {
    auto plan = vx::getEquipStrengthCostItems({.equipmentsTable = list});
    EXPECT_TRUE(plan.costs.empty());
    EXPECT_FALSE(plan.raised.has_value());
  }
}

class TypewriterTest : public vxtest::EngineTest {};

TEST_F(TypewriterTest, PlainLabelShowsOneMoreCharacterEachStep) {
  auto label = VXLabel::create("a中b", 20);
  scene().addChild(label);
  vx::playLabelAction(label.get(), 0.5);
  // The first character appears at once, so three characters need two steps of 0.5 s.
  EXPECT_EQ(label->getString(), "a");
  stepSeconds(0.5);
  EXPECT_EQ(label->getString(), "a中");
  stepSeconds(0.5);
  EXPECT_EQ(label->getString(), "a中b");
  EXPECT_FALSE(label->getActionByTag(vx::kLabelActionTag));  // stopped itself
  // More time passes to make sure that no late step changes the finished text.
  stepSeconds(2);
  EXPECT_EQ(label->getString(), "a中b");
}

TEST_F(TypewriterTest, PlainLabelLeftAloneWithoutTimeOrText) {
  auto one = VXLabel::create("中", 20);
  scene().addChild(one);
  // A single character leaves nothing to reveal, so no action is started and the text stays whole.
  vx::playLabelAction(one.get(), 0.1);
  EXPECT_FALSE(one->getActionByTag(vx::kLabelActionTag));
  EXPECT_EQ(one->getString(), "中");
  auto two = VXLabel::create("ab", 20);
  scene().addChild(two);
  // Zero, a negative time and no time at all count alike: the full text stays visible instead of
  // being cut to its first character.
  for (auto time : {std::optional<double>(0), std::optional<double>(-1), std::optional<double>()}) {
    vx::playLabelAction(two.get(), time);
    EXPECT_FALSE(two->getActionByTag(vx::kLabelActionTag));
    EXPECT_EQ(two->getString(), "ab");
  }
  // A null label is accepted and nothing happens.
  vx::playLabelAction(nullptr, 0.1);
}

// The markup holds four things to reveal: two coloured characters, an image and a last character.
// At 0.2 s each that takes 0.8 s, and tags take no step of their own.
TEST_F(TypewriterTest, RichLabelRevealsCharactersAndImagesStepByStep) {
  auto rich = VXRichLabelTTF::createWithParams({});
  scene().addChild(rich);
  const std::string text = "[color=ffff0000]甲乙[/color][image=res/common/reddot.png][/image]丙";
  vx::playLabelActionByRich(rich.get(), text, 0.2);
  EXPECT_EQ(rich->_showInfo, text);
  EXPECT_TRUE(rich->_isPlaying);
  EXPECT_EQ(rich->getPlainString(), "");  // the first step waits too
  const char* shown[] = {"甲", "甲乙", "甲乙", "甲乙丙"};  // the image takes the third step
  for (const char* want : shown) {
    // Tested before each step, so the flag has to stay set until the fourth one has run and must
    // be cleared right after it.
    EXPECT_TRUE(rich->_isPlaying);
    stepSeconds(0.2);
    EXPECT_EQ(rich->getPlainString(), want);
  }
  EXPECT_FALSE(rich->_isPlaying);
  int images = 0;
  // The plain text does not show images, so the third step is confirmed by counting the image
  // runs.
  for (const auto& run : rich->getDatas()) images += run.isImage();
  EXPECT_EQ(images, 1);
  EXPECT_EQ(rich->getDatas().front().color, (engine::Color3B{255, 0, 0}));
  stepSeconds(1);
  EXPECT_EQ(rich->getPlainString(), "甲乙丙");

  auto other = VXRichLabelTTF::createWithParams({});
  // An empty text starts nothing and is not stored in _showInfo either.
  vx::playLabelActionByRich(other.get(), "", 0.2);
  EXPECT_FALSE(other->_isPlaying);
  EXPECT_TRUE(other->_showInfo.empty());
}

class ZhenqiDialogTest : public vxtest::EngineTest {};

TEST_F(ZhenqiDialogTest, EnoughDiamondsConfirmsTooFewOpenTheLackPop) {
  auto parent = addNode("parent");
  int confirmed = 0;
  gameUser().setIngot(100);
  // 15 missing at one diamond per two is 7.5, rounded up to 8. The player has 100, so the confirm
  // button runs the callback and no lack pop opens.
  vx::setReplaceZhenqiDialog(15, parent.get(), [&] { ++confirmed; });
  auto* dialog = dynamic_cast<VXConfirmDialog*>(parent->getChildByName(vx::kZhenqiDialogName));
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(vxtest::findByText(dialog, "缺少15源能，是否使用钻石代替？"));
  EXPECT_TRUE(vxtest::findByText(dialog, "8"));  // one diamond per two, rounded up
  tap(*dialog->getRightButton());
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(parent->getChildByName(SourceLackPop::kName));

  // One diamond short of the price of 8, the closest case that has to be refused.
  gameUser().setIngot(7);
  vx::setReplaceZhenqiDialog(15, parent.get(), [&] { ++confirmed; });
  dialog = nullptr;
  // The first dialog can still be a hidden child under the same name, and a lookup by name might
  // return that one. The loop therefore takes the visible dialog.
  for (const auto& child : parent->getChildren()) {
    if (child->getName() == vx::kZhenqiDialogName && child->isVisible())
      dialog = dynamic_cast<VXConfirmDialog*>(child.get());
  }
  ASSERT_TRUE(dialog);
  tap(*dialog->getRightButton());
  // Still 1: the callback is not run when the diamonds do not suffice, and the lack pop opens on
  // the same parent instead.
  EXPECT_EQ(confirmed, 1);
  auto* lack = dynamic_cast<SourceLackPop*>(parent->getChildByName(SourceLackPop::kName));
  ASSERT_TRUE(lack);
  EXPECT_EQ(lack->getLackId(), 1);
  int dialogs = 0;
  for (const auto& child : parent->getChildren()) dialogs += child->getName() == vx::kZhenqiDialogName;
  EXPECT_EQ(dialogs, 1);  // the second dialog is gone

  // Without a parent the call has to return quietly.
  vx::setReplaceZhenqiDialog(15, nullptr, [&] { ++confirmed; });
}

class SmallWidgetsTest : public vxtest::EngineTest {};

TEST_F(SmallWidgetsTest, MaxButtonFunctionLayerAndBubbles) {
  auto max = vx::createMaxBtn();
  EXPECT_EQ(max->getContentSize(), vx::kMaxBtnSize);
  auto* caption = dynamic_cast<engine::Label*>(max->getLabel());
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->getString(), "MAX");
  EXPECT_EQ(caption->getFontSize(), 20);
  EXPECT_EQ(vx::createMaxBtn({100, 50})->getContentSize(), (engine::Size{100, 50}));

  auto area = vx::createFunctionLayer();
  EXPECT_EQ(area->getContentSize(), vx::kFunctionLayerSize);
  // The layer has a size but is fully transparent, so it marks an area without covering what is
  // drawn below.
  EXPECT_EQ(area->getOpacity(), 0);
  EXPECT_EQ(vx::createFunctionLayer({856, 415})->getContentSize(), (engine::Size{856, 415}));

  auto [small, shortLabel] = vx::createDialogPopGuide("好");
  // A short text keeps the smallest bubble. The size is the unscaled one; the 1.4 is applied on
  // top of it.
  EXPECT_EQ(small->getContentSize(), (engine::Size{145, 70}));
  EXPECT_FLOAT_EQ(small->getScaleX(), 1.4f);
  // The same rule as for the tall bubble below: (70 - 4) / 2 + 10 = 43.
  EXPECT_FLOAT_EQ(shortLabel->getPositionY(), 43);
  auto [tall, longLabel] = vx::createDialogPopGuide(
      "这是一段很长很长的引导文字，需要换好几行才能全部显示出来，气泡也要跟着变高才行。");
  EXPECT_FLOAT_EQ(longLabel->getPositionX(), 72.5f);
  // The bubble is the text height plus 14, so 56 is the height at which the text just fills the
  // smallest bubble of 70. Above it the bubble has to grow.
  EXPECT_GT(longLabel->getContentSize().height, 56);
  EXPECT_FLOAT_EQ(tall->getContentSize().height, longLabel->getContentSize().height + 14);
  EXPECT_FLOAT_EQ(longLabel->getPositionY(), (tall->getContentSize().height - 4) / 2 + 10);
}

}  // namespace
