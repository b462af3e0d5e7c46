// The evolution showcase: eleven evolved heroes in a V, the point in front, and its close.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/ModuleList.h"
#include "src/layer/pub/jhsm.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/ScreenModule.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace {

class JhsmTest : public vxtest::EngineTest {};

TEST_F(JhsmTest, ElevenEvolvedHeroesStandInAVWithThePointInFront) {
  ModuleList::registerAll(ModuleLoader::getInstance());
  auto pop = vx::createScreen(jhsm::kModulePath, {});
  ASSERT_NE(pop, nullptr);
  scene().addChild(pop);
  stepSeconds(0.3);
  auto& showcase = dynamic_cast<jhsm&>(*pop);
  EXPECT_NE(findByText(jhsm::kTitle), nullptr);
  const auto& figures = showcase.figures();
  ASSERT_EQ(figures.size(), 11u);
  // The expected order from left to right. Index 5, hero 47, is the point of the V, with five
  // figures on either side; the size check above keeps the index within this list.
  const int ids[] = {52, 48, 49, 50, 51, 47, 53, 54, 55, 56, 57};
  for (std::size_t i = 0; i < figures.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    char path[32];
    // The id is padded to three digits, so hero 52 is expected at res/spine/052.json.
    std::snprintf(path, sizeof path, "res/spine/%03d.json", ids[i]);
    const auto& f = *figures[i];
    EXPECT_EQ(f.getSkeletonData().path(), path);
    EXPECT_EQ(f.getCurrentAnimationName(), "idle");
    ASSERT_NE(f.getGLProgramState(), nullptr) << "the evolved outline";
    auto* inner = dynamic_cast<engine::SkeletonAnimation*>(
        f.getChildByName(vx::kHeroInnerSpineName));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getCurrentAnimationName(), "idle");
    // The leftmost figure has no neighbour to compare with. World positions are used, so the check
    // holds whatever parent each figure has.
    if (i > 0) {
      const auto left = figures[i - 1]->convertToWorldSpace({});
      const auto here = f.convertToWorldSpace({});
      EXPECT_LT(left.x, here.x) << "left to right";
      // Down towards the point, up after it; the lower the further in front.
      if (i <= 5) {
        EXPECT_LT(here.y, left.y);
        EXPECT_GT(f.getLocalZOrder(), figures[i - 1]->getLocalZOrder());
      } else {
        EXPECT_GT(here.y, left.y);
        EXPECT_LT(f.getLocalZOrder(), figures[i - 1]->getLocalZOrder());
      }
    }
  }
  // The load scale, not a node scale.
  auto full = vx::getHeroSpineById(52);
  // Scaling the node would leave its content size at the full value, so a height of 0.7 times the
  // unscaled skeleton's shows that the factor went in at loading.
  EXPECT_FLOAT_EQ(figures[0]->getContentSize().height, full->getContentSize().height * 0.7f);

  auto shot = vxtest::saveScreenShot(scene(), "jhsm_showcase");
  ASSERT_TRUE(shot);
  auto* close = findByName("jhsmClose");
  ASSERT_NE(close, nullptr);
  tap(*close);
  stepFrames(2);
  // The local pointer still owns the popup after it has left the scene, which is why its parent
  // can be read here.
  EXPECT_EQ(pop->getParent(), nullptr);
}

}  // namespace
