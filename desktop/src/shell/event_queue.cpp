/*
 * Collects events into one JSON text under a mutex and hands it over as a batch. `offer` adds
 * events until the batch is full, `emit` waits for room, and `take_batch` closes the array and
 * starts afresh.
 */
#include "shell/event_queue.h"

#include <algorithm>
#include <utility>

namespace quorvel {
namespace {

// One script evaluation per event freezes the page for a second under load; larger batches make it stutter.
constexpr std::size_t kBatchEvents = 256;
constexpr std::size_t kBatchBytes = 512 * 1024;
constexpr std::size_t kSliceBytes = 2 * kBatchBytes;

}  // namespace

void EventBatch::append(std::string text) {
  // Pieces of 600 and 500 KiB stay apart, as together they pass the 1024 KiB of a slice.
  if (!pieces_.empty() && pieces_.back().size() + text.size() <= kSliceBytes) {
    pieces_.back() += text;
  } else {
    pieces_.push_back(std::move(text));
  }
}

std::string EventBatch::take_slice() {
  const std::string& piece = pieces_.front();
  // Must not be called on an empty batch. A piece of 2.5 MiB leaves as 1, 1 and 0.5 MiB, each cut
  // moved past UTF-8 continuation bytes.
  std::size_t end = std::min(piece.size(), taken_ + kSliceBytes);
  while ((piece[end] & 0xC0) == 0x80) ++end;
  std::string slice = piece.substr(taken_, end - taken_);
  taken_ = end == piece.size() ? 0 : end;
  if (taken_ == 0) pieces_.pop_front();
  return slice;
}

awaitable<bool> EventQueue::emit(std::string_view event, std::string payload) {
  const auto turn = co_await turn_.lock();
  Offer outcome{};
  while ((outcome = offer(event, payload)) == Offer::full) co_await emitters_.wait();
  co_return outcome == Offer::taken;
}

EventQueue::Offer EventQueue::offer(std::string_view event, std::string& payload) {
  const std::lock_guard lock(mutex_);
  if (closed_) return Offer::closed;
  // Checked before adding, so one huge payload may overshoot the limit.
  if (is_full()) return Offer::full;
  bytes_ += payload.size();
  batch_.append((count_ == 0 ? "[[\"" : "],[\"") + std::string(event) + "\",");
  batch_.append(std::move(payload));
  // Runs with `mutex_` held, so `notify_` must not call back into the queue directly.
  if (++count_ == 1) notify_();
  return Offer::taken;
}

EventBatch EventQueue::take_batch() {
  const std::lock_guard lock(mutex_);
  if (count_ == 0) return {};
  // Must precede the reset of the counts that `is_full` reads.
  if (is_full()) wake_emitters();
  count_ = bytes_ = 0;
  batch_.append("]]");
  return std::exchange(batch_, {});
}

void EventQueue::close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  wake_emitters();
}

bool EventQueue::is_full() const {
  return count_ >= kBatchEvents || bytes_ >= kBatchBytes;
}

void EventQueue::wake_emitters() {
  runtime_.spawn([](WaitQueue& emitters) -> awaitable<void> {
    emitters.wake_all();
    co_return;
  }(emitters_));
}

}  // namespace quorvel
