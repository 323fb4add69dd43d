/*
 * Wraps blocking system calls so that failures come back as values. Opening goes through one
 * function that checks the file's type on the open descriptor, and the read and write loops
 * beneath the whole-file functions absorb short transfers and interrupted calls. Replacing goes
 * through a temporary file and a rename, while copies are hard links, so a copy keeps the old
 * bytes when its original is replaced.
 */
#include "base/files.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

Status write_and_rename(const fs::path& target, const fs::path& temporary, std::string_view bytes) {
  const auto file = open_regular_file(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
  if (!file) return file.error();
  struct stat old {};
  // Set before any byte is written, so the contents never lie under wider permissions than the
  // target's. Without a target, stat fails and the creation mode stands.
  if (::stat(target.c_str(), &old) == 0 && ::fchmod(file->get(), old.st_mode & 07777) != 0) return os_error(errno);
  if (auto written = write_all(file->get(), bytes); !written) return written;
  // Synced before the rename, or a power cut could leave the target's name on a file whose bytes
  // never reached the disk.
  if (::fsync(file->get()) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) return os_error(errno);
  return {};
}

}  // namespace

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

bool holds_nul(const fs::path& path) {
  return path.native().find('\0') != std::string::npos;
}

Result<UniqueFd> open_regular_file(const fs::path& path, int flags, unsigned mode) {
  return open_regular_file_at(AT_FDCWD, path, flags, mode);
}

Result<UniqueFd> open_regular_file_at(int folder, const fs::path& path, int flags, unsigned mode) {
  if (holds_nul(path)) return os_error(EINVAL);
  // O_NONBLOCK keeps the open of a FIFO from waiting for its other end. The type is then checked
  // on the descriptor, so a change of the path in between makes no difference.
  UniqueFd file(::openat(folder, path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0) return os_error(errno);
  if (!S_ISREG(status.st_mode)) return os_error(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  return file;
}

Result<std::string_view> read_at(int fd, std::uint64_t offset, std::span<char> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const ssize_t count = ::pread(fd, &buffer[filled], buffer.size() - filled, static_cast<off_t>(offset + filled));
    if (count == 0) break;
    if (count < 0 && errno != EINTR) return os_error(errno);
    if (count > 0) filled += count;
  }
  return std::string_view(buffer.data(), filled);
}

Result<std::string> read_file(const fs::path& path, std::size_t limit) {
  const auto file = open_regular_file(path, O_RDONLY);
  if (!file) return file.error();
  std::string bytes;
  for (char buffer[65536];;) {
    // With a limit of 100000 the rounds ask for 65536 and then 34464 bytes; the second is shorter
    // than the buffer and ends the loop. At exactly 65536 a second round asks for none.
    const auto chunk = read_at(file->get(), bytes.size(), {buffer, std::min(sizeof buffer, limit - bytes.size())});
    if (!chunk) return chunk.error();
    bytes += *chunk;
    if (chunk->size() < sizeof buffer) return bytes;
  }
}

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno != EINTR) return os_error(errno);
    if (count > 0) bytes.remove_prefix(count);
  }
  return {};
}

Status append_whole(int fd, std::string_view bytes) {
  const off_t old_end = ::lseek(fd, 0, SEEK_END);
  if (old_end < 0) return os_error(errno);
  Status written = write_all(fd, bytes);
  if (written) return written;
  // A file that has grown by more than a part of `bytes` has another writer, whose work must stay.
  const off_t grown = ::lseek(fd, 0, SEEK_END) - old_end;
  // With an old end of 1000 and 50 bytes to add, a growth of 20 is cut back to 1000. The write's
  // own error is the answer unless the cut fails too.
  if (grown > 0 && std::cmp_less(grown, bytes.size()) && ::ftruncate(fd, old_end) != 0) return os_error(errno);
  return written;
}

Status replace_file(const fs::path& target, const fs::path& temporary, std::string_view bytes) {
  Status replaced = write_and_rename(target, temporary, bytes);
  if (!replaced) ::unlink(temporary.c_str());
  return replaced;
}

Result<fs::path> follow_links(const fs::path& path) {
  fs::path current = path;
  // As many links as the kernel follows in one lookup.
  for (int hop = 0; hop <= 40; ++hop) {
    std::error_code failure;
    const fs::path target = fs::read_symlink(current, failure);
    // Invalid argument means that the name exists and is no link; a missing name is where a
    // dangling chain ends.
    if (failure == std::errc::invalid_argument || failure == std::errc::no_such_file_or_directory) return current;
    if (failure) return os_error(failure.value());
    // From /a/b/link, the target ../c gives /a/b/../c.
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return os_error(ELOOP);
}

Result<fs::path> keep_copy(const fs::path& file, std::string_view label) {
  const std::string first = file.native() + "." + std::string(label);
  for (int number = 1; number <= 1000; ++number) {
    // The label "old" gives file.old, then file.old.2, up to file.old.1000.
    const std::string name = number == 1 ? first : first + "." + std::to_string(number);
    // A second link to the same bytes: no copy to go wrong half-way, and it fails rather than replace a name.
    if (::link(file.c_str(), name.c_str()) == 0) return fs::path(name);
    if (errno != EEXIST) return os_error(errno);
  }
  return os_error(EEXIST);
}

Result<fs::path> executable_path() {
  std::error_code failure;
  fs::path path = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return os_error(failure.value());
  // How the kernel marks a program whose file an update has replaced. The new one lies at the old path.
  constexpr std::string_view kReplaced = " (deleted)";
  if (path.native().ends_with(kReplaced)) path = path.native().substr(0, path.native().size() - kReplaced.size());
  return path;
}

fs::path resource_folder(const fs::path& executable) {
  // /usr/bin/app gives /usr/lib/quorvel-desktop.
  return executable.parent_path().parent_path() / "lib" / "quorvel-desktop";
}

}  // namespace quorvel
