#pragma once

#include <memory>

#include "base/wait_queue.h"

namespace quorvel {

/// A value that one task at a time may use, across suspension points. Waiters are served in the order they asked,
/// and a newcomer never overtakes them. I/O thread only.
template <typename T>
class AsyncMutex {
  struct Unlock {
    AsyncMutex* mutex;
    void operator()(T* /*value*/) const { mutex->locked_ = mutex->waiters_.wake_one(); }
  };

 public:
  /// Points at the value and unlocks when it goes away.
  using Guard = std::unique_ptr<T, Unlock>;

  AsyncMutex() = default;
  explicit AsyncMutex(T value) : value_(std::move(value)) {}
  AsyncMutex(AsyncMutex&&) = delete;

  awaitable<Guard> lock() {
    if (std::exchange(locked_, true)) co_await waiters_.wait();
    co_return Guard(&value_, Unlock{this});
  }

 private:
  T value_{};
  bool locked_ = false;
  WaitQueue waiters_;
};

}  // namespace quorvel
