#pragma once

#include <webkit2/webkit2.h>

namespace quorvel {

/// Gives a `<select>`'s drop-down list the page's colours. GTK draws that list, and would follow the desktop's theme
/// whichever one the user chose in the application.
void colour_option_lists(WebKitWebView* view);

}  // namespace quorvel
