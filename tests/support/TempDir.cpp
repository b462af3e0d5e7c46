#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace vxtest {

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "vxtest-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path TempDir::write(std::string_view relative, std::string_view content) const {
  fs::path file = path_ / fs::path(relative);
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  // The resource root's listing and resolutions are kept while the client runs; a test that
  // writes files (under a root or not) starts them over, so the files are seen.
  engine::FileUtils::getInstance().purgeCachedEntries();
  return file;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace vxtest
