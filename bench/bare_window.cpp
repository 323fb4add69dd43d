// The floor for start-up and memory: a window of the application's size with an empty page.
// Prints a line at its first frame and then stays until it is ended.

#include <cstdio>

#include <webkit2/webkit2.h>

#include "shell/glib.h"

int main() {
  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_default_size(GTK_WINDOW(window), 1180, 780);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  quorvel::connect(view, "notify::title", [](WebKitWebView*, GParamSpec*) {
    std::puts("painted");
    std::fflush(stdout);
  });
  webkit_web_view_load_html(
      WEBKIT_WEB_VIEW(view),
      "<script>requestAnimationFrame(() => requestAnimationFrame(() => { document.title = 'painted'; }))</script>",
      nullptr);
  gtk_widget_show_all(window);
  gtk_main();
}
