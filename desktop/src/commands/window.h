#pragma once

#include "app.h"

// What the page's own title bar asks of the window. None waits for the window system.

namespace quorvel {

Answer window_drag(App& app);
Answer window_minimize(App& app);
/// Answers the state that was requested, not a fresh reading.
Answer window_toggle_maximize(App& app);
Answer window_is_maximized(App& app);
Answer window_close(App& app);

}  // namespace quorvel
