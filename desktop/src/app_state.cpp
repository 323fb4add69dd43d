#include "app_state.h"

namespace quorvel {

awaitable<void> stop_all_processes(AppState& state) {
  (co_await state.preview_server.lock())->reset();
}

}  // namespace quorvel
