#pragma once

#include <webkit2/webkit2.h>

#include "base/runtime.h"

namespace quorvel {

/// The engine tells the page of a drop but withholds its files. This reads the files that another program drops on the
/// view and repeats the drop, with them, on the top frame's element under the pointer. `runtime` must outlive the view.
void hand_over_dropped_files(WebKitWebView* view, Runtime& runtime);

}  // namespace quorvel
