// The shader helpers of vx: a program from a vertex and fragment file pair put on one node (its
// children keep theirs), and the grey look of disabled widgets.
#pragma once

#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/ProgramState.h"

namespace vx {

inline constexpr std::string_view kGrayVsh = "res/shader/gray.vsh";
inline constexpr std::string_view kGrayFsh = "res/shader/gray.fsh";

// Puts the program of the pair on the node (made once per pair for the process) and returns the
// node's program state, on which callers set uniforms. Null (node unchanged) for a refused path.
engine::ProgramStatePtr setShader(engine::Node& node, std::string_view vsh, std::string_view fsh);
// true (the default): the grey program; false: the default program back.
void setGray(engine::Node& node, bool gray = true);

}  // namespace vx
