#include "src/macro/Shaders.h"

#include "engine/platform/ShaderCache.h"

namespace vx {

engine::ProgramStatePtr setShader(engine::Node& node, std::string_view vsh, std::string_view fsh) {
  auto program = engine::ShaderCache::getInstance().getProgram(vsh, fsh);
  if (!program) return nullptr;
  auto state = engine::ProgramState::create(std::move(program));
  node.setGLProgramState(state);
  return state;
}

void setGray(engine::Node& node, bool gray) {
  if (gray)
    setShader(node, kGrayVsh, kGrayFsh);
  else
    node.setGLProgramState(nullptr);
}

}  // namespace vx
