#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/result.h"

// Blocking file work. Every failure is the operating system's own text.

namespace quorvel {

namespace fs = std::filesystem;

/// Owns a file descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~UniqueFd();

  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

/// A path that holds a NUL would silently name another file, the one before the NUL.
bool holds_nul(const fs::path& path);

/// `open(2)` for regular files only: a FIFO or a device is refused without blocking. Children do not inherit it.
Result<UniqueFd> open_regular_file(const fs::path& path, int flags, unsigned mode = 0666);
Result<UniqueFd> open_regular_file_at(int folder, const fs::path& path, int flags, unsigned mode = 0666);

/// Reads from `offset` until `buffer` is full or the file ends, and answers the part of `buffer` that was filled.
Result<std::string_view> read_at(int fd, std::uint64_t offset, std::span<char> buffer);

/// The first `limit` bytes of a regular file.
Result<std::string> read_file(const fs::path& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

Status write_all(int fd, std::string_view bytes);

/// Adds `bytes` to a file opened with `O_APPEND`, whole or not at all: what a full disk let in is cut off again.
Status append_whole(int fd, std::string_view bytes);

/// Writes `temporary`, syncs it and renames it over `target`, so that a reader, and a power cut, find the old or the
/// new file whole. An existing target's permissions are kept. After a failure `temporary` is gone.
Status replace_file(const fs::path& target, const fs::path& temporary, std::string_view bytes);

/// Where a chain of symbolic links ends: `path` itself when it is no link, and a path that need not exist when the
/// last link dangles. A relative link counts from the folder that holds it. A loop fails as the kernel's lookup would.
Result<fs::path> follow_links(const fs::path& path);

/// Gives `file` a second name beside it, `{name}.{label}`, or `{name}.{label}.2` and upwards when that is taken, and
/// answers it. The bytes stay whole whatever later replaces `file`, and an earlier copy is never overwritten.
Result<fs::path> keep_copy(const fs::path& file, std::string_view label);

/// The running program's own file.
Result<fs::path> executable_path();

/// Where a package keeps what belongs to that program.
fs::path resource_folder(const fs::path& executable);

}  // namespace quorvel
