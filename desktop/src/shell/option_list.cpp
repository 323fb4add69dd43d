#include "shell/option_list.h"

#include <string>

#include "shell/glib.h"
#include "shell/page_script.h"

namespace quorvel {
namespace {

/// Answers the declarations for a list. Computed colours are `rgb(...)`, which GTK's style sheets read as well.
constexpr char kPageColours[] =
    "(({ backgroundColor, color }) => `background-color: ${backgroundColor}; color: ${color};`)"
    "(getComputedStyle(document.body))";

/// The list is the only framed view that fills a window by itself. The chosen row keeps the desktop's colours.
constexpr char kListRule[] =
    "window > scrolledwindow.frame { border-color: alpha(gray, 0.5); }"
    "window > scrolledwindow.frame treeview:not(:selected) {";

void adopt_page_colours(WebKitWebView* view, GtkCssProvider* style) {
  ask_page(view, kPageColours, [style](const std::string& colours) {
    gtk_css_provider_load_from_data(style, (kListRule + colours + "}").c_str(), -1, nullptr);
  });
}

}  // namespace

void colour_option_lists(WebKitWebView* view) {
  // The list is a window of its own, so only a provider of the whole screen reaches it. The screen keeps it alive.
  const ObjectPtr<GtkCssProvider> style(gtk_css_provider_new());
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style.get()),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  connect(view, "show-option-menu",
          [style = style.get()](WebKitWebView* source, WebKitOptionMenu*, GdkEvent*, GdkRectangle*) -> gboolean {
            adopt_page_colours(source, style);
            return FALSE;  // The engine's own list is shown.
          });
}

}  // namespace quorvel
