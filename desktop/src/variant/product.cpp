/*
 * Supplies a view without automation, and update settings taken from the build settings alone.
 */
#include "build_settings.h"
#include "variant/variant.h"

namespace quorvel::variant {

WebKitWebView* new_web_view(WebKitWebContext* context) {
  return WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
}

UpdateSettings update_settings() {
  return {build::kUpdateUrl, build::kUpdateKey};
}

}  // namespace quorvel::variant
