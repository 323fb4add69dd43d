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
};

/// A child process. Only this object reaps it, so its id cannot come to name another process while it is in use.
/// Letting go of one that has not been waited for kills and reaps it. One thread at a time.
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

  /// SIGKILL, for a bound child's whole group. A child that has ended by itself is not touched, nor is anything it
  /// left running. Does nothing after `wait`.
  void kill() const;

  /// Blocks until the end and answers the exit status: none after a signal, and none from a second call.
  std::optional<int> wait();

  /// Our ends of the child's standard streams, free to be moved out.
  UniqueFd input;
  UniqueFd output;
  UniqueFd errors;

 private:
  pid_t pid_ = 0;
  Tie tie_ = Tie::Loose;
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
