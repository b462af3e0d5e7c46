// A program put on one node together with the uniform values that node draws with. Uniforms
// are vectors of one to four floats by name.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ShaderProgram.h"

namespace engine {

class ProgramState {
 public:
  struct Uniform {
    std::array<float, 4> values{};
    int count = 0;  // 1 to 4
    bool operator==(const Uniform&) const = default;
  };

  explicit ProgramState(ShaderProgramPtr program) : program_(std::move(program)) {}
  static std::shared_ptr<ProgramState> create(ShaderProgramPtr program) {
    return std::make_shared<ProgramState>(std::move(program));
  }

  const ShaderProgramPtr& getProgram() const { return program_; }

  void setUniformFloat(std::string_view name, float x);
  void setUniformVec2(std::string_view name, float x, float y);
  void setUniformVec3(std::string_view name, float x, float y, float z);
  void setUniformVec4(std::string_view name, float x, float y, float z, float w);
  // The values set under a name; nothing when none were.
  std::optional<Uniform> getUniform(std::string_view name) const;
  const std::map<std::string, Uniform, std::less<>>& uniforms() const { return uniforms_; }

 private:
  void set(std::string_view name, Uniform u);
  ShaderProgramPtr program_;
  std::map<std::string, Uniform, std::less<>> uniforms_;
};

using ProgramStatePtr = std::shared_ptr<ProgramState>;

}  // namespace engine
