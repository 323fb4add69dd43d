#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/task.h"

// Neither query fails: without git, or outside a repository, the answer is an empty one. There is no time limit, and
// a slow git occupies no thread.

namespace quorvel {

struct GitInfo {
  /// "HEAD" when it is detached; none before the first commit.
  std::optional<std::string> branch;
  /// How many changed and untracked entries git reports.
  std::size_t dirty = 0;
};

awaitable<GitInfo> query_git_info(std::string cwd);

/// At most 300 paths below `cwd` that git does not ignore; when git names none, the folder's own visible files.
awaitable<std::vector<std::string>> query_project_files(std::string cwd);

}  // namespace quorvel
