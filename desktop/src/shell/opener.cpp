/*
 * Hands addresses to the desktop's default handler through GIO; a file path is first made a URI,
 * so both share one launch and one error path.
 */
#include "shell/opener.h"

#include <gdk/gdk.h>

#include "shell/glib.h"

namespace quorvel {

Status open_url(const std::string& url) {
  // With the display's context the handler's window may take the focus.
  const ObjectPtr<GdkAppLaunchContext> context(gdk_display_get_app_launch_context(gdk_display_get_default()));
  g_autoptr(GError) failure = nullptr;
  if (!g_app_info_launch_default_for_uri(url.c_str(), G_APP_LAUNCH_CONTEXT(context.get()), &failure)) {
    return Error{failure != nullptr ? failure->message : "no program could be started to open it"};
  }
  return {};
}

Status open_file(const std::string& path) {
  const ObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  const g_autofree char* url = g_file_get_uri(file.get());
  return open_url(url);
}

}  // namespace quorvel
