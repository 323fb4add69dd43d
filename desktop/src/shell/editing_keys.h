#pragma once

#include <webkit2/webkit2.h>

namespace quorvel {

/// Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redoes, which the engine leaves to its embedder.
void bind_editing_keys(WebKitWebView* view);

}  // namespace quorvel
