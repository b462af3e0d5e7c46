// Runs a shell command for tests that start the project's programs: everything it printed on
// its standard output, and its wait status.
#pragma once

#include <string>

namespace vxtest {

struct CommandOutput {
  std::string out;
  int status = -1;  // as pclose gives it; -1 when the command could not be started
};

CommandOutput runCommand(const std::string& command);

}  // namespace vxtest
