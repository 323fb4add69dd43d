/*
 * Makes a link for an HTML file: the path is checked first, then, under the slot's lock, the
 * running server is reused or replaced.
 */
#include "preview/slot.h"

#include "base/runtime.h"
#include "base/text.h"
#include "preview/target.h"

namespace quorvel {

awaitable<Result<PreviewLink>> serve_preview(PreviewSlot& slot, std::string path, std::optional<std::string> cwd) {
  // Blocking work is done before the lock is taken, so a slow disk does not keep other calls
  // waiting for the slot.
  const auto target = co_await run_blocking([&] { return preview_target(path, cwd); });
  if (!target) co_return target.error();

  const auto guard = co_await slot.lock();
  std::optional<PreviewServer>& server = *guard;
  if (!server || server->root() != target->root) {
    server.reset();
    auto started = start_preview_server(co_await asio::this_coro::executor, target->root);
    if (!started) co_return Error{"could not start the preview server: " + started.error().text};
    server.emplace(std::move(*started));
  }
  co_return PreviewLink{
      .url = "http://127.0.0.1:" + std::to_string(server->port()) + target->url_path,
      .path = to_valid_utf8(target->file.native()),
  };
}

}  // namespace quorvel
