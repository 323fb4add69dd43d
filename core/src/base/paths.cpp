/*
 * Resolves, compares and lists paths, and opens or removes files by walking down from the root one
 * descriptor at a time. The plain queries turn errors into a no or a shorter list, while the rest
 * pass the system's error on. Opening and removing share `open_canonical_folder` for the parent
 * and then act on the last name relative to it, so they expect a path without links, as
 * `canonical_path` returns.
 */
#include "base/paths.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace quorvel {
namespace {

Result<UniqueFd> open_canonical_folder(const fs::path& path) {
  UniqueFd folder;
  for (const fs::path& name : path) {
    // The first name is "/", for which the system ignores the descriptor.
    const int next = ::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A link in the place of a folder ends up here, since O_NOFOLLOW with O_DIRECTORY refuses it.
    if (next < 0) return os_error(errno);
    folder = UniqueFd(next);
  }
  return folder;
}

}  // namespace

Result<fs::path> canonical_path(const fs::path& path) {
  // The system reads a path only up to its first NUL, and would resolve a different, shorter one.
  if (holds_nul(path)) return os_error(EINVAL);
  std::error_code failure;
  fs::path canonical = fs::canonical(path, failure);
  if (failure) return os_error(failure.value());
  return canonical;
}

bool is_file(const fs::path& path) {
  std::error_code ignored;
  return !holds_nul(path) && fs::is_regular_file(path, ignored);
}

bool is_folder(const fs::path& path) {
  std::error_code ignored;
  return !holds_nul(path) && fs::is_directory(path, ignored);
}

std::optional<fs::path> path_below(const fs::path& folder, const fs::path& path) {
  // Compares whole names, not characters: `/a/bc` is not below `/a/b`, while `/a/b/c` gives `c`.
  auto [unmatched, name] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  if (unmatched != folder.end()) return std::nullopt;
  fs::path below;
  for (; name != path.end(); ++name) below /= *name;
  return below;
}

std::vector<fs::path> folder_entries(const fs::path& folder, std::size_t limit) {
  std::vector<fs::path> entries;
  if (holds_nul(folder)) return entries;
  std::error_code failure;
  // An error on opening or advancing makes the iterator equal to the end, so the entries read
  // until then are returned.
  for (fs::directory_iterator entry(folder, failure); entry != end(entry) && entries.size() < limit;
       entry.increment(failure)) {
    entries.push_back(entry->path());
  }
  return entries;
}

Result<UniqueFd> open_canonical_file(const fs::path& file, int flags) {
  const auto folder = open_canonical_folder(file.parent_path());
  if (!folder) return folder.error();
  // The walk covered the parents only; the flag extends the refusal of links to the last name.
  return open_regular_file_at(folder->get(), file.filename(), flags | O_NOFOLLOW);
}

Status remove_canonical_file(const fs::path& file) {
  const auto folder = open_canonical_folder(file.parent_path());
  if (!folder) return folder.error();
  // Without flags this refuses a folder, and removes a link itself rather than its target.
  if (::unlinkat(folder->get(), file.filename().c_str(), 0) != 0) return os_error(errno);
  return {};
}

}  // namespace quorvel
