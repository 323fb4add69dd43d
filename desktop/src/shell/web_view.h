#pragma once

#include <functional>

#include <webkit2/webkit2.h>

#include "shell/app_context.h"

namespace quorvel {

/// A floating view with the application's storage, scheme and policies, that has loaded nothing yet.
/// `app` must outlive it.
WebKitWebView* create_web_view(const AppContext& app);

/// Makes the loaded page's background the view's own, which shows wherever the page has not been painted yet, and the
/// colour of the screen it shows first the window's, which shows until the engine's first frame. `done` is called
/// whether or not the page could say.
void adopt_page_background(WebKitWebView* view, std::function<void()> done);

/// Paints the page's colours where it has not painted yet, from then on: `page` in the view, `screen` in the window
/// around it, as `adopt_page_background` does at the start. For the colours that change while the page stays.
void show_page_colours(WebKitWebView* view, const GdkRGBA& page, const GdkRGBA& screen);

}  // namespace quorvel
