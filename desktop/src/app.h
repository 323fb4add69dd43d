#pragma once

#include "base/runtime.h"
#include "shell/command_call.h"

namespace quorvel {

struct AppState;
class EventQueue;
class MainWindow;

/// What a command is given besides its arguments. All of it lives until the process ends.
struct App {
  Runtime& runtime;
  /// For tasks.
  AppState& state;
  EventQueue& events;
  /// For the main thread.
  MainWindow& window;
};

/// The answer of a command that has nothing to say but null.
inline Answer null_or_error(const Status& status) {
  return status ? Answer(nullptr) : status.error();
}

}  // namespace quorvel
