#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "base/async_mutex.h"
#include "base/runtime.h"
#include "base/wait_queue.h"

namespace quorvel {

/// The text of a JSON array of [event, payload] pairs. It is kept in pieces, and handed out in slices, so that neither
/// the I/O thread nor the window ever stops to copy a huge record whole.
class EventBatch {
 public:
  void append(std::string text);

  bool empty() const { return pieces_.empty(); }

  /// Removes the text's beginning: all of an ordinary batch. Never cuts inside a character.
  std::string take_slice();

 private:
  std::deque<std::string> pieces_;
  /// How much of the first piece has been taken.
  std::size_t taken_ = 0;
};

/// Carries events from tasks to the page, in order and in batches. It holds one batch; while that is full, those who
/// emit wait, so a busy page slows a talkative child down instead of filling memory.
class EventQueue {
 public:
  explicit EventQueue(Runtime& runtime) : runtime_(runtime) {}

  /// `event` is a plain name that outlives the call and `payload` a JSON text. False once the page is gone for good.
  awaitable<bool> emit(std::string_view event, std::string payload);

  /// `notify` is called on the I/O thread whenever a new batch has begun. To be set before anything is emitted.
  void on_new_batch(std::function<void()> notify) { notify_ = std::move(notify); }

  /// Empty when there is none. Any thread.
  EventBatch take_batch();

  /// Lets go of all who wait: nothing will be taken any more. Any thread.
  void close();

 private:
  enum class Offer { taken, full, closed };

  /// Moves from `payload` when it is taken.
  Offer offer(std::string_view event, std::string& payload);
  bool is_full() const;
  void wake_emitters();

  Runtime& runtime_;
  std::function<void()> notify_;
  /// Held while waiting for room, or a flooding child would fill every batch before the others had their turn.
  AsyncMutex<std::monostate> turn_;
  WaitQueue emitters_;

  std::mutex mutex_;
  EventBatch batch_;
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;
  bool closed_ = false;
};

}  // namespace quorvel
