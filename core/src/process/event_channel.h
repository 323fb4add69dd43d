#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "base/wait_queue.h"
#include "process/process_event.h"

namespace quorvel {

/// One child's events on their way to their one consumer. It never drops an event for lack of room: it is the
/// producer who stops reading while it is full, which in the end blocks the child. I/O thread only.
class EventChannel {
 public:
  void send(ProcessEvent event);

  /// In bytes as well as in events, or a thousand large records would take gigabytes.
  bool is_full() const;

  /// None when the channel is closed and empty, or abandoned.
  awaitable<std::optional<ProcessEvent>> receive();

  /// The producer has nothing more to send.
  void close();

  /// The consumer wants nothing more: what is queued and what is still sent is thrown away.
  void abandon();
  bool is_abandoned() const { return abandoned_; }

  /// Where the producer waits while the channel is full.
  WaitQueue room;

 private:
  std::deque<ProcessEvent> events_;
  std::size_t bytes_ = 0;
  bool closed_ = false;
  bool abandoned_ = false;
  WaitQueue consumer_;
};

}  // namespace quorvel
