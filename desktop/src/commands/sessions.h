#pragma once

#include <string>

#include "app.h"

namespace quorvel {

Answer list_sessions(App& app, const std::string& cwd);
/// Answers the new title.
Answer rename_session(App& app, const std::string& path, const std::string& name);
Answer delete_session(App& app, const std::string& path);

}  // namespace quorvel
