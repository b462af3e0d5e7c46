// The battle's names are matched by value by skeletons, listeners and the result record, and its
// lookups decide which script, world buff or background a battle gets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/EventName.h"
#include "src/battle/Animal.h"
#include "src/battle/AssetName.h"
#include "src/battle/BattleConst.h"

namespace {

TEST(BattleNames, BuildersAppendTheDecimalIdWithoutPadding) {
  struct Case {
    std::string built;
    std::string expected;
  };
  // Ids of one and of three digits are both covered, so padding to a fixed width would show up as
  // a mismatch.
  const Case cases[] = {
      {EVENT_NAME_REFRESH_HERO_PERCENTAGE(12), "event_name_refresh_hero_percentage_12"},
      {EVENT_NAME_BATTLE_CLEAR_MP(7), "event_name_battle_clear_mp_7"},
      {EVENT_NAME_BATTLE_AVATAR_GRAY(801), "event_name_battle_avatar_gray_801"},
      {EVENT_NAME_BATTLE_AVATAR_BUTTON(3), "event_name_battle_avatar_button_3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
  // The one upper-case ending of the family.
  EXPECT_EQ(EVENT_NAME_BATTLE_PAUSE, "event_name_battle_PAUSE");
  EXPECT_EQ(EVENT_NAME_BATTLE_RESUME, "event_name_battle_resume");
  EXPECT_EQ(EVENT_NAME_BATTLE_GET_RANDOM, "event_name_battle_get_random");
}

TEST(BattleNames, StatusTextsAndSpeedFactors) {
  EXPECT_EQ(toText(BATTLE_STATUS::ATTACK), "atk");
  // The text of a status need not resemble its enumerator, so it cannot be worked out from the
  // name.
  EXPECT_EQ(toText(BATTLE_STATUS::BIAN), "yd_bian");
  EXPECT_EQ(toText(BATTLE_SIDE::RIGHT), "right");
  EXPECT_EQ(toText(ANIMAL_TYPE::MONSTER), "monster");
  EXPECT_EQ(BATTLE_SPEED::X2, 1.5);  // double speed as offered is 1.5
  // Compared without toText() because the animation actions are themselves the names handed to
  // playAnimation().
  EXPECT_EQ(BATTLE_ANIMATION_ACTION::DIZZ, "vertigo");
}

TEST(BattleLookups, ScriptPathsByExactHeroId) {
  struct Case {
    long long id;
    std::optional<std::string> path;
  };
  // Ids are matched whole. 10801 has an entry of its own that leads to the same script as 801,
  // whereas 1801, which also ends in 801, finds nothing.
  const Case cases[] = {
      {1, "src/battle/animals/Panda"},
      {57, "src/battle/animals/Goat1"},
      {301, "src/battle/animals/monster/bull/Bull301"},
      {801, "src/battle/animals/monster/octopus/Octopus801"},
      {10801, "src/battle/animals/monster/octopus/Octopus801"},
      {2, std::nullopt},
      {45, std::nullopt},
      {323, std::nullopt},
      {1801, std::nullopt},
      {0, std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = vx::battle::getAnimalPathByHeroId(c.id);
    // The path found is copied into a string so that both sides are optionals of the same type,
    // and a missing path compares equal to nullopt.
    EXPECT_EQ(got ? std::optional<std::string>(std::string(*got)) : std::nullopt, c.path) << c.id;
  }
  // Of the 57 ids 45 have a script, and the 12 listed below have none. Together the two checks fix
  // the whole set, so adding or dropping a script means changing both.
  int scripted = 0;
  for (long long id = 1; id <= 57; ++id) scripted += vx::battle::getAnimalPathByHeroId(id) ? 1 : 0;
  EXPECT_EQ(scripted, 45);
  for (long long id : {2, 10, 11, 14, 16, 18, 19, 23, 33, 38, 43, 45}) {
    EXPECT_FALSE(vx::battle::getAnimalPathByHeroId(id)) << id;
  }
}

TEST(BattleLookups, WorldBuffsAndBackgrounds) {
  EXPECT_EQ(vx::battle::getWorldBuffByTypeId(1), "src/battle/worldBuffs/PoisonFog");
  EXPECT_EQ(vx::battle::getWorldBuffByTypeId(3), "src/battle/worldBuffs/Thorn");
  EXPECT_FALSE(vx::battle::getWorldBuffByTypeId(0));
  EXPECT_FALSE(vx::battle::getWorldBuffByTypeId(4));
  // A battle that names no background type gets the same one as type 0. A type that is given but
  // unknown finds nothing and does not fall back to the normal background.
  EXPECT_EQ(vx::battle::getBattleBgByTypeId(std::nullopt), "src/battle/backgrounds/BgNormal");
  EXPECT_EQ(vx::battle::getBattleBgByTypeId(0), "src/battle/backgrounds/BgNormal");
  EXPECT_EQ(vx::battle::getBattleBgByTypeId(2), "src/battle/backgrounds/BgShip");
  EXPECT_FALSE(vx::battle::getBattleBgByTypeId(3));
  EXPECT_FALSE(vx::battle::getBattleBgByTypeId(-1));
}

}  // namespace

namespace {

// Table cells and server values name sounds, effect folders and skeletons; none may reach a
// file outside its folder.
TEST(BattleAssetNames, OnlyDigitsAndPlainStemsMakePaths) {
  EXPECT_EQ(AssetName::path("res/sound/skill/", "sound_effect_1_atk0", ".mp3", "sound"),
            "res/sound/skill/sound_effect_1_atk0.mp3");
  // Separators, dots and spaces are refused along with the empty name, so a stem can neither climb
  // out of its folder nor bring its own extension.
  for (const char* bad : {"", "../x", "a/b", "a.b", "a b", "\\x"}) {
    EXPECT_FALSE(AssetName::path("res/sound/skill/", bad, ".mp3", "sound")) << bad;
  }
  // Ids are padded with zeros to at least three digits and longer ones are kept whole: 1 becomes
  // 001 and 10801 stays as it is. A negative id gives no path.
  EXPECT_EQ(Animal::skeletonStem(1), "res/spine/001");
  EXPECT_EQ(Animal::skeletonStem(10801), "res/spine/10801");
  EXPECT_FALSE(Animal::skeletonStem(-3));
}

}  // namespace
