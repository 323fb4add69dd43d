#include "process/runner.h"

#include <array>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <sys/ioctl.h>

#include "base/async_mutex.h"
#include "base/json_text.h"
#include "base/runtime.h"
#include "base/text.h"
#include "process/record_splitter.h"

namespace quorvel {

/// Shared by the handle and the child's three tasks, which outlive it until the child has been reaped.
struct ProcessHandle::Child {
  Child(const asio::any_io_executor& executor, Subprocess started, UniqueFd notice)
      : process(std::move(started)),
        end_notice(executor, notice.release()),
        input(executor, process.input.release()),
        output(executor, process.output.release()),
        errors(executor, process.errors.release()),
        drain_timer(executor),
        end_poll(executor) {}

  Subprocess process;
  asio::posix::stream_descriptor end_notice;
  asio::posix::stream_descriptor input;
  asio::posix::stream_descriptor output;
  asio::posix::stream_descriptor errors;

  /// Held for a whole write, and for an orderly close of `input`.
  AsyncMutex<std::monostate> input_turn;
  std::shared_ptr<EventChannel> events = std::make_shared<EventChannel>();
  /// Bytes of `output` that are read even while the channel is full.
  std::size_t unpaced_bytes = 0;
  std::string stderr_tail;
  asio::steady_timer drain_timer;
  /// Paces the looks at a child whose end notice cannot be waited on.
  asio::steady_timer end_poll;
  std::optional<ExitInfo> exit;
  WaitQueue exit_watch;
};

namespace {

using Child = ProcessHandle::Child;

constexpr auto kNoThrow = asio::as_tuple(asio::use_awaitable);
constexpr std::size_t kStderrTailBytes = 16384;
constexpr auto kEndPollInterval = std::chrono::milliseconds(50);

bool is_drained(const Child& child) {
  return !child.output.is_open() && !child.errors.is_open();
}

void end_reading(Child& child, asio::posix::stream_descriptor& stream) {
  stream.close();
  if (is_drained(child)) child.drain_timer.cancel();
}

awaitable<void> read_stdout_records(std::shared_ptr<Child> child) {
  EventChannel& channel = *child->events;
  RecordSplitter splitter;
  std::array<char, 65536> buffer;
  for (bool ended = false; !ended && !channel.is_abandoned();) {
    while (channel.is_full() && child->unpaced_bytes == 0) co_await channel.room.wait();
    // A read that began before the child ended may bring bytes that had left the pipe when the rest was counted.
    const std::size_t allowance = child->unpaced_bytes;
    const auto [failure, size] = co_await child->output.async_read_some(asio::buffer(buffer), kNoThrow);
    ended = failure.failed();
    child->unpaced_bytes -= std::min(size, allowance);
    const std::string_view chunk(buffer.data(), size);
    auto events = co_await run_sized(splitter.pending_size(),
                                     [&] { return ended ? splitter.finish() : splitter.split_records(chunk); });
    for (ProcessEvent& event : events) channel.send(std::move(event));
  }
  end_reading(*child, child->output);
  if (child->exit) channel.close();
}

awaitable<void> keep_stderr_tail(std::shared_ptr<Child> child) {
  std::string& tail = child->stderr_tail;
  std::array<char, 4096> buffer;
  for (;;) {
    const auto [failure, size] = co_await child->errors.async_read_some(asio::buffer(buffer), kNoThrow);
    if (failure) break;
    tail.append(buffer.data(), size);
    if (tail.size() > kStderrTailBytes) tail.erase(0, tail.size() - kStderrTailBytes);
  }
  end_reading(*child, child->errors);
}

/// What an ended child has left in the pipe is little. Reading it without waiting for room keeps Exit behind the
/// child's last records, however busy the consumer is.
void hurry_last_records(Child& child) {
  int unread = 0;
  if (!child.output.is_open() || ::ioctl(child.output.native_handle(), FIONREAD, &unread) != 0) return;
  // One more, for the read that finds the end.
  child.unpaced_bytes = unread + 1;
  child.events->room.wake_one();
}

/// Returns once the child has ended. The notice alone is not trusted: a wait on it that fails, or wakes while the child
/// still runs, would otherwise leave `wait` blocking the I/O thread, and with it every other child and command.
awaitable<void> wait_for_end(Child& child) {
  while (!child.process.has_ended()) {
    const auto [failure] = co_await child.end_notice.async_wait(asio::posix::stream_descriptor::wait_read, kNoThrow);
    if (failure && !child.process.has_ended()) {
      child.end_poll.expires_after(kEndPollInterval);
      co_await child.end_poll.async_wait(kNoThrow);
    }
  }
  child.end_notice.close();
}

awaitable<void> wait_for_child(std::shared_ptr<Child> child, Duration drain_limit) {
  co_await wait_for_end(*child);
  // A Group child stays unreaped until the kill switch has ended its group, or is reaped here if it already has.
  const std::optional<int> code = child->process.wait();

  if (!is_drained(*child)) {
    hurry_last_records(*child);
    child->drain_timer.expires_after(drain_limit);
    co_await child->drain_timer.async_wait(kNoThrow);
  }

  child->exit = ExitInfo{std::string(trim(to_valid_utf8(child->stderr_tail))), code};
  child->events->send({ProcessEvent::Kind::Exit, child->exit->stderr, code});
  if (!child->output.is_open()) child->events->close();
  child->exit_watch.wake_all();
}

awaitable<void> close_input_in_turn(std::shared_ptr<Child> child) {
  const auto turn = co_await child->input_turn.lock();
  child->input.close();
}

}  // namespace

ProcessHandle::~ProcessHandle() {
  request_kill();
}

awaitable<Status> ProcessHandle::send_json_line(std::string text) {
  // Before the rewriting, or a short line would overtake a long one.
  const auto turn = co_await child_->input_turn.lock();
  const auto line = co_await run_sized(text.size(), [&] { return rewrite_json(text, JsonLayout::Compact); });
  if (!line) co_return line.error();
  const std::array pieces{asio::buffer(*line), asio::buffer("\n", 1)};
  const auto [failure, written] = co_await asio::async_write(child_->input, pieces, kNoThrow);
  if (!failure) co_return Status();
  co_return child_->input.is_open() ? os_error(failure.value()) : Error{"stdin is closed"};
}

void ProcessHandle::close_input() {
  spawn(child_->input.get_executor(), close_input_in_turn(child_));
}

void ProcessHandle::request_kill() {
  child_->process.kill();
  // Out of turn: a grandchild that holds the pipe would keep a write blocked past the child's end.
  child_->input.close();
}

awaitable<ExitInfo> ProcessHandle::wait_for_exit() {
  if (!child_->exit) co_await child_->exit_watch.wait();
  co_return *child_->exit;
}

Result<SpawnedProcess> spawn_process(const asio::any_io_executor& executor, const Invocation& invocation,
                                     Subprocess::Tie tie, Duration drain_limit) {
  auto process = Subprocess::start(invocation, Subprocess::Input::Piped, tie);
  if (!process) return process.error();
  auto notice = process->open_end_notice();
  if (!notice) return notice.error();
  const auto child = std::make_shared<Child>(executor, *std::move(process), *std::move(notice));
  spawn(executor, read_stdout_records(child));
  spawn(executor, keep_stderr_tail(child));
  spawn(executor, wait_for_child(child, drain_limit));
  return SpawnedProcess{std::make_shared<ProcessHandle>(child), child->events};
}

awaitable<ExitInfo> stop_process(std::shared_ptr<ProcessHandle> handle, Duration grace) {
  handle->close_input();
  asio::steady_timer deadline(co_await asio::this_coro::executor, grace);
  deadline.async_wait([handle](boost::system::error_code cancelled) {
    if (!cancelled) handle->request_kill();
  });
  ExitInfo exit = co_await handle->wait_for_exit();
  // The child is gone, but a write to it may still be waiting.
  handle->request_kill();
  co_return exit;
}

}  // namespace quorvel
