#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"

// What the page asks to have opened comes from a link in a conversation or from the agent, so it is checked here first.

namespace quorvel {

/// Turns typed text into the canonical path of an existing regular file. "~/" is the home folder; a relative path
/// counts from `project_folder` and may lead out of it.
Result<fs::path> resolve_file_path(std::string_view text, const std::optional<std::string>& project_folder);

/// `HOME`, or `USERPROFILE` when `HOME` is not set at all. An empty value is none.
std::optional<fs::path> home_dir_from_env();

/// For callers that need a resolved path as UTF-8.
Error path_not_valid_text();

/// Passes http and https addresses of at most 2048 bytes without white space or control characters.
Status check_web_address(std::string_view url);

}  // namespace quorvel
