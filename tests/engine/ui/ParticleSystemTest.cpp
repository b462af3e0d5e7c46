/*
 * Runs particle emitters through their life: emitting, dying out and, if asked, leaving the scene.
 * Settings come from a file under the resource root or, when that is absent or unreadable, from
 * built-in defaults, and time advances only through the fixture's steps.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

class ParticleSystemTest : public vxtest::EngineTest {
 protected:
  void TearDown() override {
    FileUtils::reset();
    EngineTest::TearDown();
  }
};

TEST_F(ParticleSystemTest, RunsForItsDurationAndRemovesItselfWhenDone) {
  auto p = ParticleSystem::create("res/particle/none.plist");  // absent: the default burst
  EXPECT_FALSE(p->loadedFromFile());
  p->setAutoRemoveOnFinish(true);
  scene().addChild(p);
  stepSeconds(0.25);
  EXPECT_TRUE(p->isActive());
  EXPECT_GT(p->getParticleCount(), 0u);
  NullRenderer r;
  r.renderFrame();
  // Each living particle is drawn as one mesh.
  EXPECT_EQ(r.meshes.size(), p->getParticleCount());
  EXPECT_EQ(r.meshes[0].blend, BlendMode::ADDITIVE);
  stepSeconds(0.5);
  EXPECT_FALSE(p->isActive());
  // Emission has ended, but the node stays until its last particles die. `p` keeps the object
  // alive for the checks after its removal.
  stepSeconds(2);
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, SettingsFromAFileAndAForeverEmitterThatIsStopped) {
  vxtest::TempDir tmp;
  tmp.write("res/particle/fire.plist",
            R"({"duration": -1, "maxParticles": 5, "emissionRate": 100, "life": 10,
                "additive": false})");
  tmp.write("res/particle/broken.plist", "<plist>");
  // A huge count is cut to the maximum, and a negative life is replaced by a positive one.
  tmp.write("res/particle/huge.plist", R"({"maxParticles": 1e30, "life": -5})");
  ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(tmp.path() / "res"));
  EXPECT_FALSE(ParticleSystem::create("res/particle/broken.plist")->loadedFromFile());
  auto huge = ParticleSystem::create("res/particle/huge.plist");
  EXPECT_EQ(huge->getConfig().maxParticles, ParticleSystem::kMaxParticles);
  EXPECT_GT(huge->getConfig().life, 0);
  auto p = ParticleSystem::create("res/particle/fire.plist");
  ASSERT_TRUE(p->loadedFromFile());
  EXPECT_EQ(p->getBlendMode(), BlendMode::NORMAL);
  scene().addChild(p);
  // Five seconds at 100 a second would give 500 particles, none of them older than the life of 10.
  stepSeconds(5);
  EXPECT_TRUE(p->isActive());
  EXPECT_EQ(p->getParticleCount(), 5u);  // capped
  p->stopSystem();
  // Longer than one life, so the particles alive at the stop are gone.
  stepSeconds(11);
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_EQ(p->getParent(), &scene());  // stays without auto-removal
}

}  // namespace
