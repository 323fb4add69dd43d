/*
 * Waits for each stop before the next, taking the preview lock last.
 */
#include "app_state.h"

namespace quorvel {

awaitable<void> stop_all_processes(AppState& state) {
  co_await state.agents.stop_all();
  co_await state.login_process.stop();
  (co_await state.preview_server.lock())->reset();
}

}  // namespace quorvel
