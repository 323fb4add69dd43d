#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

// The conversations that the CLI has saved, one JSON-lines file each. It may be appending to them at any time.
// Blocking file work; nothing is cached.

namespace quorvel {

struct SessionSummary {
  std::string path;
  std::string id;
  /// May be empty.
  std::string title;
  std::uint64_t modified_ms = 0;
  /// The `path` of the session that this one was branched from.
  std::optional<std::string> parent_path;
};

/// The folder under `sessions` for a project folder. Different project folders can share one.
std::string session_folder_name(std::string_view cwd);

/// The newest `limit` sessions of exactly the project folder `cwd`, newest first. Only the first 2 MiB of a file are
/// read, and whatever is unreadable is left out.
std::vector<SessionSummary> list_session_summaries(const fs::path& agent_dir, std::string_view cwd, std::size_t limit);

}  // namespace quorvel
