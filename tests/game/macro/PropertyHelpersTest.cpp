// Attribute display lists, the code-to-field map, the countdown text and the three plates.
#include <gtest/gtest.h>

#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/macro/PropertyHelpers.h"
#include "src/resource/Resource.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"

using engine::json::Value;

namespace {

// Without the flag the hours are dropped, not turned into minutes: 3723 is 1 h 2 min 3 s and gives
// "02:03". With the flag they appear only when there are any, so 600 still gives "10:00".
// Fractions are cut, 59.9 to 59, and 360000 shows that hours may take three digits.
TEST(PropertyHelpers, TimeHmsKeepsTheShortFormWithoutTheHourFlag) {
  struct Case {
    double seconds;
    bool hours;
    const char* want;
  } cases[] = {
      {0, false, "00:00"},      {7, false, "00:07"},        {59.9, false, "00:59"},
      {3600, true, "01:00:00"}, {3600, false, "00:00"},     {3723, true, "01:02:03"},
      {3723, false, "02:03"},   {360000, true, "100:00:00"}, {600, true, "10:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::getTimeHMS(c.seconds, c.hours), c.want) << c.seconds << " " << c.hours;
  }
}

// A value is split at '#', so "0#5" becomes {"0", "5"} and stays although its first part is zero.
// The string "0" and the number 0.0 are both left out, and "name" is no attribute. The codes 200,
// 203 and 302 set the order, not the order of writing above.
TEST(PropertyHelpers, EquipmentListsEveryFieldButThePlainZeroInCodeOrder) {
  const Value equip = {{"manaattack", "0#5"}, {"hp", 120}, {"physicalattack", "0"},
                       {"crit", "3#4"},       {"name", "剑"}, {"dodge", 0.0}};
  auto list = vx::getEquipPropertyData(equip);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], (vx::EquipPropertyEntry{"生命加成", {"120"}, 200}));
  EXPECT_EQ(list[1], (vx::EquipPropertyEntry{"内伤加成", {"0", "5"}, 203}));
  EXPECT_EQ(list[2], (vx::EquipPropertyEntry{"暴击加成", {"3", "4"}, 302}));
  // Null and an empty object both give an empty list.
  EXPECT_TRUE(vx::getEquipPropertyData(Value()).empty());
  EXPECT_TRUE(vx::getEquipPropertyData(Value::object()).empty());
}

// "1500" is a string but reads as a positive number, so it is listed. -3, 0 and the unreadable "x"
// are dropped, while the fraction 2.5 counts as positive.
TEST(PropertyHelpers, HeroListsOnlyPositiveNumbers) {
  const Value hero = {{"hp", "1500"}, {"physicalattack", -3}, {"physicaldefence", 0},
                      {"hit", "x"},   {"angerrecover", 2.5}};
  auto list = vx::getHeroPropertyData(hero);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].propertyNum, 200);
  EXPECT_EQ(list[0].propertyValue, Value("1500"));  // as stored
  EXPECT_EQ(list[0].name, "生命加成");
  EXPECT_EQ(list[0]._color, "shenhese");
  EXPECT_EQ(list[1].propertyNum, 316);
  EXPECT_EQ(list[1].name, "怒气回复");
}

TEST(PropertyHelpers, PropertyMapSetsAllTwentyTwoFieldsOnTheRecord) {
  Value record = {{"heroid", 3}, {"property", {{"200", 900}, {"302", "15"}, {"303", "x"}}}};
  // The function works on the record in place and returns a reference to it, so callers see the
  // new fields on their own object.
  Value& same = vx::getPropertyValueByTurn(record);
  EXPECT_EQ(&same, &record);
  // Values are stored as numbers: 900 as it is, "15" as 15, and the unreadable "x" as 0. A field
  // that was there before, such as heroid, is kept.
  EXPECT_EQ(record["hp"], 900);
  EXPECT_EQ(record["crit"], 15);
  EXPECT_EQ(record["crittimes"], 0);
  EXPECT_EQ(record["heroid"], 3);
  // Every code must have its field, also those that "property" does not mention, so later readers
  // need no test for a missing key.
  for (int code : vx::resource.AttributesNum) {
    EXPECT_TRUE(record.contains(std::string(vx::resource.AttributesName.at(code)))) << code;
  }
  Value none;
  // A null record is turned into an empty object and gets no fields.
  EXPECT_EQ(vx::getPropertyValueByTurn(none), Value::object());
}

class PlateTest : public vxtest::EngineTest {};

TEST_F(PlateTest, ChapterIconPlacesAvatarSwordAndStars) {
  // With hero id 0 nothing is built, even though three stars are asked for.
  auto bare = vx::createChapterIcon({._bossHeroid = 0, ._star = 3});
  EXPECT_TRUE(bare->getChildren().empty());

  auto icon = vx::createChapterIcon({._bossHeroid = 5, ._star = 3});
  ASSERT_EQ(icon->getChildren().size(), 2u);
  // The stars are children of the second child, so their positions count from its left edge and
  // `centre` is its middle.
  engine::Node* sword = icon->getChildren()[1].get();
  const float centre = sword->getContentSize().width / 2;
  ASSERT_EQ(sword->getChildren().size(), 3u);
  // Three stars stand 28.5 apart with the middle one on the centre line.
  const float offsets[] = {-28.5f, 0, 28.5f};
  for (int i = 0; i < 3; ++i) {
    auto* star = sword->getChildren()[i].get();
    EXPECT_FLOAT_EQ(star->getPositionX(), centre + offsets[i]);
    EXPECT_FLOAT_EQ(star->getPositionY(), 16);
    EXPECT_FLOAT_EQ(star->getScaleX(), 1.5f);
  }
  // Without a star count the sword is still added, just with no stars on it.
  EXPECT_TRUE(vx::createChapterIcon({._bossHeroid = 5})->getChildren()[1]->getChildren().empty());
}

