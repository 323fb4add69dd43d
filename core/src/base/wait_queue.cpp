/*
 * Keeps suspended coroutines as callbacks in order of arrival and wakes them by posting their
 * handlers.
 */
#include "base/wait_queue.h"

#include <memory>

#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace quorvel {

awaitable<void> WaitQueue::wait() {
  return asio::async_initiate<const asio::use_awaitable_t<>, void()>(
      [this](auto resume) {
        // A std::function must be copyable, and a suspended task is not.
        auto shared = std::make_shared<decltype(resume)>(std::move(resume));
        // The handler is moved out, so an entry may be called only once; `wake_one` removes it
        // right after the call.
        waiters_.emplace_back([shared] { asio::post(std::move(*shared)); });
      },
      asio::use_awaitable);
}

bool WaitQueue::wake_one() {
  if (waiters_.empty()) return false;
  waiters_.front()();
  waiters_.pop_front();
  return true;
}

void WaitQueue::wake_all() {
  while (wake_one()) {
  }
}

}  // namespace quorvel
