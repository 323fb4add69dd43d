/*
 * Passes a failed read on as the error, and an empty result as null.
 */
#include "commands/clipboard.h"

#include "shell/clipboard.h"

namespace quorvel {

awaitable<Answer> clipboard_image(App& /*app*/) {
  const auto url = co_await read_clipboard_image();
  if (!url) co_return url.error();
  co_return value_or_null(*url);
}

}  // namespace quorvel
