// Every hero on the script list fights a whole battle of the developer battle program against
// three monsters: the program ends with a result record that names the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "tests/game/battle/animals/ListedHeroes.h"
#include "tests/support/Command.h"

namespace {

class HeroSweepTest : public testing::TestWithParam<long long> {};

TEST(HeroSweepListTest, EveryHeroOfTheTableIsListed) {
  EXPECT_EQ(vxtest::scriptListedHeroes().size(), 45u);
}

TEST_P(HeroSweepTest, TheBattleEndsWithAResultRecord) {
  const std::string id = std::to_string(GetParam());
  std::string command = std::string(VXBATTLE_BINARY) + " --heroes " + id +
                        " --monsters 301,302,303 --seed " + id + " 2>/dev/null";
  auto [out, status] = vxtest::runCommand(command);
  ASSERT_EQ(status, 0) << out;
  auto record = engine::json::parse(out);
  ASSERT_TRUE(record) << out;
  EXPECT_TRUE(engine::json::has(*record, "result")) << out;
  EXPECT_NE(out.find("\"heroid\":" + id + ","), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Listed, HeroSweepTest, testing::ValuesIn(vxtest::scriptListedHeroes()),
                         [](const testing::TestParamInfo<long long>& info) {
                           return "hero" + std::to_string(info.param);
                         });

}  // namespace
