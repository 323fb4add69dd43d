/*
 * Passes the title bar's requests to `app.window` and turns each result into an `Answer`, so a
 * window error reaches the page as a rejection.
 */
#include "commands/window.h"

#include "shell/main_window.h"

namespace quorvel {

Answer window_drag(App& app) {
  return null_or_error(app.window.begin_move());
}

Answer window_minimize(App& app) {
  return null_or_error(app.window.minimize());
}

Answer window_toggle_maximize(App& app) {
  const auto maximized = app.window.is_maximized();
  if (!maximized) return maximized.error();
  // With a maximized window this requests false and answers false; a failed request answers its
  // error instead.
  if (const auto requested = app.window.set_maximized(!*maximized); !requested) return requested.error();
  return !*maximized;
}

Answer window_is_maximized(App& app) {
  const auto maximized = app.window.is_maximized();
  if (!maximized) return maximized.error();
  return *maximized;
}

Answer window_close(App& app) {
  return null_or_error(app.window.close());
}

}  // namespace quorvel
