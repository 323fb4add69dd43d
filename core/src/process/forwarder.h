#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "process/event_channel.h"

namespace quorvel {

/// Whose events they are and where they go.
struct EventRoute {
  /// Empty for the sign-in child.
  std::string agent;
  /// Chosen by the page, which tells a child from the one it replaced by it.
  std::uint64_t generation = 0;
  /// Takes a payload, as JSON text, and may wait for room. False when nobody will listen any more.
  std::function<awaitable<bool>(std::string payload)> emit;
};

/// Starts a task that emits each of the child's events in order until the channel ends, each as a
/// `ProcessEventPayload`: `{agent, generation, kind, data, code}`.
void spawn_forwarder(const asio::any_io_executor& executor, EventRoute route, std::shared_ptr<EventChannel> events);

}  // namespace quorvel
