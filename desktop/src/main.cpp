#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <pthread.h>

#include "app_state.h"
#include "base/group_watch.h"
#include "command_table.h"
#include "configuration.h"
#include "shell/rendering.h"
#include "shell/shell.h"

namespace quorvel {
namespace {

[[noreturn]] void fail_to_start(const std::string& message) {
  constexpr int kStartFailure = 101;
  std::fprintf(stderr, "%s\n", message.c_str());
  std::_Exit(kStartFailure);
}

/// On a thread with a stack of its own, so that the stack limit the program was started under does not matter.
AppContext create_context_on_thread() {
  std::optional<AppContext> context;
  const auto create = [](void* slot) -> void* {
    try {
      *static_cast<std::optional<AppContext>*>(slot) = create_app_context();
    } catch (const std::exception& failure) {
      fail_to_start(std::string("the generated application context failed during creation: ") + failure.what());
    }
    return nullptr;
  };

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 8 << 20);
  pthread_t thread{};
  if (pthread_create(&thread, &attributes, create, &context) != 0) {
    fail_to_start("unable to create thread with 8MiB stack");
  }
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);
  return std::move(*context);
}

[[noreturn]] void run_application() {
  // A write to a dead child or a vanished client is an error for its writer to handle.
  std::signal(SIGPIPE, SIG_IGN);
  choose_renderer();

  AppState state;
  AppContext context = create_context_on_thread();
  std::optional<Runtime> runtime;
  std::optional<Shell> shell;
  try {
    shell.emplace(std::move(context), runtime.emplace());
  } catch (const std::exception& failure) {
    fail_to_start(std::string("error while building the app: ") + failure.what());
  }

  App app{*runtime, state, shell->events(), shell->window()};
  const int exit_code = shell->run({
      .invoke = [&](CommandCall call) { return invoke_handler(app, std::move(call)); },
      .on_page_lost = [&] { return stop_all_processes(state); },
  });

  runtime->block_on(stop_all_processes(state));
  // One-shot commands and downloads may still be running. Nothing is torn down under them, and nobody waits.
  std::_Exit(exit_code);
}

}  // namespace
}  // namespace quorvel

int main() {
  quorvel::start_group_watch();
  quorvel::run_application();
}
