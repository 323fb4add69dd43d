#include "shell/page_colours.h"

#include <array>
#include <string>

#include "shell/page_script.h"

namespace quorvel {
namespace {

std::optional<GdkRGBA> parse_colour(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::array<double, 3> channels{};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const std::size_t high = kDigits.find(text[1 + 2 * i]);
    const std::size_t low = kDigits.find(text[2 + 2 * i]);
    if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
    channels[i] = static_cast<double>(high * 16 + low) / 255;
  }
  return GdkRGBA{channels[0], channels[1], channels[2], 1};
}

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

}  // namespace

std::optional<PageColours> parse_page_colours(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const auto page = parse_colour(text.substr(0, blank));
  const auto screen = parse_colour(text.substr(blank + 1));
  if (!page || !screen) return std::nullopt;
  return PageColours{*page, *screen};
}

void show_page_colours(WebKitWebView* view, const PageColours& colours) {
  webkit_web_view_set_background_color(view, &colours.page);
  GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // Not while the view is on its own, once the window has gone.
  if (gtk_widget_is_toplevel(window)) set_window_background(window, colours.screen);
}

void adopt_page_colours(WebKitWebView* view, std::function<void()> done) {
  // The engine can report a load as finished before the module scripts have run, and they choose the theme. The
  // screen that shows first need not have the page's own colour: the loading screen is darker than its body, and a
  // window in the body's colour would flash until the engine's first frame.
  ask_page(view,
           "Promise.all(Array.from(document.querySelectorAll('script[src]'), ({ src }) => import(src)))"
           "  .then(() => __quorvelPageColours())",
           [view, done = std::move(done)](const std::string& text) {
             if (const auto colours = parse_page_colours(text)) show_page_colours(view, *colours);
             done();
           });
}

}  // namespace quorvel
