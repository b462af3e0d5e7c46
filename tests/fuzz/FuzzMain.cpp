// The libFuzzer entry of one target, named at compile time by VX_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/targets/FuzzTargets.h"

namespace {
const vxfuzz::FuzzTarget* target = nullptr;
}

// libFuzzer calls this once before the first input, so the lookup happens here and not per run; an
// unknown name aborts, because LLVMFuzzerTestOneInput dereferences target without a check.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  target = vxfuzz::findTarget(VX_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target %s\n", VX_FUZZ_TARGET);
    std::abort();
  }
  vxfuzz::prepareProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vxfuzz::runOne(*target, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
