#pragma once

#include <optional>
#include <string>

#include "base/async_mutex.h"
#include "preview/server.h"

namespace quorvel {

/// Holds the one server that may run at a time.
using PreviewSlot = AsyncMutex<std::optional<PreviewServer>>;

struct PreviewLink {
  /// Works until a call for another root replaces the server.
  std::string url;
  /// The file's canonical path, with which it can be served again.
  std::string path;
};

/// Has an HTML file served: by the running server when that has the right root, else by a new one in its place.
/// A refused path leaves the slot as it was; a failed start leaves it empty.
awaitable<Result<PreviewLink>> serve_preview(PreviewSlot& slot, std::string path, std::optional<std::string> cwd);

}  // namespace quorvel
