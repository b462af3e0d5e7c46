// The banner of a starting time-limited battle: opened by the main city on the battle-tip
// event, drawn over every scene, read, tapped away or left to fade by itself.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/language/LanguageZh.h"
#include "src/layer/camp/WarTipsLayer.h"
#include "src/macro/Openers.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/GalleryPng.h"

namespace {

using engine::json::Value;

class WarTipsLayerTest : public vxtest::MainCityTest {
 protected:
  // The overlay stands in as the director's notification node, outside any scene, so a banner
  // attached to it does not depend on which scene runs. The module registration and the overlay
  // are both in place before a test dispatches its first tip.
  void SetUp() override {
    MainCityTest::SetUp();
    ModuleList::registerAll(ModuleLoader::getInstance());
    overlay_ = engine::Node::create();
    director().setNotificationNode(overlay_);
  }
  // The director lets go of the overlay before the base fixture tears the rest down, so no banner
  // left by a test stays reachable through it.
  void TearDown() override {
    director().setNotificationNode(nullptr);
    MainCityTest::TearDown();
  }
  // Looks the banner up anew on each call and gives null when none hangs on the overlay. Tests
  // call it again after a tap instead of reusing an older pointer, which may then belong to a
  // removed layer.
  WarTipsLayer* banner() {
    return dynamic_cast<WarTipsLayer*>(overlay_->getChildByName(WarTipsLayer::kName));
  }
  // Only dispatches the event, so a test that expects the city to react must have called
  // openCity() first.
  static void warTipEvent(const char* what) {
    vx::dispatchEvent(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value(what));
  }

  std::shared_ptr<engine::Node> overlay_;
};

TEST_F(WarTipsLayerTest, TheCityShowsTheBannerOfWhatStartsOverTheScene) {
  givePlayer(20, 10);
  auto* city = openCity();
  struct WarTipsCase {
    const char* what;
    std::string title;
    std::string_view message;
  } cases[] = {
      {"boss", "世界首领", LANGUAGE_WARTIPS_BOSS},
      {"campstart", "阵营战", LANGUAGE_WARTIPS_CAMPSTART},
      {"camp", "阵营战", LANGUAGE_WARTIPS_CAMP},
  };
  // The cases share one city, so each banner has to be gone and the city ready again before the
  // next turn of the loop dispatches its tip.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    warTipEvent(c.what);
    auto* shown = banner();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTitle()->getString(), c.title);
    EXPECT_EQ(shown->getMessage()->getString(), c.message);
    EXPECT_EQ(city->getCurrentBattle(), Value(c.what));
    // Below the top edge, across the middle.
    auto box = shown->getBanner()->getBoundingBox();
    const auto screen = engine::View::getInstance().getDesignSize();
    EXPECT_FLOAT_EQ(box.midX(), screen.width / 2);
    EXPECT_FLOAT_EQ(box.midY(), screen.height - WarTipsLayer::kBelowTop);
    // One case is enough for the gallery picture. It is only written to disk, not compared with
    // anything; the checks above carry the test.
    if (std::string_view(c.what) == "campstart") {
      auto renderer = engine::SdlRenderer::createOffscreen(screen);
      ASSERT_TRUE(renderer);
      renderer->renderFrame();
      auto file = vxtest::galleryFile("war_tips.png");
      std::filesystem::create_directories(file.parent_path());
      ASSERT_TRUE(renderer->savePng(file));
      std::printf("war tips: %s\n", file.c_str());
    }
    // A tap takes it away at once.
    tap(*shown->getBanner());
    EXPECT_EQ(banner(), nullptr);
    stepSeconds(10.1);  // the city takes the next banner
  }
}

TEST_F(WarTipsLayerTest, TheBannerFadesAwayByItselfUnlessItStays) {
  // Called directly, with no city open. The call returns the battle's name when a banner was shown
  // and null when it could not be, as the next test checks.
  ASSERT_EQ(vx::displayCampWarTips(Value("boss")), Value("boss"));
  stepSeconds(WarTipsLayer::kShowSeconds);
  ASSERT_NE(banner(), nullptr) << "still there while it shows";
  // The tenth of a second past the fade leaves room for the removal at its end.
  stepSeconds(WarTipsLayer::kFadeSeconds + 0.1);
  EXPECT_EQ(banner(), nullptr);

  // The first argument makes the banner stay: no timer removes it during the 30 seconds below,
  // while a tap still does. The shared pointer keeps the layer alive for the pointer comparison.
  auto kept = WarTipsLayer::create(true, "camp");
  ASSERT_NE(kept, nullptr);
  overlay_->addChild(kept);
  stepSeconds(30);
  ASSERT_EQ(banner(), kept.get());
  tap(*kept->getBanner());
  EXPECT_EQ(banner(), nullptr);
}

// Nothing shown is nothing held: the city takes the next tip at once.
TEST_F(WarTipsLayerTest, ATipThatCannotShowDoesNotBlockTheNext) {
  givePlayer(20, 10);
  auto* city = openCity();
  warTipEvent("worldcup");  // no battle of that name
  EXPECT_EQ(banner(), nullptr);
  EXPECT_TRUE(city->getCurrentBattle().is_null());

  director().setNotificationNode(nullptr);
  EXPECT_TRUE(vx::displayCampWarTips(Value("boss")).is_null());
  warTipEvent("boss");
  EXPECT_TRUE(city->getCurrentBattle().is_null());

  // No time passes between the failed tips and this one. Had either of them been recorded as the
  // current battle, the city would still be waiting and this banner would not come up.
  director().setNotificationNode(overlay_);
  warTipEvent("boss");
  EXPECT_NE(banner(), nullptr);
  EXPECT_EQ(city->getCurrentBattle(), Value("boss"));
}

}  // namespace
