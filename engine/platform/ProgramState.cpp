/*
 * Keeps the uniform values of one program by name. The typed setters pack their floats with a
 * count and go through set(), which replaces the whole former value, so a name can change from two
 * floats to four.
 */
#include "engine/platform/ProgramState.h"

namespace engine {

void ProgramState::set(std::string_view name, Uniform u) {
  uniforms_.insert_or_assign(std::string(name), u);
}

void ProgramState::setUniformFloat(std::string_view name, float x) {
  set(name, {{x}, 1});
}

void ProgramState::setUniformVec2(std::string_view name, float x, float y) {
  set(name, {{x, y}, 2});
}

void ProgramState::setUniformVec3(std::string_view name, float x, float y, float z) {
  set(name, {{x, y, z}, 3});
}

void ProgramState::setUniformVec4(std::string_view name, float x, float y, float z, float w) {
  set(name, {{x, y, z, w}, 4});
}

std::optional<ProgramState::Uniform> ProgramState::getUniform(std::string_view name) const {
  // The map's std::less<> comparator lets the string_view be looked up without building a
  // std::string.
  auto it = uniforms_.find(name);
  if (it == uniforms_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