TEST_F(PlateTest, PowerPlateSitsTitleAndNumberSideBySide) {
  auto plate = vx::createPowerShowSprite(12345);
  auto* title = plate->getChildByName(vx::kPowerTitleName);
  auto* number = dynamic_cast<engine::Label*>(plate->getChildByName(vx::kPowerNumberName));
  ASSERT_TRUE(title && number);
  EXPECT_EQ(number->getString(), "12345");
  EXPECT_EQ(number->getBMFontFile(), vx::kPowerPlateFont);
  const engine::Size bg = plate->getContentSize();
  // Title and number are centred as one block with a gap of 5. On a plate 300 wide, with a title
  // of 100 and a number of 60, the title's middle is at 150 - 30 - 2.5 = 117.5 and the number
  // starts at 117.5 + 50 + 5 = 172.5. That leaves 67.5 free on both sides.
  auto expectPlaced = [&] {
    EXPECT_FLOAT_EQ(title->getPositionX(), bg.width / 2 - number->getContentSize().width / 2 - 2.5f);
    EXPECT_FLOAT_EQ(title->getPositionY(), 0);
    EXPECT_FLOAT_EQ(number->getPositionX(),
                    title->getPositionX() + title->getContentSize().width / 2 + 5);
    EXPECT_FLOAT_EQ(number->getPositionY(), bg.height / 2 - 3);
  };
  expectPlaced();
  vx::refreshPowerShowSprite(plate.get(), 7);
  EXPECT_EQ(number->getString(), "7");
  // A shorter number is narrower, so the refresh has to move both parts; the lambda reads the
  // sizes anew at each call.
  expectPlaced();
  vx::refreshPowerShowSprite(plate.get(), Value());
  EXPECT_EQ(number->getString(), "0");

  // Anything that is not a plate is left as it was.
  auto other = engine::Node::create();
  auto stray = engine::Label::create();
  // The name of the number label alone does not make its parent a plate: there is no title beside
  // it, so the refresh leaves the text alone.
  stray->setName(std::string(vx::kPowerNumberName));
  stray->setString("old");
  other->addChild(stray);
  vx::refreshPowerShowSprite(other.get(), 99);
  EXPECT_EQ(stray->getString(), "old");
  // A null plate is accepted; the call has to return without touching anything.
  vx::refreshPowerShowSprite(nullptr, 99);
}

TEST_F(PlateTest, HeroNamePlateCentresNameAndAdvance) {
  auto plate = vx::createHeroNameShowSprite("铁甲熊", 0, 1);
  auto* name = dynamic_cast<engine::Label*>(plate->getChildByName(vx::kHeroNameLabel));
  auto* advance = dynamic_cast<engine::Label*>(plate->getChildByName(vx::kHeroAdvanceLabel));
  ASSERT_TRUE(name && advance);
  const engine::Size bg = plate->getContentSize();
  EXPECT_EQ(advance->getString(), "");
  EXPECT_FLOAT_EQ(name->getPositionX(), bg.width / 2);  // no advance text: centred
  EXPECT_FLOAT_EQ(name->getPositionY(), bg.height / 2);

  const vx::RankColor rank = vx::resource.getRankColor_number(5, 1);
  // With an empty advance text the name would simply be centred and the checks below would not
  // test the shifted layout.
  ASSERT_FALSE(rank.addNumberStr.empty());
  vx::refreshHeroNameShowSprite(plate.get(), "赤焰狐", 5, 1);
  EXPECT_EQ(name->getString(), "赤焰狐");
  EXPECT_EQ(advance->getString(), rank.addNumberStr);
  EXPECT_EQ(advance->getColor(), rank.color);
  EXPECT_TRUE(advance->isShadowEnabled());
  // The same centring as on the power plate with a gap of 3: half the gap and half the advance
  // text move the name left. `bg` was read before the refresh, so this relies on both backgrounds
  // having the same width.
  EXPECT_FLOAT_EQ(name->getPositionX(), bg.width / 2 - 1.5f - advance->getContentSize().width / 2);
  EXPECT_FLOAT_EQ(advance->getPositionX(),
                  name->getPositionX() + name->getContentSize().width / 2 + 3);
  // The anchor has to stay at the bottom centre after the background is exchanged.
  EXPECT_EQ(plate->getAnchorPoint(), (engine::Vec2{0.5f, 0}));
  auto* sprite = dynamic_cast<engine::Sprite*>(plate.get());
  ASSERT_TRUE(sprite);
  // Compares texture objects, so the sprite must show the very image the cache holds for this rank
  // colour.
  EXPECT_EQ(sprite->getTexture(), engine::TextureCache::getInstance().getTextureForKey(
                                      "res/plugin/hero/heroName_" + rank.colorStr + ".png"));
  // A null plate is ignored here too, and the trailing arguments may be left out.
  vx::refreshHeroNameShowSprite(nullptr, "x");
}

}  // namespace
