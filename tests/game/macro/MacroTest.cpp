/*
 * Checks the shared factories for sprites, labels, buttons, shaders and frame animations, mainly
 * by reading back the properties of what they return. Defaults are compared with what a caller
 * passes, to show which one wins. Click sounds are read from the button's music file, or from the
 * audio recorder after a simulated tap. The animation test runs on a temporary resource root with
 * its own small sheet, and advances the clock to watch frames change.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ShaderCache.h"
#include "src/images/Images.h"
#include "src/macro/Macro.h"
#include "src/macro/Shaders.h"
#include "src/manager/MusicManager.h"
#include "src/resource/Resource.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/TouchDriver.h"

namespace {

class MacroTest : public vxtest::EngineTest {
 protected:
  // The music manager's state is static and would carry over from one test to the next, so it is
  // reset after the engine is up.
  void SetUp() override {
    EngineTest::SetUp();
    MusicManager::reset();
  }
  std::vector<std::string> effects() {
    return engine::AudioEngine::getInstance().recorder()->effectPaths();
  }
};

// Callers may use the result without a null check: no name and a missing file both give a sprite
// without texture.
TEST_F(MacroTest, CreateSpriteNeverFails) {
  auto none = vx::createSprite();
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->getTexture());
  EXPECT_EQ(none->getContentSize(), (engine::Size{0, 0}));
  auto missing = vx::createSprite("res/common/no_such_image.png");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->getTexture());
  auto good = vx::createSprite(IMAGE_KEY_HEADER_GOLD);
  ASSERT_TRUE(good->getTexture());
  EXPECT_EQ(good->getContentSize(), (engine::Size{36, 36}));
}

TEST_F(MacroTest, BitmapFontLabelDefaults) {
  auto plain = vx::createBMFontLabel({.text = "123"});
  EXPECT_EQ(plain->getBMFontFile(), vx::kDefaultBMFont);
  EXPECT_EQ(plain->getAdditionalKerning(), -2);
  // An explicit 0 must not be taken for "not given", which would bring back the default of -2.
  auto zero = vx::createBMFontLabel({.text = "123", .kerning = 0});
  EXPECT_EQ(zero->getAdditionalKerning(), 0);
}

TEST_F(MacroTest, CommonButtonSkinAndWhatTheCallerGives) {
  auto standard = vx::createCommonButton({.text = "领取"});
  EXPECT_EQ(standard->getContentSize(), vx::kCommonButtonSize);
  EXPECT_TRUE(standard->touch().isSwallowTouches());
  auto* caption = dynamic_cast<engine::Label*>(standard->getLabel());
  ASSERT_TRUE(caption);
  EXPECT_TRUE(caption->isShadowEnabled());
  EXPECT_EQ(caption->getColor(), vx::resource.btntextcolor.green);
  EXPECT_EQ(caption->getFontSize(), vx::kCommonButtonFontSize);
  EXPECT_EQ(standard->getMusicFile(), vx::resource.music.effect_btn_common);

  // Every field set here overrides a default checked above: caption colour, touch swallowing and
  // size.
  auto red = vx::createCommonButton({.text = "取消",
                                     .fontColor = engine::Color3B{1, 2, 3},
                                     .needSwallow = false,
                                     .btnColor = "red",
                                     .btnSize = engine::Size{200, 60}});
  EXPECT_FALSE(red->touch().isSwallowTouches());
  EXPECT_EQ(red->getContentSize(), (engine::Size{200, 60}));
  EXPECT_EQ(red->getLabel()->getColor(), (engine::Color3B{1, 2, 3}));

  auto ready = engine::Label::createWithSystemFont("x", "", 10);
  // A ready label is used as it is, the very same object, and the text beside it is ignored.
  auto withLabel = vx::createCommonButton({.label = ready, .text = "不用"});
  EXPECT_EQ(withLabel->getLabel(), ready.get());
  auto noShadow = vx::createCommonButton({.text = "平", .isEnableShadow = false});
  EXPECT_FALSE(dynamic_cast<engine::Label*>(noShadow->getLabel())->isShadowEnabled());
}

// The kind decides the sound even when the caller names a musicFile, so given.mp3 never comes
// through. An unknown kind such as 7 falls back to the common click.
TEST_F(MacroTest, ClickSoundsByKind) {
  struct Case {
    int kind;
    std::string_view sound;
  } cases[] = {{vx::kSound_closeCommon, vx::resource.music.effect_btn_commonclose},
               {vx::kSound_closePop, vx::resource.music.effect_close_pop},
               {vx::kSound_common, vx::resource.music.effect_btn_common},
               {7, vx::resource.music.effect_btn_common}};
  for (const auto& c : cases) {
    auto b = vx::createPushButtonWithSound(
        {.normalNode = engine::Sprite::createWithTexture(nullptr, {{0, 0}, {50, 50}}),
         .musicFile = "res/sound/given.mp3",
         .pos = engine::Vec2{100, 100}},
        c.kind);
    EXPECT_EQ(b->getMusicFile(), c.sound) << c.kind;
  }
  // The overload without button properties must follow the same rule for the kind.
  auto b = vx::createPushButtonWithSound(vx::kSound_closePop);
  EXPECT_EQ(b->getMusicFile(), vx::resource.music.effect_close_pop);
  EXPECT_EQ(vx::createButton()->getMusicFile(), vx::resource.music.effect_btn_common);
  auto frame = vx::getBtnFrame(IMAGE_KEY_HEADER_GOLD, IMAGE_KEY_HEADER_INGOT, {80, 30});
  // Unlike the common button, a frame button lets touches through to what lies beneath it.
  EXPECT_FALSE(frame->touch().isSwallowTouches());
  EXPECT_EQ(frame->getContentSize(), (engine::Size{80, 30}));
  EXPECT_EQ(frame->getMusicFile(), vx::resource.music.effect_btn_common);
}

TEST_F(MacroTest, GreyAndShaderProgramsAreSharedPerPair) {
  auto a = vx::createSprite(IMAGE_KEY_HEADER_GOLD);
  auto b = vx::createSprite(IMAGE_KEY_HEADER_INGOT);
  // b is made a child of a so that greying the parent can be seen to leave it alone.
  a->addChild(b);
  vx::setGray(*a);
  ASSERT_TRUE(a->getGLProgramState());
  EXPECT_FALSE(b->getGLProgramState());  // children keep theirs
  vx::setGray(*b, true);
  // Both nodes use one cached program, since the cache is keyed by the pair of shader files.
  EXPECT_EQ(a->getGLProgramState()->getProgram(), b->getGLProgramState()->getProgram());
  // Passing false takes the program state off altogether instead of swapping in another program.
  vx::setGray(*a, false);
  EXPECT_FALSE(a->getGLProgramState());
  // Same vertex shader, other fragment shader: another program.
  auto frozen = vx::setShader(*b, vx::kGrayVsh, "res/shader/FrozenShader.fsh");
  ASSERT_TRUE(frozen);
  EXPECT_NE(frozen->getProgram(),
            engine::ShaderCache::getInstance().getProgram(vx::kGrayVsh, vx::kGrayFsh));
  // Setting a shader on a, whose state was just cleared, gives a state that accepts uniforms by
  // name.
  auto outline = vx::setShader(*a, "res/shader/AdvanceShader.vsh", "res/shader/AdvanceShader.fsh");
  outline->setUniformVec3("lineColor", 1, 0.834f, 0);
  EXPECT_TRUE(outline->getUniform("lineColor"));
}

TEST_F(MacroTest, HeaderIcons) {
  EXPECT_EQ(vx::getHeaderIconPath(RewardType.gold), IMAGE_KEY_HEADER_GOLD);
  // An item has no fixed header picture, so its path is empty, yet createHeaderIcon still returns
  // a sprite, without texture.
  EXPECT_FALSE(vx::getHeaderIconPath(RewardType.item));
  EXPECT_FALSE(vx::createHeaderIcon(RewardType.item)->getTexture());
  EXPECT_TRUE(vx::createHeaderIcon(RewardType.ingot)->getTexture());
}

TEST_F(MacroTest, FightButtonAndItsEffect) {
  auto par = addNode("par");
  // The effect is a sibling of the button, not its child, and zorder2 sets the effect's own layer.
  auto [button, effect] = vx::createFightBtn({.par = par.get(), .pos = {300, 200}, .zorder2 = 3});
  EXPECT_EQ(button->getParent(), par.get());
  EXPECT_EQ(effect->getParent(), par.get());
  EXPECT_EQ(effect->getLocalZOrder(), 3);
  EXPECT_EQ(button->getContentSize(), (engine::Size{100, 100}));
  int clicks = 0;
  button->setTouchEndedCallback([&](engine::Touch&) { ++clicks; });
  tap(*button);
  EXPECT_EQ(clicks, 1);
  // The comparison covers the whole list, so the tap must play the battle sound and no common
  // click beside it.
  EXPECT_EQ(effects(), std::vector<std::string>{"res/sound/battleStart.mp3"});
}

}  // namespace

namespace {

// Adds a resource root of its own with a sheet of three 32 by 32 frames side by side, which fill
// the declared 96 by 32 image.
class FrameSpriteTest : public MacroTest {
 protected:
  void SetUp() override {
    MacroTest::SetUp();
    tmp.write("res/placeholders.json", R"({"images": {"res/fx/star.png": [96, 32]}})");
    tmp.write("res/fx/star.plist", R"({"frames": {
        "star_1.png": {"rect": [0, 0, 32, 32]},
        "star_2.png": {"rect": [32, 0, 32, 32]},
        "star_3.png": {"rect": [64, 0, 32, 32]}}})");
    // Comes after the writes, so the files are in place when the engine takes up the new root.
    // From here on res/fx/star resolves inside the temporary directory.
    ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(tmp.path() / "res"));
  }
  vxtest::TempDir tmp;
};

// The two sprites differ just in isCircle: false plays the frames once and then leaves the parent,
// while leaving it out loops.
TEST_F(FrameSpriteTest, PlaysOncePerUnitThenRemovesItself) {
  auto par = addNode("par");
  auto once = vx::createSpriteFrameSp(
      {.file = "res/fx/star", .name = "star_", .startIndex = 1, .endIndex = 3, .isCircle = false});
  auto forever = vx::createSpriteFrameSp(
      {.file = "res/fx/star", .name = "star_", .startIndex = 1, .endIndex = 3});
  par->addChild(once);
  par->addChild(forever);
  stepSeconds(0.3);  // 0.2 s a frame: the second frame shows
  ASSERT_TRUE(once->getSpriteFrame());
  // The second frame starts at x 32 in the sheet.
  EXPECT_EQ(once->getTextureRect().origin.x, 32);
  // Makes 0.7 s in all, past the 0.6 s that three frames take, so the one-shot sprite has finished
  // and gone.
  stepSeconds(0.4);
  EXPECT_EQ(once->getParent(), nullptr);
  EXPECT_EQ(forever->getParent(), par.get());
  // A further second covers more rounds, so the looping sprite is seen to outlast more than its
  // first pass.
  stepSeconds(1.0);
  EXPECT_EQ(forever->getParent(), par.get());
}

}  // namespace
