#include "shell/page_policy.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "build_settings.h"
#include "shell/glib.h"

namespace quorvel {
namespace {

/// The engine does not say which frame is about to navigate, so this only turns away what no frame may load.
bool may_navigate(WebKitWebView* view, WebKitNavigationPolicyDecision* decision, std::string_view page_url) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
  const std::string_view uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Loading the page anew would lose every open conversation. Only when the shell has asked for it is the view
  // loading already.
  if (uri == page_url) return build::kDevServer || webkit_web_view_is_loading(view);
  // Not about:blank: it has no response at which the top frame could still be stopped. A new frame is blank anyway.
  constexpr std::array<std::string_view, 5> kFrameContent = {"http:", "https:", "blob:http", "data:", "about:srcdoc"};
  return std::any_of(kFrameContent.begin(), kFrameContent.end(), [&](auto prefix) { return uri.starts_with(prefix); });
}

/// A response does tell the top frame from the others, and comes before the old document is given up.
bool may_show(WebKitResponsePolicyDecision* decision, std::string_view page_url) {
  if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) {
    return webkit_response_policy_decision_is_mime_type_supported(decision);
  }
  return webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(decision)) == page_url;
}

bool is_editing_entry(WebKitContextMenuItem* item) {
  switch (webkit_context_menu_item_get_stock_action(item)) {
    case WEBKIT_CONTEXT_MENU_ACTION_CUT:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
    case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
    case WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD:
      return true;
    default:
      return false;
  }
}

/// Answers whether anything is left.
bool keep_editing_entries(WebKitContextMenu* menu) {
  for (guint position = webkit_context_menu_get_n_items(menu); position-- > 0;) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, position);
    if (!is_editing_entry(item)) webkit_context_menu_remove(menu, item);
  }
  return webkit_context_menu_get_n_items(menu) > 0;
}

/// Answers as a user who never looks would: each returns at once, so a page that calls one in a loop runs on.
gboolean answer_unseen(WebKitWebView* /*view*/, WebKitScriptDialog* dialog) {
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
      break;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
      break;
    case WEBKIT_SCRIPT_DIALOG_ALERT:
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // Given no text, a prompt answers null, as when cancelled.
      break;
  }
  return TRUE;
}

}  // namespace

void confine_to_page(WebKitWebView* view, const std::string& page_url) {
  connect(view, "decide-policy",
          [page_url](WebKitWebView* self, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) -> gboolean {
            const bool allowed = (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                                  may_navigate(self, WEBKIT_NAVIGATION_POLICY_DECISION(decision), page_url)) ||
                                 (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE &&
                                  may_show(WEBKIT_RESPONSE_POLICY_DECISION(decision), page_url));
            (allowed ? webkit_policy_decision_use : webkit_policy_decision_ignore)(decision);
            return TRUE;
          });
  // Unhandled, a load that fails before its response would replace the page by an error page.
  connect(view, "load-failed", [](WebKitWebView*, WebKitLoadEvent, char*, GError*) -> gboolean { return TRUE; });
  connect(view, "context-menu",
          [](WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*) -> gboolean {
            return !keep_editing_entries(menu);
          });
  // Trust boundary. Every frame's alert, confirm and prompt come here. The engine's own dialog would cover the window
  // under the application's name, hold it until answered, and hand what is typed to the framed page.
  g_signal_connect(view, "script-dialog", G_CALLBACK(answer_unseen), nullptr);
  // Any frame's print() asks for the engine's print dialog, which holds the window as those would; no page prints.
  connect(view, "print", [](WebKitWebView*, WebKitPrintOperation*) -> gboolean { return TRUE; });
  // A site's request for a password: the engine's form would cover the whole window, under a name the site chooses,
  // as often as the page asks. The frame shows the site's refusal instead. A proxy's is the user's own to answer.
  connect(view, "authenticate", [](WebKitWebView*, WebKitAuthenticationRequest* request) -> gboolean {
    if (webkit_authentication_request_is_for_proxy(request)) return FALSE;
    webkit_authentication_request_cancel(request);
    return TRUE;
  });
  connect(webkit_web_view_get_context(view), "download-started",
          [](WebKitWebContext*, WebKitDownload* download) { webkit_download_cancel(download); });
}

}  // namespace quorvel
