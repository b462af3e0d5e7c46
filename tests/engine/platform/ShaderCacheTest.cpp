/*
 * Checks which requests share a cached shader program and how a program state stores uniform
 * values. The fixture resets the cache singleton before and after a test, so program counts start
 * from nothing and programs do not carry over. One test goes through path pairs, the other sets
 * uniforms on a state made from a cached program.
 */
#include <gtest/gtest.h>

#include "engine/platform/ProgramState.h"
#include "engine/platform/ShaderCache.h"

using engine::ProgramState;
using engine::ShaderCache;

namespace {

class ShaderCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ShaderCache::reset(); }
  void TearDown() override { ShaderCache::reset(); }
  ShaderCache& cache() { return ShaderCache::getInstance(); }
};

}  // namespace

TEST_F(ShaderCacheTest, OneProgramPerFilePair) {
  auto gray = cache().getProgram("res/shader/gray.vsh", "res/shader/gray.fsh");
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->vertexPath, "shader/gray.vsh");
  EXPECT_EQ(gray->fragmentPath, "shader/gray.fsh");
  EXPECT_FALSE(gray->isDefault);
  // The key is the normalised pair: the leading res/, the doubled slash and the ./ step drop out,
  // so this request returns the program made above.
  EXPECT_EQ(cache().getProgram("shader//gray.vsh", "res/shader/./gray.fsh"), gray);
  // Sharing a vertex file is not the same program.
  auto frozen = cache().getProgram("res/shader/gray.vsh", "res/shader/FrozenShader.fsh");
  ASSERT_TRUE(frozen);
  EXPECT_NE(frozen, gray);
  EXPECT_NE(cache().getProgram("res/shader/AdvanceShader.vsh", "res/shader/gray.fsh"), gray);
  // The pairs gray/gray, gray/FrozenShader and AdvanceShader/gray make three; the respelled
  // request added none.
  EXPECT_EQ(cache().programCount(), 3u);
  EXPECT_TRUE(cache().hasProgram("res/shader/gray.vsh", "res/shader/FrozenShader.fsh"));
  EXPECT_FALSE(cache().hasProgram("res/shader/FrozenShader.vsh", "res/shader/gray.vsh"));

  EXPECT_FALSE(cache().getProgram("", "res/shader/gray.fsh"));
  EXPECT_FALSE(cache().getProgram("res/shader/gray.vsh", "../gray.fsh"));
  // A refused request leaves no entry behind, so the count stays at three.
  EXPECT_EQ(cache().programCount(), 3u);

  const auto& def = cache().getDefaultProgram();
  ASSERT_TRUE(def);
  EXPECT_TRUE(def->isDefault);
  EXPECT_EQ(cache().getDefaultProgram(), def);
  EXPECT_NE(def, gray);
}

TEST_F(ShaderCacheTest, StateKeepsVectorUniformsByName) {
  auto state = ProgramState::create(
      cache().getProgram("res/shader/AdvanceShader.vsh", "res/shader/AdvanceShader.fsh"));
  state->setUniformVec3("lineColor", 1, 0.834f, 0);
  state->setUniformFloat("amount", 0.5f);
  auto line = state->getUniform("lineColor");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->count, 3);
  EXPECT_FLOAT_EQ(line->values[1], 0.834f);
  // The new value also changes the component count from 3 to 4, so readers must go by count and
  // not by an earlier type.
  state->setUniformVec4("lineColor", 1, 1, 1, 0.5f);  // set again: replaced whole
  EXPECT_EQ(state->getUniform("lineColor")->count, 4);
  EXPECT_EQ(state->getUniform("amount")->count, 1);
  EXPECT_FALSE(state->getUniform("none"));
  // Only lineColor and amount are stored: setting a name twice keeps one entry, and asking for an
  // unknown name adds none.
  EXPECT_EQ(state->uniforms().size(), 2u);
  // Two nodes with the same program keep their own values.
  auto other = ProgramState::create(state->getProgram());
  EXPECT_EQ(other->getProgram(), state->getProgram());
  EXPECT_TRUE(other->uniforms().empty());
}
