#pragma once

#include <webkit2/webkit2.h>

#include "shell/app_context.h"

namespace quorvel {

/// Serves the embedded assets as quorvel://app/... under the content security policy. `app` must outlive `context`.
void register_asset_scheme(WebKitWebContext* context, const AppContext& app);

}  // namespace quorvel
