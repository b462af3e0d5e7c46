// A shader program as a record: the pair of source files it is built from. Nothing is compiled
// here; a renderer draws a node with a program as well as it can from its files and uniforms.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct ShaderProgram {
  std::string vertexPath;    // asset path in normal form; empty for the default program
  std::string fragmentPath;  // likewise
  // The engine's own texture-and-colour program that every node starts with.
  bool isDefault = false;
};

using ShaderProgramPtr = std::shared_ptr<const ShaderProgram>;

}  // namespace engine
