// The result screens as a player sees them: the outcome's title, the stars, the rival of an
// arena challenge, the rewards of the validation reply and the way back.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using Kind = GameResultLayer::Kind;

class GameResultLayerTest : public EngineTest {};

// Table-driven: a case is built, shown for one frame, checked, photographed and left through its
// back button, all in one shared scene. The block after the loop covers the empty callback.
TEST_F(GameResultLayerTest, EachScreenShowsItsOutcomeStarsRivalAndRewardsAndGoesBack) {
  const Value rewards = Value::array({Value{{"rewardtype", 2}, {"num", 300}},
                                      Value{{"rewardtype", 4}, {"id", 1001}, {"num", 2}}});
  struct Case {
    const char* name;
    Kind kind;
    Value reply;
    // Passed beside the reply and still matters when the reply has fightResult: 0 with battle
    // outcome 2 expects title 3, while 0 with 0 expects title 1.
    int battleOutcome;
    std::string title;
    int stars;
    // Every case is given the same rival, so false checks that the kind leaves the name out.
    bool rival;
    // Counts entries, not their num: the two rewards above give 2, not 302.
    std::size_t rewards;
  };
  const Case cases[] = {
      {"game_result_pve_three_stars", Kind::PVE,
       Value{{"fightResult", 1}, {"star", 3}, {"reward", rewards}}, 1, LANGUAGE_GAMERESULT_TITLE[2],
       3, false, 2},
      {"game_result_pve_timeout", Kind::PVE, Value{{"fightResult", 0}}, 2,
       LANGUAGE_GAMERESULT_TITLE[3], 0, false, 0},
      {"game_result_robbery_win", Kind::Robbery, Value{{"fightResult", 1}, {"reward", rewards}}, 1,
       LANGUAGE_GAMERESULT_TITLE[2], 0, true, 2},
      {"game_result_pvp_loss", Kind::PVP, Value{{"fightResult", 0}}, 0,
       LANGUAGE_GAMERESULT_TITLE[1], 0, false, 0},
      // A reply without the outcome: the battle's own.
      {"game_result_escort_win", Kind::WorldBoss, Value::object(), 1,
       LANGUAGE_GAMERESULT_TITLE[2], 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so the check after the tap means exactly one call.
    int backs = 0;
    auto screen = GameResultLayer::create(c.kind, {c.reply, [&] { ++backs; }, c.battleOutcome},
                                          Value{{"name", "对手甲"}, {"level", 20}});
    scene().addChild(screen);
    stepFrames(1);
    EXPECT_EQ(screen->titleLabel()->getString(), c.title);
    EXPECT_EQ(screen->stars(), c.stars);
    EXPECT_EQ(screen->rewardCount(), c.rewards);
    EXPECT_EQ(findOnScreenByText(std::string(LANGUAGE_GAMERESULT_RIVAL) + "对手甲") != nullptr,
              c.rival);
    // ASSERT ends the whole test here, so later cases don't run after a failed screenshot.
    ASSERT_TRUE(saveScreenShot(scene(), c.name));
    tap(*screen->backButton());
    stepFrames(1);
    EXPECT_EQ(backs, 1);
    // The callback only counts, so the screen is removed by hand; a leftover robbery screen could
    // put its rival's name into the next case's search.
    screen->removeFromParent();
  }
  // Without a back callback the screen closes itself.
  auto screen = GameResultPVPLayer::create({Value{{"fightResult", 1}}, {}, 1});
  scene().addChild(screen);
  stepFrames(1);
  tap(*screen->backButton());
  stepFrames(1);
  EXPECT_EQ(screen->getParent(), nullptr);
}

}  // namespace
}  // namespace vxtest
