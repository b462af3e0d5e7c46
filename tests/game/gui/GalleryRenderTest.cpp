// Renders a scene of the UI kit off-screen to a PNG under the build directory, for a person to
// look at: a confirm dialog, buttons in their states, a toast and both rich texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/LayerColor.h"
#include "src/gui/RichTextReader.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GalleryPng.h"

namespace {

class GalleryRenderTest : public vxtest::EngineTest {
 protected:
  void TearDown() override {
    vx::resetToasts();
    EngineTest::TearDown();
  }
};

TEST_F(GalleryRenderTest, DialogButtonsToastAndRichTextRenderToAPng) {
  auto renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  ASSERT_TRUE(renderer);
  scene().addChild(
      engine::LayerColor::create({40, 60, 90, 255}, kDesignSize.width, kDesignSize.height), -10);

  // Buttons in their states along the left, above the dialog's shade so they show clearly.
  const char* colours[] = {"green", "blue", "red", "gray"};
  float y = 560;
  for (const char* colour : colours) {
    auto b = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.getReward),
                                     .pos = engine::Vec2{90, y},
                                     .btnColor = colour});
    scene().addChild(b, 20);
    y -= 60;
  }
  auto selected = vx::createCommonButton(
      {.text = std::string(LANGUAGE_BTN_KEY.rewarded), .pos = engine::Vec2{90, y}});
  selected->setSelected(true);
  scene().addChild(selected, 20);
  auto disabled = vx::createCommonButton(
      {.text = std::string(LANGUAGE_BTN_KEY.noAchieve), .pos = engine::Vec2{90, y - 60}});
  disabled->setEnable(false);
  scene().addChild(disabled, 20);

  // Both rich texts along the bottom; the player's name is escaped.
  auto rich = vx::createRichLabel({.fontSize = 22, .anchor = {0, 0}, .pos = {200, 40}});
  rich->setString("[b]恭喜[/b][color=ff00ff00]" + VXRichLabelTTF::escape("[size=90]小明") +
                  "[/color]获得[size=28][color=fffced00]1000[/color][/size]钻石\n第二行文字");
  scene().addChild(rich, 20);
  auto html = RichLabel::createARichText(
      "<color=#ff6040 fontSize=24 >系统公告</color>：今晚<img=res/common/icon/header_gold.png />"
      "活动开启",
      false);
  html->setPosition(620, 40);
  scene().addChild(html, 20);

  // A dialog in the middle and a toast above it.
  auto dialog = VXConfirmDialog::createWithParams({.msg = std::string(LANGUAGE_TIPS_WORDS121)});
  scene().addChild(dialog, 10);
  VXTOAST(LANGUAGE_KEY_ERROR_NETWORK);
  stepSeconds(0.5);

  const auto file = vxtest::saveGalleryPng(*renderer, scene(), "uikit_gallery.png");
  ASSERT_FALSE(file.empty());
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // Something was drawn where the dialog's panel stands, unlike the shaded corner.
  const auto panel = renderer->pixelAt(568, 300);
  const auto corner = renderer->pixelAt(1130, 630);
  EXPECT_FALSE(panel.r == corner.r && panel.g == corner.g && panel.b == corner.b);
}

}  // namespace
