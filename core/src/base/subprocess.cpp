#include "base/subprocess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel {
namespace {

struct SpawnSettings {
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    // sigfillset leaves out the C library's own two signals, which the child would then find ignored.
    std::memset(&signals, 0xFF, sizeof signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  SpawnSettings(SpawnSettings&&) = delete;
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }

  /// Makes `stream` of the child a pipe and gives `ours` the other end. Answers zero or an `errno` value.
  int pipe_stream(int stream, UniqueFd& ours) {
    // Closed on exec: were another child to inherit our end, this one would never see its input end.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return errno;
    if (stream == STDIN_FILENO) std::swap(ends[0], ends[1]);
    ours = UniqueFd(ends[0]);
    child_ends[stream] = UniqueFd(ends[1]);
    return posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
  }

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  UniqueFd child_ends[3];
};

std::vector<std::string> child_environment(const Invocation& invocation) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
  for (const auto& [name, value] : invocation.env) {
    const std::string prefix = name + '=';
    std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(prefix); });
    variables.push_back(prefix + value);
  }
  return variables;
}

std::vector<char*> null_terminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers(texts.size() + 1);
  std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
  return pointers;
}

}  // namespace

Result<Subprocess> Subprocess::start(const Invocation& invocation, Input input) {
  std::vector<std::string> arguments{invocation.program};
  arguments.insert(arguments.end(), invocation.args.begin(), invocation.args.end());
  if (std::ranges::any_of(arguments, holds_nul) || holds_nul(invocation.cwd.value_or(""))) return os_error(EINVAL);
  std::vector<std::string> environment = child_environment(invocation);

  Subprocess child;
  SpawnSettings settings;
  int failure = input == Input::Piped ? settings.pipe_stream(STDIN_FILENO, child.input) : 0;
  if (failure == 0) failure = settings.pipe_stream(STDOUT_FILENO, child.output);
  if (failure == 0) failure = settings.pipe_stream(STDERR_FILENO, child.errors);
  if (failure == 0) failure = posix_spawn_file_actions_addclosefrom_np(&settings.actions, STDERR_FILENO + 1);
  if (failure == 0 && invocation.cwd) {
    failure = posix_spawn_file_actions_addchdir_np(&settings.actions, invocation.cwd->c_str());
  }
  pid_t pid = 0;
  if (failure == 0) {
    failure = posix_spawnp(&pid, invocation.program.c_str(), &settings.actions, &settings.attributes,
                           null_terminated(arguments).data(), null_terminated(environment).data());
  }
  if (failure != 0) return os_error(failure);
  child.pid_ = pid;
  return child;
}

Subprocess::Subprocess(Subprocess&& other) noexcept
    : input(std::move(other.input)),
      output(std::move(other.output)),
      errors(std::move(other.errors)),
      pid_(std::exchange(other.pid_, 0)) {}

Subprocess::~Subprocess() {
  kill();
  wait();
}

Result<UniqueFd> Subprocess::open_end_notice() const {
  UniqueFd notice(static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)));
  if (notice.get() < 0) return os_error(errno);
  return notice;
}

void Subprocess::kill() const {
  if (pid_ != 0) ::kill(pid_, SIGKILL);
}

std::optional<int> Subprocess::wait() {
  const pid_t pid = std::exchange(pid_, 0);
  int status = 0;
  if (pid == 0 || TEMP_FAILURE_RETRY(::waitpid(pid, &status, 0)) != pid || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

Result<ProgramOutput> run_program(const Invocation& invocation) {
  auto child = Subprocess::start(invocation, Subprocess::Input::Inherited);
  if (!child) return child.error();
  ProgramOutput result;
  // Both at once: a child that has filled one pipe would never close the other.
  pollfd streams[] = {{child->output.get(), POLLIN, 0}, {child->errors.get(), POLLIN, 0}};
  std::string* const collected[] = {&result.output, &result.errors};
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    if (::poll(streams, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (streams[i].revents == 0) continue;
      char chunk[65536];
      const ssize_t count = TEMP_FAILURE_RETRY(::read(streams[i].fd, chunk, sizeof chunk));
      if (count > 0) collected[i]->append(chunk, count);
      if (count <= 0) streams[i].fd = -1;
    }
  }
  result.code = child->wait();
  return result;
}

}  // namespace quorvel
