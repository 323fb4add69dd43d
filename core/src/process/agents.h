#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/async_mutex.h"
#include "process/cli_invocation.h"
#include "process/forwarder.h"
#include "process/runner.h"

namespace quorvel {

/// The agents, one child for each conversation's id. Calls take effect in the order they were made. A child that ends
/// by itself keeps its id until it is stopped or replaced. I/O thread only; must outlive its calls.
class Agents {
 public:
  /// `grace` is how long an agent has to exit after the end of its input.
  explicit Agents(Duration grace = std::chrono::milliseconds(1500)) : grace_(grace) {}

  /// Stops the child that has the id `route.agent`, if any, and starts a new one in the folder `cwd`.
  /// When an argument is refused or the CLI is missing, the old child is left alone.
  awaitable<Status> start(EventRoute route, std::string cwd, std::string permission_mode, Language language);

  awaitable<Status> send(std::string agent, std::string line);

  /// An unknown id is no error.
  awaitable<void> stop(std::string agent);

  /// Stops one after another. When it returns no agent is left, not even one that `stop` was still waiting for.
  awaitable<void> stop_all();

 private:
  awaitable<void> stop_child(std::shared_ptr<ProcessHandle> child);

  Duration grace_;
  AsyncMutex<std::unordered_map<std::string, std::shared_ptr<ProcessHandle>>> running_;
  /// Those that have left `running_` and not ended yet.
  std::vector<std::shared_ptr<ProcessHandle>> leaving_;
};

}  // namespace quorvel
