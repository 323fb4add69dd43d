#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "base/task.h"

namespace quorvel {

/// The I/O thread that runs every task, and the pool behind `run_blocking`.
/// Destroying it drops the unfinished tasks and waits for the blocking jobs that have begun.
class Runtime {
 public:
  Runtime();
  ~Runtime();

  /// Starts a task and forgets it. Tasks begin in the order they were spawned. Any thread.
  void spawn(awaitable<void> task);

  /// Blocks the calling thread, which must not be the I/O thread, until the task has ended.
  void block_on(awaitable<void> task);

 private:
  struct Threads;
  std::unique_ptr<Threads> threads_;
};

/// From within a task: starts another and forgets it.
void spawn(const asio::any_io_executor& executor, awaitable<void> task);

awaitable<void> sleep_for(Duration duration);

/// Runs `job` on the pool while the calling task is suspended. What it throws is thrown in the task.
awaitable<void> run_on_pool(std::function<void()> job);

/// `run_on_pool` for a job with a value. It cannot be cancelled, so it may refer to the caller's locals.
template <typename Job>
awaitable<std::invoke_result_t<Job>> run_blocking(Job job) {
  std::optional<std::invoke_result_t<Job>> value;
  co_await run_on_pool([&] { value.emplace(job()); });
  co_return std::move(*value);
}

/// For a job whose time grows with `bytes`: a small one runs at once, a large one where it holds up no other task.
template <typename Job>
awaitable<std::invoke_result_t<Job>> run_sized(std::size_t bytes, Job job) {
  constexpr std::size_t kLargeJobBytes = 256 * 1024;
  if (bytes < kLargeJobBytes) co_return job();
  co_return co_await run_blocking(std::move(job));
}

}  // namespace quorvel
