// A fresh directory under the system's temporary directory for one test, removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vxtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the directory (parent folders made as needed) and gives its path. The
  // resource root's kept listing is dropped, so a root under this directory shows the file.
  std::filesystem::path write(std::string_view relative, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

// A whole file as text; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace vxtest
