#pragma once

#include <string>

#include <webkit2/webkit2.h>

namespace quorvel {

/// Trust boundary: keeps the top frame on `page_url` whatever is dropped, clicked or scripted, and lets no page open a
/// window, raise a dialog, ask for a password, print or download a file. Frames inside the page may browse the web.
void confine_to_page(WebKitWebView* view, const std::string& page_url);

}  // namespace quorvel
