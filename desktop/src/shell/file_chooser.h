#pragma once

#include <webkit2/webkit2.h>

namespace quorvel {

/// The engine's file chooser heeds the types in a file input's `accept` list but not its extensions, and so would
/// show the composer nothing but images. This adds the extensions.
void complete_file_chooser_filter(WebKitWebView* view);

}  // namespace quorvel
