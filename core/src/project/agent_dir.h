#pragma once

#include <optional>
#include <string>

#include "base/files.h"
#include "base/result.h"

namespace quorvel {

/// The data folder that the application shares with the CLI. Looked up anew on every call; it need not exist.
Result<fs::path> resolve_agent_dir();

/// `variable` exactly as given when it is not empty, else `.quorvel/agent` in the home folder.
std::optional<fs::path> default_agent_dir(const std::optional<std::string>& variable,
                                          const std::optional<fs::path>& home);

}  // namespace quorvel
