/*
 * Runs a command through popen, drains its output to end of file, then lets pclose wait for it and
 * give the status.
 */
#include "tests/support/Command.h"

#include <array>
#include <cstdio>

namespace vxtest {

CommandOutput runCommand(const std::string& command) {
  CommandOutput result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) {
    result.out.append(buf.data(), n);
  }
  result.status = pclose(pipe);
  return result;
}

}  // namespace vxtest
