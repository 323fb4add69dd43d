#pragma once

#include <webkit2/webkit2.h>

#include "update/updater.h"

// All that sets the driven program, which tests and benchmarks use, apart from the product.

namespace quorvel::variant {

WebKitWebView* new_web_view(WebKitWebContext* context);

UpdateSettings update_settings();

}  // namespace quorvel::variant
