#pragma once

#include <optional>
#include <string>

#include "app.h"

// Showing a link or a file: with the desktop's default handler, or in the in-app browser.

namespace quorvel {

Answer open_external(App& app, const std::string& url);
Answer open_path(App& app, const std::string& path, const std::optional<std::string>& cwd);
awaitable<Answer> preview_file(App& app, std::string path, std::optional<std::string> cwd);

}  // namespace quorvel
