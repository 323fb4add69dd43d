#pragma once

#include <functional>

#include <webkit2/webkit2.h>

#include "base/runtime.h"

namespace quorvel {

/// The engine tells the page of a drop but withholds its files. This reads the files that another program drops on the
/// view and repeats the drop, with them, on the top frame's element under the pointer. `runtime` must outlive the view.
void hand_over_dropped_files(WebKitWebView* view, Runtime& runtime);

/// A paste of files that another program copied shows the page no file either. This reads the local files among `uris`,
/// within the same limits as a drop, and pastes them on the top frame's focused element. `done` learns whether the page
/// took them; it is told no at once when none of the URIs names a local file. Main thread.
void hand_over_pasted_files(WebKitWebView* view, Runtime& runtime, char* const* uris,
                            std::function<void(bool taken)> done);

}  // namespace quorvel
