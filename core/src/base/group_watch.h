#pragma once

#include <sys/types.h>

// A process that outlives this one just long enough to end the process groups of its bound children.
//
// A bound child dies with us through its parent-death signal, but whatever it started does not inherit that signal,
// and after a SIGKILL or a crash nothing of ours is left to end the child's group. The watcher holds the reading end
// of a pipe whose only writer is this process; the kernel closes it however we end, and at its end the watcher kills
// every group that was registered and not forgotten, then exits. It ignores the signals that a terminal sends to its
// whole foreground group, so that it is still there when they have ended us.

namespace quorvel {

/// Starts the watcher. Call it at the start of `main`, before any other thread exists, so that the fork copies
/// nothing large. Without it, groups are registered nowhere and a bound child's group ends with `kill` only.
void start_group_watch();

/// From now until `forget_group`, the group `leader` leads is killed once this process has ended. Any thread; the
/// calls of one group must come in order.
void watch_group(pid_t leader);

/// Call it once the leader has been reaped. It ended by itself, and what it left running is left alone, or it was
/// killed with its group; either way its id may now come to name another process.
void forget_group(pid_t leader);

}  // namespace quorvel
