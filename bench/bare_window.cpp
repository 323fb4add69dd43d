// The floor for start-up and memory: a window of the application's size with an empty page, whose colour
// tells its first frame from the bare window. It paints the way the product would on this machine, since the two ways
// differ in start-up and in memory. It stays until it is ended.
//
// Given a file that holds one JSON array of payloads a line, it is the floor for events: after its first frame it hands
// the page one array at a time, and prints the milliseconds that took.

#include <cstdio>
#include <deque>
#include <fstream>
#include <string>

#include <webkit2/webkit2.h>

#include "shell/glib.h"
#include "shell/rendering.h"

namespace {

void report(const std::string& line) {
  std::puts(line.c_str());
  std::fflush(stdout);
}

void deliver(WebKitWebView* view, std::deque<std::string>& batches, gint64 began) {
  if (batches.empty()) return report(std::to_string((g_get_monotonic_time() - began) / 1000));
  g_autoptr(GVariant) arguments = g_variant_ref_sink(g_variant_new_parsed("{'batch': <%s>}", batches.front().c_str()));
  webkit_web_view_call_async_javascript_function(view, "for (const payload of JSON.parse(batch)) listener(payload)", -1,
                                                 arguments, nullptr, nullptr, nullptr, quorvel::AsyncReady::callback,
                                                 quorvel::AsyncReady::data([view, &batches, began](GAsyncResult*) {
                                                   batches.pop_front();
                                                   deliver(view, batches, began);
                                                 }));
}

}  // namespace

int main(int argc, char** argv) {
  quorvel::choose_renderer();
  std::deque<std::string> batches;
  std::ifstream file(argc > 1 ? argv[1] : "");
  for (std::string line; std::getline(file, line);) batches.push_back(line);

  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_default_size(GTK_WINDOW(window), 1180, 780);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  quorvel::connect(view, "notify::title", [&](WebKitWebView* painted, GParamSpec*) {
    if (!batches.empty()) deliver(painted, batches, g_get_monotonic_time());
  });
  webkit_web_view_load_html(
      WEBKIT_WEB_VIEW(view),
      "<body style=background:#123456><script>let heard = 0; function listener(payload) { heard += "
      "payload.data.length; }"
      "requestAnimationFrame(() => requestAnimationFrame(() => { document.title = 'painted'; }))</script>",
      nullptr);
  gtk_widget_show_all(window);
  gtk_main();
}
