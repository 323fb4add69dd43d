#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <webkit2/webkit2.h>

// What is painted where the page has not painted yet: in the window until the engine's first frame, and wherever the
// window grows until the engine has drawn there. Main thread only.

namespace quorvel {

/// Both opaque.
struct PageColours {
  /// The body's: the view's own background.
  GdkRGBA page;
  /// The screen's, the outermost layer inside the body that paints: the window's background around the view.
  GdkRGBA screen;
};

/// Exactly `#rrggbb #rrggbb` in lower case, as the page's bridge script writes them, or nothing: no name, no alpha and
/// no other notation, so that the page can ask for nothing but two opaque colours.
std::optional<PageColours> parse_page_colours(std::string_view text);

/// Paints them from now on, until the next.
void show_page_colours(WebKitWebView* view, const PageColours& colours);

/// Asks the loaded page for its colours once its scripts have chosen the theme, and shows them. `done` is called
/// whether or not the page could say.
void adopt_page_colours(WebKitWebView* view, std::function<void()> done);

}  // namespace quorvel
