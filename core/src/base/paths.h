#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/files.h"

// Finding out where a path really leads, and acting on that place and no other. Blocking.

namespace quorvel {

/// The absolute path of an existing entry, with every link and dot component resolved.
Result<fs::path> canonical_path(const fs::path& path);

/// Both follow links, and any error counts as no.
bool is_file(const fs::path& path);
bool is_folder(const fs::path& path);

/// What follows `folder` in `path` (empty for the folder itself), or nothing when `path` lies elsewhere.
/// Both must be canonical.
std::optional<fs::path> path_below(const fs::path& folder, const fs::path& path);

/// The first `limit` entries in the system's order; none when the folder cannot be read.
std::vector<fs::path> folder_entries(const fs::path& folder,
                                     std::size_t limit = std::numeric_limits<std::size_t>::max());

/// Opens the regular file at a canonical path, and fails if a link has taken the place of any of its components
/// since. What was checked about the path therefore holds for the file.
Result<UniqueFd> open_canonical_file(const fs::path& file, int flags);

/// Removes a file, with the promise of `open_canonical_file`.
Status remove_canonical_file(const fs::path& file);

}  // namespace quorvel
