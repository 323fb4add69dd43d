#include "shell/event_queue.h"

#include <utility>

namespace quorvel {
namespace {

// One script evaluation per event freezes the page for a second under load; larger batches make it stutter.
constexpr std::size_t kBatchEvents = 256;
constexpr std::size_t kBatchBytes = 512 * 1024;

}  // namespace

awaitable<bool> EventQueue::emit(std::string_view event, std::string payload) {
  Offer outcome{};
  while ((outcome = offer(event, payload)) == Offer::full) co_await emitters_.wait();
  co_return outcome == Offer::taken;
}

EventQueue::Offer EventQueue::offer(std::string_view event, std::string_view payload) {
  const std::lock_guard lock(mutex_);
  if (closed_) return Offer::closed;
  if (is_full()) return Offer::full;
  batch_.append(count_ == 0 ? "[[\"" : ",[\"").append(event).append("\",").append(payload).append("]");
  if (++count_ == 1) notify_();
  return Offer::taken;
}

std::string EventQueue::take_batch() {
  const std::lock_guard lock(mutex_);
  if (count_ == 0) return {};
  if (is_full()) wake_emitters();
  count_ = 0;
  return std::exchange(batch_, {}) + "]";
}

void EventQueue::close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  wake_emitters();
}

bool EventQueue::is_full() const {
  return count_ >= kBatchEvents || batch_.size() >= kBatchBytes;
}

void EventQueue::wake_emitters() {
  runtime_.spawn([](WaitQueue& emitters) -> awaitable<void> {
    emitters.wake_all();
    co_return;
  }(emitters_));
}

}  // namespace quorvel
