/*
 * Queues a child's events and counts their bytes; `receive` waits until an event arrives or the
 * channel closes.
 */
#include "process/event_channel.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxEvents = 1024;
constexpr std::size_t kMaxBytes = 1 << 20;

}  // namespace

void EventChannel::send(ProcessEvent event) {
  if (abandoned_) return;
  // The event is queued even when the channel is full; holding back is up to the producer, which
  // asks `is_full`.
  bytes_ += event.data.size();
  events_.push_back(std::move(event));
  consumer_.wake_one();
}

bool EventChannel::is_full() const {
  return events_.size() >= kMaxEvents || bytes_ >= kMaxBytes;
}

awaitable<std::optional<ProcessEvent>> EventChannel::receive() {
  while (events_.empty() && !closed_) co_await consumer_.wait();
  if (events_.empty()) co_return std::nullopt;
  ProcessEvent event = std::move(events_.front());
  events_.pop_front();
  bytes_ -= event.data.size();
  if (!is_full()) room.wake_one();
  co_return event;
}

void EventChannel::close() {
  closed_ = true;
  consumer_.wake_one();
}

void EventChannel::abandon() {
  abandoned_ = true;
  events_.clear();
  bytes_ = 0;
  // A producer waiting for room must wake to notice that nobody reads any more.
  room.wake_one();
  close();
}

}  // namespace quorvel
