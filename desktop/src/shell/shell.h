#pragma once

#include <functional>
#include <memory>

#include "base/runtime.h"
#include "shell/app_context.h"
#include "shell/command_call.h"
#include "shell/event_queue.h"
#include "shell/main_window.h"

using WebKitWebView = struct _WebKitWebView;

namespace quorvel {

class Bridge;

/// The window, the page in it, and the bridge between the page and the program. Lives until the process ends.
class Shell {
 public:
  struct Handlers {
    /// Called on the main thread, in the order the page made its calls. False for a name it does not know; otherwise
    /// it sees to it that the call is answered.
    std::function<bool(CommandCall)> invoke;
    /// A task to run when the page has died; it is loaded again afterwards.
    std::function<awaitable<void>()> on_page_lost;
  };

  /// The calling thread becomes the main thread. Throws when there is no display to open a window on.
  Shell(AppContext context, Runtime& runtime);
  ~Shell();

  /// Loads the page and runs the event loop until the window is closed or the process is asked to end.
  /// Answers the exit code. From then on an emit fails instead of waiting for the page.
  int run(Handlers handlers);

  MainWindow& window() { return window_; }
  EventQueue& events() { return events_; }

 private:
  void route(CommandCall call);
  void load_page();
  awaitable<void> recover_page();

  const AppContext context_;
  Runtime& runtime_;
  Handlers handlers_;
  EventQueue events_;
  WebKitWebView* view_;
  MainWindow window_;
  std::unique_ptr<Bridge> bridge_;
};

}  // namespace quorvel
