#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "base/files.h"

// Renaming and deleting saved sessions. The path comes from the page, so nothing is touched that does not pass
// `check_saved_session`. Blocking file work.

namespace quorvel {

/// The canonical path, when that is a regular `.jsonl` file somewhere inside the agent folder's `sessions`.
Result<fs::path> check_saved_session(const fs::path& agent_dir, const fs::path& path);

Status delete_saved_session(const fs::path& agent_dir, const fs::path& path);

/// Appends a name record, as the CLI would, and answers the title that the listing makes of it. The file is never
/// rewritten, so the CLI may be appending to it meanwhile.
Result<std::string> rename_saved_session(const fs::path& agent_dir, const fs::path& path, std::string_view name,
                                         std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace quorvel
