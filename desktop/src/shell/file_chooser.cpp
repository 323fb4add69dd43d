#include "shell/file_chooser.h"

#include <string>
#include <string_view>

#include "base/text.h"
#include "shell/glib.h"
#include "shell/page_script.h"

namespace quorvel {
namespace {

/// The request does not name its input. The page has one; a framed page's, which holds the focus, is left as it is.
constexpr const char* kAcceptList =
    R"js((document.activeElement?.matches("iframe") ? null : document.querySelector("input[type=file]"))?.accept ?? "")js";

/// GTK's patterns heed the letter case, and an `accept` list does not.
std::string pattern_for(std::string_view extension) {
  std::string pattern = "*";
  for (const char character : extension) pattern += {'[', g_ascii_tolower(character), g_ascii_toupper(character), ']'};
  return pattern;
}

void add_extensions(GtkFileFilter* filter, std::string_view accept_list) {
  while (!accept_list.empty()) {
    const std::string_view entry = take_piece(accept_list, ",");
    if (entry.starts_with('.')) gtk_file_filter_add_pattern(filter, pattern_for(entry).c_str());
  }
}

}  // namespace

void complete_file_chooser_filter(WebKitWebView* view) {
  connect(view, "run-file-chooser", [](WebKitWebView* self, WebKitFileChooserRequest* request) -> gboolean {
    GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request);
    if (filter == nullptr) return FALSE;
    ask_page(self, kAcceptList, [self, filter, held = g_object_ref(request)](const std::string& accept_list) {
      add_extensions(filter, accept_list);
      WEBKIT_WEB_VIEW_GET_CLASS(self)->run_file_chooser(self, held);
      g_object_unref(held);
    });
    return TRUE;
  });
}

}  // namespace quorvel
