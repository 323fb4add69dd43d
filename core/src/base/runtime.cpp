/*
 * Runs coroutines on one I/O thread and blocking jobs on a pool of eight. The pool is a service of
 * the I/O context, so `run_on_pool` finds it through the task's executor and needs no Runtime at
 * hand. A job's outcome is posted back to that executor, where the suspended task resumes.
 * Shutting down stops the context, then joins the I/O thread and the pool before either is
 * destroyed.
 */
#include "base/runtime.h"

#include <csignal>
#include <future>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/impl/src.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace quorvel {
namespace {

/// A service of the I/O context, so that a task finds the pool through its own executor.
struct BlockingPool : asio::execution_context::service {
  static inline asio::execution_context::id id;

  explicit BlockingPool(asio::execution_context& context) : service(context) {}

  void shutdown() override {}

  asio::thread_pool threads{8};
};

/// A write to a dead child or a vanished peer must fail, not end the program. For the calling thread.
void block_broken_pipe_signal() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  // A blocked SIGPIPE merely stays pending, and the write returns EPIPE.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

struct Runtime::Threads {
  asio::io_context context{1};
  BlockingPool& pool = asio::use_service<BlockingPool>(context);
  // Without this guard `run` would return whenever no work was left, and tasks spawned later would
  // not start.
  asio::executor_work_guard<asio::io_context::executor_type> keep_running = asio::make_work_guard(context);
  // Declared last because the thread starts at once and uses the context built above.
  std::thread io{[this] {
    block_broken_pipe_signal();
    context.run();
  }};
};

Runtime::Runtime() : threads_(std::make_unique<Threads>()) {}

Runtime::~Runtime() {
  threads_->context.stop();
  threads_->io.join();
  // Jobs refer to the frames of suspended tasks, so they have to finish before the context is
  // destroyed and those frames with it.
  threads_->pool.threads.join();
}

void Runtime::spawn(awaitable<void> task) {
  quorvel::spawn(threads_->context.get_executor(), std::move(task));
}

void Runtime::block_on(awaitable<void> task) {
  // Carries the exception as a plain value, null for success, so that it is rethrown in the
  // blocked caller and not on the I/O thread.
  std::promise<std::exception_ptr> ended;
  auto outcome = ended.get_future();
  asio::co_spawn(threads_->context, std::move(task),
                 [ended = std::move(ended)](std::exception_ptr failure) mutable { ended.set_value(failure); });
  if (const auto failure = outcome.get()) std::rethrow_exception(failure);
}

void spawn(const asio::any_io_executor& executor, awaitable<void> task) {
  // On the runtime's own context, the rethrown exception leaves `context.run` in a thread that
  // does not catch it, which ends the program.
  asio::co_spawn(executor, std::move(task), [](std::exception_ptr failure) {
    // Failures travel as Results. An exception that nobody caught is a bug, and must not pass in silence.
    if (failure) std::rethrow_exception(failure);
  });
}

awaitable<void> sleep_for(Duration duration) {
  asio::steady_timer timer(co_await asio::this_coro::executor, duration);
  co_await timer.async_wait(asio::use_awaitable);
}

awaitable<void> run_on_pool(std::function<void()> job) {
  const auto executor = co_await asio::this_coro::executor;
  auto& pool = asio::use_service<BlockingPool>(asio::query(executor, asio::execution::context));
  // A non-null exception pointer given to `resume` makes this `co_await` throw.
  co_await asio::async_initiate<const asio::use_awaitable_t<>, void(std::exception_ptr)>(
      [&](auto resume) {
        // `job` can be captured by reference because it lives in this coroutine's frame, which
        // stays suspended until `resume` is called.
        asio::post(pool.threads, [&job, executor, resume = std::move(resume)]() mutable {
          block_broken_pipe_signal();
          std::exception_ptr failure;
          try {
            job();
          } catch (...) {
            // Kept for the waiting task, which would not learn of an exception that escaped on the
            // pool thread.
            failure = std::current_exception();
          }
          // Calling `resume` directly would continue the task on the pool thread, alongside the
          // tasks of the I/O thread.
          asio::post(executor,
                     [failure = std::move(failure), resume = std::move(resume)]() mutable { resume(failure); });
        });
      },
      asio::use_awaitable);
}

}  // namespace quorvel
