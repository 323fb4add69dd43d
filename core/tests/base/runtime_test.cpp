/*
 * Runs coroutines on a Runtime to check that blocking jobs do not hold up tasks and that
 * AsyncMutex serves waiters in order.
 */
#include "base/runtime.h"

#include <future>

#include <gtest/gtest.h>

#include "base/async_mutex.h"

namespace quorvel {
namespace {

TEST(Runtime, TasksGoOnWhileABlockingJobRuns) {
  std::promise<int> from_task;
  Runtime runtime;
  runtime.block_on([](std::promise<int>& promise) -> awaitable<void> {
    spawn(co_await asio::this_coro::executor, [](std::promise<int>& same) -> awaitable<void> {
      co_await sleep_for({});
      same.set_value(7);
    }(promise));
    // The job waits for the value that the spawned task sets, so this would hang if the job kept
    // that task from running.
    EXPECT_EQ(co_await run_blocking([&] { return promise.get_future().get(); }), 7);
    EXPECT_THROW(co_await run_on_pool([] { throw std::runtime_error("job"); }), std::runtime_error);
  }(from_task));
}

TEST(AsyncMutex, ServesOneHolderAtATimeInTheOrderAsked) {
  AsyncMutex<std::string> log;
  Runtime runtime;
  for (const char name : {'a', 'b', 'c'}) {
    runtime.spawn([](AsyncMutex<std::string>& mutex, char letter) -> awaitable<void> {
      const auto text = co_await mutex.lock();
      *text += letter;
      // Sleeping with the lock held gives the other tasks their chance; without exclusion the
      // letters would mix, as in "abcabc".
      co_await sleep_for(std::chrono::milliseconds(1));
      *text += letter;
    }(log, name));
  }
  runtime.block_on([](AsyncMutex<std::string>& mutex) -> awaitable<void> {
    const auto text = co_await mutex.lock();
    EXPECT_EQ(*text, "aabbcc");
  }(log));
}

}  // namespace
}  // namespace quorvel
