#pragma once

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "base/files.h"

namespace quorvel {

/// A fresh folder, removed with all it holds.
class TempDir {
 public:
  TempDir() {
    std::string name = fs::temp_directory_path() / "quorvel-test-XXXXXX";
    path_ = fs::canonical(::mkdtemp(name.data()));
  }
  TempDir(TempDir&&) = delete;
  ~TempDir() { fs::remove_all(path_); }

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& relative) const { return path_ / relative; }

  /// Writes a file, making the folders above it, and answers its path.
  fs::path write(const fs::path& relative, std::string_view content) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  fs::path path_;
};

}  // namespace quorvel
