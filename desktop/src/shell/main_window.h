#pragma once

#include <functional>
#include <optional>

#include "base/result.h"
#include "shell/app_context.h"

using GtkWindow = struct _GtkWindow;
using GtkWidget = struct _GtkWidget;

namespace quorvel {

/// A position on the screen, in the window system's coordinates.
struct ScreenPoint {
  int x;
  int y;
};

/// The one window, without a frame: the page draws the title bar. Main thread only.
/// A request is carried out by a later turn of the event loop, and fails only when the window is gone.
class MainWindow {
 public:
  /// Takes over `content`, which fills it. Stays hidden until `show`.
  MainWindow(const AppContext& app, GtkWidget* content, std::function<void()> on_destroyed);
  MainWindow(MainWindow&&) = delete;

  void show();

  /// Lets the window follow the pointer until its primary button is released.
  Status begin_move();
  Status minimize();
  Status set_maximized(bool maximized);
  /// As the window system last reported it, which may lag behind a request.
  Result<bool> is_maximized() const;
  Status close();

  /// Null once destroyed.
  GtkWindow* gtk() const { return window_; }

 private:
  Status request(void (*action)(GtkWindow*));

  GtkWindow* window_;
  /// Where the primary button last went down on the content, before the page heard of it.
  std::optional<ScreenPoint> last_press_;
  /// Whether that press was a later one of a double or triple click.
  bool last_press_repeats_ = false;
};

}  // namespace quorvel
