// A new player plays the first chapter against the developer game server as a player would: the
// starter pick (each hero it offers), the free hero draw, then stages 1-1 to 1-8 in order
// with every hero owned in the line-up, as the client stores them from the server's replies
// (the levels and attributes each win pays). A lost stage is fought again after one more win of
// the stage before it (its hero experience paid once more), a few times at most.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/app/StageFights.h"

namespace vxtest {
namespace {

class NewPlayerChapterOne : public StageFights, public testing::WithParamInterface<int> {};

TEST_P(NewPlayerChapterOne, TheLineUpAsItGrowsWinsEveryStageOfTheFirstChapter) {
  startAsNewPlayer(GetParam());
  takeTheFreeDraw();
  const int lost = playInOrder({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(lost, 0) << "stage 1-" << lost << " with " << levels();
}

// The three heroes the starter pick offers; the claw points at 37.
INSTANTIATE_TEST_SUITE_P(Starters, NewPlayerChapterOne, testing::Values(37, 8, 17),
                         [](const testing::TestParamInfo<int>& info) {
                           return "hero" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace vxtest
