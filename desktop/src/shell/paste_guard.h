#pragma once

#include <webkit2/webkit2.h>

namespace quorvel {

/// To paste, the engine stops the whole page until the clipboard's owner has answered, for minutes if that program
/// hangs. This asks the owner first, and lets a paste through only when it answers. Call it once.
void guard_pasting(WebKitWebView* view);

}  // namespace quorvel
