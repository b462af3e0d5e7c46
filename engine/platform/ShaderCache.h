// Shader programs by the pair of files they are built from: the same vertex and fragment
// paths always give the same program object, different pairs different ones. Also holds the
// engine's default program, which a node gets back when its own program is taken off.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/ShaderProgram.h"

namespace engine {

class ShaderCache {
 public:
  static ShaderCache& getInstance();
  static void reset();

  // The program of a vertex and fragment file pair, made on first use. Null when a path is
  // empty or leaves the resource root. Absent files still give a program: the renderer then
  // draws the node as it would without one.
  ShaderProgramPtr getProgram(std::string_view vertexPath, std::string_view fragmentPath);
  bool hasProgram(std::string_view vertexPath, std::string_view fragmentPath) const;
  // The default texture-and-colour program (one object for the life of the cache).
  const ShaderProgramPtr& getDefaultProgram() const { return default_; }
  std::size_t programCount() const { return programs_.size(); }

 private:
  ShaderCache();
  ShaderProgramPtr default_;
  std::map<std::pair<std::string, std::string>, ShaderProgramPtr> programs_;
};

}  // namespace engine
