/*
 * Assembles the window and steers the page's life. The constructor wires the signals but loads
 * nothing; `run` stores the handlers, loads the page and blocks in the GTK loop. A finished load
 * leads to the page's colours and then to the window being shown. Calls from the page pass through
 * `route`, and a dead page through `recover_page`, which loads it again.
 */
#include "shell/shell.h"

#include <csignal>
#include <stdexcept>

#include <glib-unix.h>

#include "shell/bridge.h"
#include "shell/colour_scheme.h"
#include "shell/file_drop.h"
#include "shell/glib.h"
#include "shell/page_colours.h"
#include "shell/paste_guard.h"
#include "shell/plugins.h"
#include "shell/web_view.h"

namespace quorvel {
namespace {

/// Keeps a page that dies at every load from taking a whole core.
constexpr std::chrono::milliseconds kPauseBeforeReload{300};

// Called while `view_` is initialised, so GTK is up before the window and the bridge, which are
// declared after it, are built.
WebKitWebView* open_display_and_view(const AppContext& context) {
  g_set_prgname(context.package_name.c_str());
  g_set_application_name(context.title.c_str());
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("cannot open the display");
  follow_colour_scheme();
  return create_web_view(context);
}

void close_on_signal(int signal, MainWindow& window) {
  // GLib runs this callback from the main loop, not inside the signal handler, so it may use GTK.
  // A successful close keeps the source for a further signal.
  g_unix_signal_add(
      signal, [](gpointer data) -> gboolean { return static_cast<MainWindow*>(data)->close().ok(); }, &window);
}

}  // namespace

Shell::Shell(AppContext context, Runtime& runtime)
    : context_(std::move(context)),
      runtime_(runtime),
      events_(runtime),
      view_(open_display_and_view(context_)),
      window_(context_, GTK_WIDGET(view_), gtk_main_quit),
      bridge_(std::make_unique<Bridge>(
          view_, context_.page_url, events_, [this](CommandCall call) { route(std::move(call)); },
          [this](const PageColours& colours) { show_page_colours(view_, colours); })) {
  // Only the page knows the user's theme. Shown any earlier, the window would flash in another colour.
  connect(view_, "load-changed", [this](WebKitWebView* view, WebKitLoadEvent event) {
    if (event == WEBKIT_LOAD_FINISHED) adopt_page_colours(view, [this] { window_.show(); });
  });
  connect(view_, "web-process-terminated",
          [this](WebKitWebView*, WebKitWebProcessTerminationReason) { runtime_.spawn(recover_page()); });
  hand_over_dropped_files(view_, runtime_);
  guard_pasting(view_, runtime_);
  for (const int signal : {SIGINT, SIGTERM}) close_on_signal(signal, window_);
}

// Defined here because the header only declares `Bridge`, and destroying the pointer needs the
// whole type.
Shell::~Shell() = default;

int Shell::run(Handlers handlers) {
  // Must come before the load, since the page's calls end up in these handlers.
  handlers_ = std::move(handlers);
  load_page();
  gtk_main();
  events_.close();
  // Takes the window off the screen now, not once the children have been stopped.
  gdk_display_flush(gdk_display_get_default());
  return EXIT_SUCCESS;
}

void Shell::route(CommandCall call) {
  if (is_plugin_call(call)) return answer_plugin_call(window_.gtk(), call);
  // The error and the reply are copied first, because `call` is moved away before the answer is
  // known.
  const Error not_found{"Command " + call.name + " not found"};
  const auto reply = call.reply;
  if (!handlers_.invoke(std::move(call))) reply(not_found);
}

void Shell::load_page() {
  webkit_web_view_load_uri(view_, context_.page_url.c_str());
}

awaitable<void> Shell::recover_page() {
  co_await handlers_.on_page_lost();
  co_await sleep_for(kPauseBeforeReload);
  // The coroutine runs on the runtime, while the view may only be touched on the main thread.
  post_to_main([this] { load_page(); });
}

}  // namespace quorvel
