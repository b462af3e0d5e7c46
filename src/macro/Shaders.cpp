/*
 * Swaps the shader program of a single node; setGray uses the same path to put the grey program on
 * or take it off.
 */
#include "src/macro/Shaders.h"

#include "engine/platform/ShaderCache.h"
#include "engine/render/Drawable.h"

namespace vx {

namespace {
// The node's own program state, and the drawable's copy the renderer draws with.
void putProgram(engine::Node& node, const engine::ProgramStatePtr& state) {
  node.setGLProgramState(state);
  if (auto* drawable = dynamic_cast<engine::Drawable*>(&node)) drawable->setProgramState(state);
}
}  // namespace

engine::ProgramStatePtr setShader(engine::Node& node, std::string_view vsh, std::string_view fsh) {
  auto program = engine::ShaderCache::getInstance().getProgram(vsh, fsh);
  if (!program) return nullptr;
  // A fresh state per call: nodes may share the program but not the uniforms set on it.
  auto state = engine::ProgramState::create(std::move(program));
  putProgram(node, state);
  return state;
}

void setGray(engine::Node& node, bool gray) {
  if (gray)
    setShader(node, kGrayVsh, kGrayFsh);
  else
    putProgram(node, nullptr);
}

}  // namespace vx
