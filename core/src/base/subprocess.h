#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "base/files.h"
#include "base/result.h"

namespace quorvel {

/// How to start a program. No shell is involved, so every argument arrives as it is.
struct Invocation {
  /// A bare name is looked up on the search path, in its absolute folders only: the child may start in a folder
  /// that is not ours to trust, and an empty or relative entry would name a file there.
  fs::path program;
  std::vector<std::string> args = {};
  /// Added to the inherited environment, replacing variables of the same names.
  std::vector<std::pair<std::string, std::string>> env = {};
  /// Inherited when absent.
  std::optional<fs::path> cwd = {};
  /// Inherited variables that the child does not get, unless `env` sets them.
  std::vector<std::string> unset = {};
};

/// A child process. Only this object reaps it, so its id cannot come to name another process while it is in use.
/// Letting go of one that has not been reaped kills and reaps it. One thread at a time.
class Subprocess {
 public:
  enum class Input { Piped, Inherited };

  /// What becomes of the child, and of what it starts, when this process ends.
  enum class Tie {
    /// They run on to their own end.
    Loose,
    /// The child leads a process group of its own and is killed when the thread that started it ends; start it
    /// from a thread that lasts as long as the process. Its group is killed when this process has ended, however it
    /// ended, as long as the child was still running then (see group_watch.h), and by `kill`.
    Bound,
    /// As Bound, and what the child leaves running in its group ends even after the child's own end: with `kill`, with
    /// this object, and with this process, however it ends. For a child whose group belongs to something that
    /// outlives it, as an agent's tools belong to their conversation. `wait` reads such a child's end without reaping
    /// it, and `kill` reaps it once the group has been ended: until then the id still names the child and its group,
    /// so it cannot come to name somebody else's processes, and the group stays watched.
    Group,
  };

  /// The child has default signal handling, no blocked signal, and nothing open but its three standard streams.
  /// Fails with the operating system's text, also when the program or the folder does not exist.
  static Result<Subprocess> start(const Invocation& invocation, Input input, Tie tie = Tie::Loose);

  Subprocess() = default;
  Subprocess(Subprocess&& other) noexcept;
  ~Subprocess();

  /// A descriptor that becomes readable when the child has ended, after which `wait` does not block.
  Result<UniqueFd> open_end_notice() const;

  /// Whether the child has ended and waits to be reaped; true after `wait`. It never blocks.
  bool has_ended() const;

  /// SIGKILL, for a Bound child's whole group while the child runs, and for a Group child's whole group also after
  /// its end; a Group child whose end `wait` has read is then reaped. Otherwise a child that has ended by itself is
  /// not touched, nor is anything it left running. Does nothing once the child has been reaped.
  void kill();

  /// Blocks until the end and answers the exit status: none after a signal, and none from a second call. Reaps the
  /// child, unless it is a Group child whose group has not been ended yet.
  std::optional<int> wait();

  /// Our ends of the child's standard streams, free to be moved out.
  UniqueFd input;
  UniqueFd output;
  UniqueFd errors;

 private:
  std::optional<int> reap();

  pid_t pid_ = 0;
  Tie tie_ = Tie::Loose;
  /// For a Group child: `wait` has read its end, and `kill` has ended its group.
  bool end_read_ = false;
  bool group_ended_ = false;
};

struct ProgramOutput {
  /// None after a signal.
  std::optional<int> code;
  std::string output;
  std::string errors;

  bool succeeded() const { return code == 0; }
};

/// Runs a program to its end, on our own standard input, and collects the bytes it wrote. Blocks without a limit.
/// Fails only when the program cannot be started.
Result<ProgramOutput> run_program(const Invocation& invocation);

}  // namespace quorvel
