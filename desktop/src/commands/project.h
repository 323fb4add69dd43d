#pragma once

#include <optional>
#include <string>

#include "app.h"

namespace quorvel {

/// Answers the new folder's path.
Answer create_workspace(App& app, const std::optional<std::string>& name);
awaitable<Answer> git_info(App& app, std::string cwd);
awaitable<Answer> list_project_files(App& app, std::string cwd);

}  // namespace quorvel
