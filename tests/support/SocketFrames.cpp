/*
 * Concatenates byte frames in their given order, adding nothing between them.
 */
#include "tests/support/SocketFrames.h"

namespace vxtest {

Bytes merged(const std::vector<Bytes>& frames) {
  Bytes out;
  for (const auto& f : frames) out.insert(out.end(), f.begin(), f.end());
  return out;
}

}  // namespace vxtest
