#pragma once

#include <webkit2/webkit2.h>

#include "base/runtime.h"

namespace quorvel {

/// To paste, the engine stops the whole page until the clipboard's owner has answered, for minutes if that program
/// hangs. This asks the owner first, and lets a paste through only when it answers. Files that another program copied
/// are handed over as a drop is. Call it once; `runtime` must outlive the view.
void guard_pasting(WebKitWebView* view, Runtime& runtime);

}  // namespace quorvel
