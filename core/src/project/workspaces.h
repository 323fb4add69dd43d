#pragma once

#include <string_view>

#include "base/files.h"

namespace quorvel {

/// Creates a fresh folder under `workspaces` in the agent folder and answers its path. Any `name` will do: it is made
/// into one safe path component, and numbered when it is taken.
Result<fs::path> create_workspace_folder(const fs::path& agent_dir, std::string_view name);

}  // namespace quorvel
