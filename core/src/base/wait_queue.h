#pragma once

#include <deque>
#include <functional>

#include "base/task.h"

namespace quorvel {

/// Tasks that wait for another task's word, first come first served. I/O thread only.
class WaitQueue {
 public:
  /// Cannot be cancelled.
  awaitable<void> wait();

  /// The woken task runs later, never inside this call. False when nobody was waiting.
  bool wake_one();
  void wake_all();

 private:
  std::deque<std::function<void()>> waiters_;
};

}  // namespace quorvel
