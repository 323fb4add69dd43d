#include "base/group_watch.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace quorvel {
namespace {

/// The writing end of the pipe. Set once, before any other thread exists, and never changed.
int watch_pipe = -1;

/// More than the children anyone keeps at once. A group beyond it is ended by `kill` only.
constexpr std::size_t kMaxGroups = 4096;

/// A leader's id to watch its group, or the negated id to forget it. Four bytes: a pipe never splits such a write.
using Record = std::int32_t;

/// The watcher's whole life. It uses no memory but its stack and calls only the kernel, as is safe in any fork.
[[noreturn]] void watch(int pipe) {
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) ::signal(signal, SIG_IGN);
  // Holding nothing of ours: a pipe that we share with a reader would otherwise stay open until the watcher ends.
  ::dup2(pipe, STDIN_FILENO);
  ::closefrom(STDIN_FILENO + 1);
  ::prctl(PR_SET_NAME, "quorvel-watch");

  std::array<Record, kMaxGroups> groups{};
  std::size_t count = 0;
  std::array<Record, 1024> records;
  for (;;) {
    const ssize_t size = ::read(STDIN_FILENO, records.data(), sizeof records);
    if (size < 0 && errno == EINTR) continue;
    if (size <= 0) break;
    for (std::size_t i = 0; i < static_cast<std::size_t>(size) / sizeof(Record); ++i) {
      const Record record = records[i];
      if (record > 0 && count < groups.size()) groups[count++] = record;
      if (record > 0) continue;
      // Registered once: a leader's id names no other process until it has been reaped and forgotten.
      for (std::size_t j = 0; j < count; ++j) {
        if (groups[j] != -record) continue;
        groups[j] = groups[--count];
        break;
      }
    }
  }
  for (std::size_t j = 0; j < count; ++j) ::kill(-groups[j], SIGKILL);
  ::_exit(0);
}

void send(Record record) {
  // A watcher that has been killed fails the write, which the process's blocked or ignored SIGPIPE keeps harmless;
  // one that has been stopped fills the pipe, and the record is lost rather than the caller held up.
  if (watch_pipe >= 0) TEMP_FAILURE_RETRY(::write(watch_pipe, &record, sizeof record));
}

}  // namespace

void start_group_watch() {
  if (watch_pipe >= 0) return;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  const pid_t watcher = ::fork();
  if (watcher == 0) {
    ::close(ends[1]);
    watch(ends[0]);
  }
  ::close(ends[0]);
  if (watcher < 0) {
    ::close(ends[1]);
    return;
  }
  watch_pipe = ends[1];
}

void watch_group(pid_t leader) {
  send(leader);
}

void forget_group(pid_t leader) {
  send(-leader);
}

}  // namespace quorvel
