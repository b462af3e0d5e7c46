// Every seed and every saved crash input of every fuzz target, run once through the target's
// entry point: what was found and mended stays mended, and the seeds keep working inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace vxfuzz {
// Test names and messages show a target by its name.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << target.name;
}
}  // namespace vxfuzz

namespace {

std::vector<fs::path> inputsOf(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec) && entry.path().filename().string().front() != '.') {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzReplay : public ::testing::TestWithParam<vxfuzz::FuzzTarget> {};

TEST_P(FuzzReplay, EveryCorpusAndCrashInputRunsThrough) {
  const auto& target = GetParam();
  const fs::path root = VX_FUZZ_DIR;
  auto seeds = inputsOf(root / "corpus" / std::string(target.name));
  EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
  auto crashes = inputsOf(root / "crashes" / std::string(target.name));
  seeds.insert(seeds.end(), crashes.begin(), crashes.end());
  for (const auto& file : seeds) {
    SCOPED_TRACE(file.string());
    vxfuzz::runOne(target, vxtest::readFile(file));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::ValuesIn(vxfuzz::targets().begin(), vxfuzz::targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
