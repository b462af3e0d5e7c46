// Renders the shared plates, bubbles and the energy dialog off-screen to a PNG under the build
// directory, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/LayerColor.h"
#include "src/data/GameUser.h"
#include "src/init/GlobalValues.h"
#include "src/macro/PropertyHelpers.h"
#include "src/macro/TextHelpers.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GalleryPng.h"

namespace {

class HelperPlatesRenderTest : public vxtest::EngineTest {};

// Most of the result is judged by eye; the assertions catch just a missing or tiny file and a
// dialog that was not drawn.
TEST_F(HelperPlatesRenderTest, PlatesBubblesAndDialogRenderToAPng) {
  auto renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  ASSERT_TRUE(renderer);
  // Layer -10 puts the coloured backdrop behind everything else, so that the edges of the plates
  // stand out.
  scene().addChild(
      engine::LayerColor::create({40, 60, 90, 255}, kDesignSize.width, kDesignSize.height), -10);

  // The plates go on layer 20, above the dialog's holder on layer 10, so the dialog cannot hide
  // them where they overlap.
  auto power = vx::createPowerShowSprite(123456);
  power->setPosition(160, 580);
  scene().addChild(power, 20);
  auto name = vx::createHeroNameShowSprite("铁甲熊", 4, 1);
  name->setPosition(160, 520);
  scene().addChild(name, 20);
  auto icon = vx::createChapterIcon({._bossHeroid = 3, ._star = 3});
  icon->setPosition(160, 400);
  scene().addChild(icon, 20);
  auto bubble = vx::createDialogPop("快准备，要开打了！大家跟紧我。");
  bubble->setPosition(160, 240);
  scene().addChild(bubble, 20);
  auto [guide, label] = vx::createDialogPopGuide("点击这里开始你的第一场战斗，击败所有的敌人吧！");
  guide->setPosition(150, 90);
  scene().addChild(guide, 20);
  auto max = vx::createMaxBtn();
  max->setPosition(1050, 60);
  scene().addChild(max, 20);

  // The player's ingots are set before the dialog is built, so it has a known amount to work with.
  gameUser().setIngot(3);
  auto holder = engine::Node::create();
  scene().addChild(holder, 10);
  vx::setReplaceZhenqiDialog(120, holder.get(), [] {});
  stepSeconds(0.5);

  const auto file = vxtest::saveGalleryPng(*renderer, scene(), "helper_plates.png");
  ASSERT_FALSE(file.empty());
  // A floor of 1000 bytes rejects an empty or cut-off picture without tying the test to exact
  // contents.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // The dialog's panel is drawn where it stands, unlike the backdrop's corner.
  const auto panel = renderer->pixelAt(568, 300);
  const auto corner = renderer->pixelAt(1130, 320);
  // One differing channel is enough to pass; equal colours at both points would mean that no panel
  // covers (568, 300).
  EXPECT_FALSE(panel.r == corner.r && panel.g == corner.g && panel.b == corner.b);
}

}  // namespace
