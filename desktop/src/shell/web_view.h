#pragma once

#include <webkit2/webkit2.h>

#include "shell/app_context.h"

namespace quorvel {

/// A floating view with the application's storage, scheme and policies, that has loaded nothing yet.
/// `app` must outlive it.
WebKitWebView* create_web_view(const AppContext& app);

}  // namespace quorvel
