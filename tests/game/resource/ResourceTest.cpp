/*
 * Pins down the reward codes, names, texts and path rules that the client reads through the shared
 * `resource` object and AssetPaths. Most checks compare a lookup or a computed text with a fixed
 * value, so a changed code or naming rule shows here first. The calls are independent of each
 * other except for the one-shot flag, which is state held in `resource` and has to be put back by
 * reset().
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Json.h"
#include "src/resource/AssetPaths.h"
#include "src/resource/Resource.h"

namespace {

using vx::resource;

TEST(RewardTypeCodes, FixedCodesHoldAndEveryCodeIsDistinct) {
  const auto& t = RewardType;
  EXPECT_EQ(t.exp, 1);
  EXPECT_EQ(t.gold, 2);
  EXPECT_EQ(t.ingot, 3);
  EXPECT_EQ(t.item, 4);
  EXPECT_EQ(t.feicui, 6);
  EXPECT_EQ(t.honor, 9);
  EXPECT_EQ(t.stone, 10);
  EXPECT_EQ(t.contribution, 11);
  // The set drops duplicates, so two types sharing one code would make it smaller than the array
  // of 21. A new reward type has to be added here by hand to be covered.
  const int all[] = {t.exp,      t.gold,       t.ingot,     t.item,        t.tili,         t.feicui,
                     t.prestige, t.xueyu,      t.honor,     t.stone,       t.contribution, t.reward,
                     t.energy,   t.soul_green, t.soul_blue, t.soul_purple, t.soul_red,     t.azure,
                     t.white,    t.vermilion,  t.black};
  EXPECT_EQ(std::set<int>(std::begin(all), std::end(all)).size(), std::size(all));
  EXPECT_EQ(resource.type.black, t.black);
}

TEST(Resource, NamesOfRewardTypes) {
  EXPECT_EQ(resource.name[RewardType.gold], "金币");
  EXPECT_EQ(resource.name[RewardType.ingot], "钻石");
  EXPECT_EQ(resource.name[99], "");  // a count is then shown alone
}

TEST(Resource, HeaderIconsOnlyForTheTypesThatHaveOne) {
  EXPECT_TRUE(resource.getResourcePath(RewardType.gold));
  EXPECT_TRUE(resource.getResourcePath(RewardType.exp));
  // The result is tested as present or absent, so a caller has to check it before using the path.
  for (int code : {RewardType.item, RewardType.xueyu, RewardType.contribution, RewardType.soul_red,
                   RewardType.azure, 0, 99})
    EXPECT_FALSE(resource.getResourcePath(code)) << code;
}

TEST(Resource, AvatarOfIdZeroIsAvatarOne) {
  EXPECT_EQ(resource.getHeroAvatorImgById(0), resource.getHeroAvatorImgById(1));
  // Ids below 1 fall back to the first avatar instead of composing a path from a zero or negative
  // number.
  EXPECT_EQ(resource.getHeroAvatorImgById(-3), resource.getHeroAvatorImgById(1));
  EXPECT_NE(resource.getHeroAvatorImgById(2), resource.getHeroAvatorImgById(1));
}

// The suffix counts the steps since the tier began and is left out at its first step. Blue begins
// at 3, so 5 gives "+2"; red begins at 15, so 17 gives "+2". A negative advance reads as 0.
TEST(Resource, RankColourTiers) {
  struct Case {
    int advance;
    const char* word;
    const char* suffix;
  } cases[] = {{0, "white", ""}, {-1, "white", ""}, {1, "green", ""}, {2, "green", "+1"},
               {3, "blue", ""},  {5, "blue", "+2"}, {15, "red", ""},  {17, "red", "+2"}};
  for (const auto& c : cases) {
    const auto r = resource.getRankColor_number(c.advance);
    EXPECT_EQ(r.colorStr, c.word) << c.advance;
    EXPECT_EQ(r.addNumberStr, c.suffix) << c.advance;
  }
}

// Ten is written without a leading 一, while 110 keeps it as 一百一十. A run of zeros inside a number
// becomes a single 零, as in 1001 and 10001, and 120000 is read as twelve times 万.
TEST(Resource, ChineseNumerals) {
  const std::pair<long long, const char*> cases[] = {
      {0, "零"},       {1, "一"},           {10, "十"},         {11, "十一"},
      {20, "二十"},    {101, "一百零一"},   {110, "一百一十"},  {1001, "一千零一"},
      {10000, "一万"}, {10001, "一万零一"}, {120000, "十二万"}, {23456, "二万三千四百五十六"}};
  for (const auto& [n, want] : cases) EXPECT_EQ(resource.getChineseWordWithSignalNum(n), want) << n;
}

TEST(Resource, AttributesAndPercentages) {
  ASSERT_EQ(resource.AttributesNum.size(), 22u);
  EXPECT_EQ(resource.AttributesName.at(202), "physicaldefence");
  EXPECT_EQ(resource.AttributesName.at(316), "angerrecover");
  // Properties 302 and 314 are shown as percentages, 200 and 315 as plain numbers. A fraction is
  // kept (2.5) and a whole value gets no decimals.
  EXPECT_EQ(resource.addPercent(302, 5), "5%");
  EXPECT_EQ(resource.addPercent(314, 2.5), "2.5%");
  EXPECT_EQ(resource.addPercent(200, 120), "120");
  EXPECT_EQ(resource.addPercent(315, 3), "3");
}

TEST(Resource, BasePropertyToastListsOnlyTheDifferences) {
  const auto oldHero = engine::json::Value::parse(R"({"hp": 100, "crit": 5, "hit": 3})");
  const auto newHero = engine::json::Value::parse(R"({"hp": "150", "crit": 4, "hit": 3})");
  const auto diffs = resource.getBasePropertyToastTable(oldHero, newHero);
  // hp may be text on one side: "150" less 100 gives 50. crit falls from 5 to 4 and gives -1, and
  // hit stays at 3, so it yields no entry.
  ASSERT_EQ(diffs.size(), 2u);
  EXPECT_EQ(diffs[0].propertyKey, 200);
  EXPECT_EQ(diffs[0].num, 50);
  EXPECT_EQ(diffs[0].label, resource.getAttributes(200));
  EXPECT_EQ(diffs[1].propertyKey, 302);
  EXPECT_EQ(diffs[1].num, -1);
}

TEST(Resource, SlotsLieSymmetricallyOnTheBar) {
  vx::PosInArr p{.now = 1, .num = 5, .nodeWidth = 100, .bgWidth = 600, .lenth = -10};
  const float first = resource.getPosInArr(p);
  p.now = 3;
  // Slot 3 of 5 is the middle one and lies at half the bar, 600 / 2 = 300. The first and last slot
  // then lie equally far from the two ends.
  EXPECT_FLOAT_EQ(resource.getPosInArr(p), 300);
  p.now = 5;
  EXPECT_FLOAT_EQ(resource.getPosInArr(p), 600 - first);
}

TEST(Resource, OneShotFlagStartsLowered) {
  // Nothing has paid the stage bonus in a new process.
  resource.PVE11GiveIngot = 1;
  resource.reset();
  EXPECT_EQ(resource.PVE11GiveIngot, 0);
}

// Spine and effect ids are padded to three digits (8 becomes 008, 123 stays), whereas the death
// sound takes the bare number.
TEST(AssetPaths, NamingRules) {
  EXPECT_EQ(vx::AssetPaths::spine(8).json, "res/spine/008.json");
  EXPECT_EQ(vx::AssetPaths::spine(8).atlas, "res/spine/008.atlas");
  EXPECT_EQ(vx::AssetPaths::spine(123).json, "res/spine/123.json");
  EXPECT_EQ(vx::AssetPaths::heroEffectFolder(3), "res/effect/003/");
  EXPECT_EQ(vx::AssetPaths::effect("select_hero", "tz").atlas, "res/effect/select_hero/tz.atlas");
  EXPECT_EQ(vx::AssetPaths::shader("gray").fsh, "res/shader/gray.fsh");
  EXPECT_EQ(vx::AssetPaths::bmFont("baisezi"), "res/fonts/baisezi.fnt");
  EXPECT_EQ(vx::AssetPaths::heroDeathSound(12), "res/sound/hero/sound_effect_12_death.mp3");
  EXPECT_EQ(vx::AssetPaths::commonButton("blue", true), "res/common/btn/btn_blue_down.png");
}

}  // namespace

namespace {

TEST(Resource, CurrencyPropertiesMapToTheirRewardTypes) {
  EXPECT_EQ(vx::resource.propertyToType.at(402), RewardType.gold);
  EXPECT_EQ(vx::resource.propertyToType.at(403), RewardType.ingot);
  EXPECT_EQ(vx::resource.propertyToType.at(418), RewardType.feicui);
  // count() is used because at() would throw for a property that has no reward type.
  EXPECT_FALSE(vx::resource.propertyToType.count(400));  // the level is no reward
  EXPECT_FALSE(vx::resource.propertyToType.count(200));
}

}  // namespace
