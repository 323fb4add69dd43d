#include "app_state.h"

namespace quorvel {

awaitable<void> stop_all_processes(AppState& /*state*/) {
  co_return;
}

}  // namespace quorvel
