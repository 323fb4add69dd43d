/*
 * Checks what the page wants to see before anything is opened, and answers with the first error.
 * Web addresses and files go to the desktop, while a preview is served through the slot in
 * `AppState`.
 */
#include "commands/opening.h"

#include "app_state.h"
#include "base/text.h"
#include "project/path_check.h"
#include "shell/opener.h"

namespace quorvel {

Answer open_external(App& /*app*/, const std::string& url) {
  if (const auto checked = check_web_address(url); !checked) return checked.error();
  return null_or_error(open_url(url));
}

Answer open_path(App& /*app*/, const std::string& path, const std::optional<std::string>& cwd) {
  const auto file = resolve_file_path(path, cwd);
  if (!file) return file.error();
  // A Linux file name can hold any bytes, so the resolved path may not be valid text even though
  // the page sent a string.
  if (!is_valid_utf8(file->native())) return path_not_valid_text();
  return null_or_error(open_file(*file));
}

awaitable<Answer> preview_file(App& app, std::string path, std::optional<std::string> cwd) {
  const auto link = co_await serve_preview(app.state.preview_server, std::move(path), std::move(cwd));
  if (!link) co_return link.error();
  co_return OrderedJson{{"url", link->url}, {"path", link->path}};
}

}  // namespace quorvel
