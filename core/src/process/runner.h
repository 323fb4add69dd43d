#pragma once

#include <memory>
#include <string>

#include "base/subprocess.h"
#include "base/task.h"
#include "process/event_channel.h"

// Drives a child that speaks JSON lines. Everything here belongs to the I/O thread.

namespace quorvel {

/// A started child. Letting it go kills the child at once; its consumer still receives the Exit event.
class ProcessHandle {
 public:
  struct Child;

  explicit ProcessHandle(std::shared_ptr<Child> child) : child_(std::move(child)) {}
  ProcessHandle(ProcessHandle&&) = delete;
  ~ProcessHandle();

  /// Writes `text`, which must be one JSON value, as one compact line with sorted keys. Lines reach the child whole
  /// and in the order of the calls. No error quotes the text.
  awaitable<Status> send_json_line(std::string text);

  /// The child reads the end of its input once the lines that were sent before have been written.
  void close_input();

  /// Kills the child, if it still runs, with everything in its process group, and fails every write that is not
  /// through yet. The group of a child started with `Subprocess::Tie::Group` is ended even after the child's own end.
  void request_kill();

  /// By the time this returns, the Exit event has been queued for the consumer.
  awaitable<ExitInfo> wait_for_exit();

 private:
  std::shared_ptr<Child> child_;
};

struct SpawnedProcess {
  std::shared_ptr<ProcessHandle> handle;
  /// To be received from until it ends, or abandoned. Exit comes last, unless a grandchild writes on after it.
  std::shared_ptr<EventChannel> events;
};

/// Fails with the operating system's text, leaving nothing behind. `drain_limit` is how long after the child's end
/// its output may stay open before the end is reported all the same. The child, and the group it leads, are bound to
/// the I/O thread, which lasts as long as the application: nothing of it outlives us, however we end. `tie` is
/// Bound or Group: with Group, what the child leaves in its group after its end lasts until the handle's kill switch
/// fires or its last holder lets it go, and so does the ended child itself, unreaped; its end is reported at once.
Result<SpawnedProcess> spawn_process(const asio::any_io_executor& executor, const Invocation& invocation,
                                     Subprocess::Tie tie = Subprocess::Tie::Bound,
                                     Duration drain_limit = std::chrono::seconds(2));

/// Closes the child's input and gives it `grace` to exit before killing it. Always ends: a write that is blocked on
/// the child counts against `grace`, and a consumer that has fallen behind is not waited for.
awaitable<ExitInfo> stop_process(std::shared_ptr<ProcessHandle> handle, Duration grace);

}  // namespace quorvel
