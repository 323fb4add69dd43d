#pragma once

#include <memory>

#include "base/async_mutex.h"
#include "process/cli_invocation.h"
#include "process/forwarder.h"
#include "process/runner.h"

namespace quorvel {

/// The CLI's sign-in, of which at most one runs. I/O thread only; must outlive its calls.
class SignIn {
 public:
  /// Gives a sign-in that is still running half a second to exit, then starts a new one.
  awaitable<Status> start(EventRoute route, Language language);

  /// Kills the child and does not wait for its end.
  awaitable<void> cancel();

  /// For the application's exit: a short grace period, and the child has ended when this returns.
  awaitable<void> stop();

 private:
  AsyncMutex<std::shared_ptr<ProcessHandle>> child_;
};

}  // namespace quorvel
