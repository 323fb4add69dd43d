#pragma once

#include "base/async_mutex.h"
#include "preview/slot.h"
#include "process/agents.h"
#include "process/sign_in.h"
#include "update/manifest.h"

namespace quorvel {

/// What commands share. There is one, and it is never torn down: `stop_all_processes` releases what it holds.
/// No task holds two of these locks at once.
struct AppState {
  SignIn login_process;
  Agents agents;
  PreviewSlot preview_server;
  /// The release that the last check found.
  AsyncMutex<std::optional<Release>> pending_update;
};

/// Stops every agent and the sign-in child in turn, and lets the preview server go.
awaitable<void> stop_all_processes(AppState& state);

}  // namespace quorvel
