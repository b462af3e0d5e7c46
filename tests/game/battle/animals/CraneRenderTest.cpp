// Renders a player-side hero 7 off-screen to a PNG under the build directory, for a person to
// look at: its super portrait over the field and its darts in flight towards two foes.
#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"
#include "tests/support/GalleryPng.h"

namespace vxtest {
namespace {

TEST_F(HeroScriptTest, APortraitAndDartsRenderToAPng) {
  auto renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  ASSERT_TRUE(renderer);
  auto crane = this->crane();
  auto a = foe(700, 200), b = foe(900, 260);
  attack(*crane, "atk", {a.get(), b.get()});
  stepSeconds(0.6);  // the darts are on their way
  auto other = this->crane();
  other->setPosition(300, 120);
  attack(*other, "atk0", {a.get()});
  stepSeconds(0.3);  // the portrait shows
  const auto file = saveGalleryPng(*renderer, scene(), "crane_portrait_darts.png");
  ASSERT_FALSE(file.empty());
  std::printf("hero 7: %s\n", file.c_str());
}

}  // namespace
}  // namespace vxtest
