/*
 * Checks the visual and audio helpers for heroes, equipment, soul stones, arena ranks and
 * meridians by inspecting the nodes they build instead of drawing them. Most tests walk a table of
 * cases, call one helper and read back child names, texture or skeleton paths, shader programs and
 * positions. Voice lines are read from the recording audio backend, which notes each call. Missing
 * heroes, qualities and targets are passed as well, and must yield nothing without failing.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Shaders.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::json::Value;
using HeroVisualsTest = vxtest::EngineTest;

// Gives an empty string for null, for a node that is not a sprite and for a sprite without
// texture, so a wrong node shows up as a path mismatch, not a crash.
std::string texturePath(const engine::Node* node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite && sprite->getTexture() ? sprite->getTexture()->path : "";
}

// Ids are padded to at least three digits, so 8 becomes 008 while 1234 stays whole. The outline
// starts between star 5, which is plain, and star 6.
TEST_F(HeroVisualsTest, HeroSkeletonIsNamedByItsPaddedIdAndEvolvedHeroesWearTheOutline) {
  struct Case {
    long long id;
    int star;
    const char* json;
    bool evolved;
  } cases[] = {
      {8, 1, "res/spine/008.json", false},
      {123, 5, "res/spine/123.json", false},
      {1234, 6, "res/spine/1234.json", true},
      {8, 7, "res/spine/008.json", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json + std::string(" star ") + std::to_string(c.star));
    auto spine = vx::getHeroSpineById(c.id, c.star);
    ASSERT_TRUE(spine);
    EXPECT_EQ(spine->getSkeletonData().path(), c.json);
    auto* inner = dynamic_cast<engine::SkeletonAnimation*>(
        spine->getChildByName(vx::kHeroInnerSpineName));
    const auto& state = spine->getGLProgramState();
    // A plain hero must have neither the inner skeleton nor a program state, so the outline checks
    // below do not apply.
    if (!c.evolved) {
      EXPECT_EQ(inner, nullptr);
      EXPECT_EQ(state, nullptr);
      continue;
    }
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getProgram()->vertexPath, "shader/AdvanceShader.vsh");
    EXPECT_EQ(state->getProgram()->fragmentPath, "shader/AdvanceShader.fsh");
    auto colour = state->getUniform(vx::kOutlineColorUniform);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->count, 3);
    EXPECT_FLOAT_EQ(colour->values[1], 0.834f);
    ASSERT_NE(inner, nullptr);
    // The inner skeleton shares the outer one's loaded data instead of loading the file twice. It
    // is slightly smaller and keeps the default program, so the outline shader applies to the
    // outer one alone.
    EXPECT_EQ(inner->getSharedData(), spine->getSharedData());
    EXPECT_FLOAT_EQ(inner->getScaleX(), 0.95f);
    EXPECT_FLOAT_EQ(inner->getScaleY(), 0.96f);
    EXPECT_EQ(inner->getGLProgramState(), nullptr);
  }
  // Without an id there is no hero to build, whatever the star.
  EXPECT_EQ(vx::getHeroSpineById(std::nullopt, 6), nullptr);
}

TEST_F(HeroVisualsTest, VoiceLinePlaysOnceAndNeedsBothHeroAndAction) {
  auto* recorder = engine::AudioEngine::getInstance().recorder();
  ASSERT_NE(recorder, nullptr);
  // An id of 0 means that nothing was played; both refusals must also leave the recorder empty, or
  // the count of one call below would be off.
  EXPECT_EQ(vx::playHeroDubEffect(std::nullopt, "idle"), 0);
  EXPECT_EQ(vx::playHeroDubEffect(8, ""), 0);
  EXPECT_TRUE(recorder->effectPaths().empty());
  int id = vx::playHeroDubEffect(8, "idle");
  EXPECT_GT(id, 0);
  ASSERT_EQ(recorder->calls().size(), 1u);
  EXPECT_EQ(recorder->calls()[0].path, "res/sound/dub/008_idle.mp3");
  EXPECT_FALSE(recorder->calls()[0].loop);
  EXPECT_EQ(recorder->calls()[0].id, id);
}

// Quality 3 still gets an aura node but with no animation running, which differs from a missing
// quality, where no node is added.
TEST_F(HeroVisualsTest, EquipmentAuraLoopsTheAnimationOfItsQuality) {
  struct Case {
    std::optional<int> quality;
    const char* animation;  // null: no aura at all
  } cases[] = {{3, ""}, {4, "zz"}, {5, "cz"}, {6, "hz"}, {std::nullopt, nullptr}};
  for (const auto& c : cases) {
    auto icon = engine::Node::create();
    icon->setContentSize({96, 96});
    vx::addEffectToEquipment(icon.get(), c.quality);
    auto* aura =
        dynamic_cast<engine::SkeletonAnimation*>(icon->getChildByName(vx::kEquipAuraName));
    if (!c.animation) {
      EXPECT_EQ(aura, nullptr);
      continue;
    }
    ASSERT_NE(aura, nullptr) << *c.quality;
    EXPECT_EQ(aura->getCurrentAnimationName(), c.animation) << *c.quality;
    EXPECT_FLOAT_EQ(aura->getScale(), vx::kEquipAuraScale);
    // Half of the 96 by 96 icon: the aura is centred on it.
    EXPECT_EQ(aura->getPosition(), (engine::Vec2{48, 48}));
  }
  vx::addEffectToEquipment(nullptr, 5);  // nothing to add it to
}

// With its anchor at its own top right corner, the badge stands at 98, which is 2 beyond the
// target's 96 on both axes. Item type 4 gets no badge, type 5 does.
TEST_F(HeroVisualsTest, StoneChipBadgeSitsBeyondTheTopRightCornerOnlyForSoulStones) {
  auto target = engine::Node::create();
  target->setContentSize({96, 96});
  vx::createStoneItemChip({.target = target.get(), .itemtype = 4, .rank = 2});
  EXPECT_TRUE(target->getChildren().empty());

  vx::createStoneItemChip({.target = target.get(), .itemtype = 5, .rank = 3, .level = 7,
                           .isGrey = true});
  ASSERT_EQ(target->getChildrenCount(), 1u);
  auto* badge = target->getChildren()[0].get();
  EXPECT_EQ(texturePath(badge), "quality/rank_3.png");
  EXPECT_EQ(badge->getAnchorPoint(), (engine::Vec2{1, 1}));
  EXPECT_EQ(badge->getPosition(), (engine::Vec2{98, 98}));
  ASSERT_TRUE(badge->getGLProgramState());
  EXPECT_EQ(badge->getGLProgramState()->getProgram()->fragmentPath, "shader/gray.fsh");
  ASSERT_EQ(badge->getChildrenCount(), 1u);
  auto* level = dynamic_cast<engine::Label*>(badge->getChildren()[0].get());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getString(), "7");
  EXPECT_EQ(level->getPosition(), (engine::Vec2{20, 22}));

  auto plain = engine::Node::create();
  // Leaving out rank and isGrey gives the rank 1 picture in normal colours.
  vx::createStoneItemChip({.target = plain.get(), .itemtype = 5});
  ASSERT_EQ(plain->getChildrenCount(), 1u);
  EXPECT_EQ(texturePath(plain->getChildren()[0].get()), "quality/rank_1.png");
  EXPECT_EQ(plain->getChildren()[0]->getGLProgramState(), nullptr);
  vx::createStoneItemChip({.itemtype = 5});  // no target
}

// The file number is the rank less one, so rank 4 uses rankIcon_3. The phase is the level divided
// by five and rounded up: 5 gives 1, 6 gives 2, 11 gives 3. Text holding a number counts as that
// number; null and other text give 0.
TEST_F(HeroVisualsTest, ArenaRankIconCountsFromZeroAndMeridianPhasesRunInFives) {
  EXPECT_EQ(texturePath(vx::createArenaRank(1).get()), "common/rank_icon/rankIcon_0.png");
  EXPECT_EQ(texturePath(vx::createArenaRank(4).get()), "common/rank_icon/rankIcon_3.png");
  EXPECT_EQ(vx::createMeridianSpine()->getSkeletonData().path(), vx::kMeridianJson);

  struct Case {
    Value level;
    int phase;
  } cases[] = {{Value(), 0}, {"x", 0}, {0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {"6", 2}};
  for (const auto& c : cases) EXPECT_EQ(vx::getMeridianCurPhase(c.level), c.phase) << c.level;
}

}  // namespace
