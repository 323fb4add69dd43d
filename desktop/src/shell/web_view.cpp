#include "shell/web_view.h"

#include <optional>
#include <string>

#include "shell/asset_scheme.h"
#include "shell/editing_keys.h"
#include "shell/file_chooser.h"
#include "shell/glib.h"
#include "shell/option_list.h"
#include "shell/page_policy.h"
#include "shell/page_script.h"
#include "variant/variant.h"

namespace quorvel {
namespace {

/// The window's one style of its own, made on first use: each change of colour replaces its rules.
GtkCssProvider* background_style(GtkWidget* window) {
  constexpr char kKey[] = "quorvel-background";
  auto* style = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(window), kKey));
  if (style != nullptr) return style;
  style = gtk_css_provider_new();
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(style),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_set_data_full(G_OBJECT(window), kKey, style, g_object_unref);
  return style;
}

/// Shows until the engine's first frame, and wherever the window grows until GTK has drawn there.
void set_window_background(GtkWidget* window, const GdkRGBA& colour) {
  g_autofree char* text = gdk_rgba_to_string(&colour);
  gtk_css_provider_load_from_data(background_style(window),
                                  ("window { background: " + std::string(text) + "; }").c_str(), -1, nullptr);
  // And until GTK draws, what the X server fills a new window, or a new part of one, with, which nothing newer can set.
  if (GdkWindow* surface = gtk_widget_get_window(window)) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_rgba(surface, &colour);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
}

/// An opaque colour of the page's, or nothing.
std::optional<GdkRGBA> opaque_colour(const std::string& text) {
  GdkRGBA colour{};
  if (!gdk_rgba_parse(&colour, text.c_str()) || colour.alpha != 1) return std::nullopt;
  return colour;
}

}  // namespace

WebKitWebView* create_web_view(const AppContext& app) {
  g_autofree char* data_folder = g_build_filename(g_get_user_data_dir(), app.identifier.c_str(), nullptr);
  g_autofree char* cache_folder = g_build_filename(g_get_user_cache_dir(), app.identifier.c_str(), nullptr);
  const ObjectPtr<WebKitWebsiteDataManager> storage(webkit_website_data_manager_new(
      "base-data-directory", data_folder, "base-cache-directory", cache_folder, nullptr));
  const ObjectPtr<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(storage.get()));
  // There is one page and it is never left: spare processes and cached pages would only cost memory.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  register_asset_scheme(context.get(), app);

  WebKitWebView* view = variant::new_web_view(context.get());
  confine_to_page(view, app.page_url);
  bind_editing_keys(view);
  complete_file_chooser_filter(view);
  colour_option_lists(view);
  return view;
}

void adopt_page_background(WebKitWebView* view, std::function<void()> done) {
  // The engine can report a load as finished before the module scripts have run, and they choose the theme. The
  // screen that shows first need not have the page's own colour: the loading screen is darker than its body, and a
  // window in the body's colour would flash until the engine's first frame.
  ask_page(view,
           "Promise.all(Array.from(document.querySelectorAll('script[src]'), ({ src }) => import(src))).then(() => {"
           "  const colourOf = (element) => getComputedStyle(element).backgroundColor;"
           "  let screen = document.elementFromPoint(innerWidth / 2, innerHeight / 2);"
           "  while (screen && screen.parentElement && /^rgba\\(.*, 0\\)$|^transparent$/.test(colourOf(screen)))"
           "    screen = screen.parentElement;"
           "  return [colourOf(document.body), colourOf(screen ?? document.body)].join('\\n');"
           "})",
           [view, done = std::move(done)](const std::string& text) {
             const auto lines = text.find('\n');
             // The view's shows wherever the page has not painted yet, as where the window has just grown.
             if (const auto page = opaque_colour(text.substr(0, lines)))
               webkit_web_view_set_background_color(view, &*page);
             const std::string first_screen = lines == std::string::npos ? text : text.substr(lines + 1);
             if (const auto screen = opaque_colour(first_screen)) {
               set_window_background(gtk_widget_get_toplevel(GTK_WIDGET(view)), *screen);
             }
             done();
           });
}

void show_page_colours(WebKitWebView* view, const GdkRGBA& page, const GdkRGBA& screen) {
  webkit_web_view_set_background_color(view, &page);
  GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // Not while the view is on its own, once the window has gone.
  if (gtk_widget_is_toplevel(window)) set_window_background(window, screen);
}

}  // namespace quorvel
