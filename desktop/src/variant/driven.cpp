// Whoever drives the window can call every command, and whoever sets the update key can install anything.
// This file is never part of the product.

#include "base/environment.h"
#include "build_settings.h"
#include "shell/glib.h"
#include "variant/variant.h"

namespace quorvel::variant {

WebKitWebView* new_web_view(WebKitWebContext* context) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "is-controlled-by-automation", TRUE, nullptr));
  connect(context, "automation-started", [view](WebKitWebContext*, WebKitAutomationSession* session) {
    connect(session, "create-web-view", [view](WebKitAutomationSession*) { return view; });
  });
  return view;
}

UpdateSettings update_settings() {
  return {environment_text("QUORVEL_TEST_UPDATE_URL").value_or(build::kUpdateUrl),
          environment_text("QUORVEL_TEST_UPDATE_PUBKEY").value_or(build::kUpdateKey)};
}

}  // namespace quorvel::variant
