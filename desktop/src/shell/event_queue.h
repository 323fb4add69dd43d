#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "base/runtime.h"
#include "base/wait_queue.h"

namespace quorvel {

/// Carries events from tasks to the page, in order and in batches. It holds one batch; while that is full, those who
/// emit wait, so a busy page slows a talkative child down instead of filling memory.
class EventQueue {
 public:
  explicit EventQueue(Runtime& runtime) : runtime_(runtime) {}

  /// `event` is a plain name that outlives the call and `payload` a JSON text. False once the page is gone for good.
  awaitable<bool> emit(std::string_view event, std::string payload);

  /// `notify` is called on the I/O thread whenever a new batch has begun. To be set before anything is emitted.
  void on_new_batch(std::function<void()> notify) { notify_ = std::move(notify); }

  /// A JSON array of [event, payload] pairs, or the empty text when there is none. Any thread.
  std::string take_batch();

  /// Lets go of all who wait: nothing will be taken any more. Any thread.
  void close();

 private:
  enum class Offer { taken, full, closed };

  Offer offer(std::string_view event, std::string_view payload);
  bool is_full() const;
  void wake_emitters();

  Runtime& runtime_;
  std::function<void()> notify_;
  WaitQueue emitters_;

  std::mutex mutex_;
  std::string batch_;
  std::size_t count_ = 0;
  bool closed_ = false;
};

}  // namespace quorvel
