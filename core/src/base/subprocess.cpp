#include "base/subprocess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/group_watch.h"

namespace quorvel {
namespace {

int above_standard_streams(int fd) {
  if (fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return moved;
}

/// Both ends are closed on exec: were another child to inherit one, this one might never see its input end. Neither
/// is a standard stream of ours, which the child's `dup2` would clobber.
Result<std::pair<UniqueFd, UniqueFd>> make_pipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return os_error(errno);
  std::pair<UniqueFd, UniqueFd> pipe{above_standard_streams(ends[0]), above_standard_streams(ends[1])};
  if (pipe.first.get() < 0 || pipe.second.get() < 0) return os_error(EMFILE);
  return pipe;
}

std::vector<std::string> child_environment(const Invocation& invocation) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
  for (const std::string& name : invocation.unset) {
    std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(name + '='); });
  }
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

/// The program to run, looked up before the child changes its folder. Without PATH, the C library's own default.
Result<fs::path> find_program(const fs::path& program) {
  if (program.native().find('/') != std::string::npos) return program;
  const char* const search = std::getenv("PATH");
  std::string_view rest = search != nullptr ? search : "/bin:/usr/bin";
  int failure = ENOENT;
  while (!rest.empty()) {
    const std::string_view folder = rest.substr(0, rest.find(':'));
    rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
    if (!folder.starts_with('/')) continue;
    fs::path candidate = fs::path(folder) / program;
    struct stat facts {};
    if (::stat(candidate.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) continue;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    failure = EACCES;
  }
  return os_error(failure);
}

/// Everything the child needs, made before the fork: from then on it may only call the kernel.
struct Launch {
  fs::path path;
  std::vector<char*> arguments;
  std::vector<char*> environment;
  const char* folder;
  int streams[3];
  bool bound;
  pid_t parent;
  /// Where the child writes its `errno` when it cannot exec. Closed on exec, so that success reads as the end.
  UniqueFd report;
};

/// Tells the parent why the child could not run its program, and ends it.
[[noreturn]] void fail_in_child(int report) {
  const int failure = errno;
  TEMP_FAILURE_RETRY(::write(report, &failure, sizeof failure));
  ::_exit(127);
}

/// In the child, which shares our memory until it execs: nothing here allocates or takes a lock.
[[noreturn]] void become_child(const Launch& launch) {
  int report = launch.report.get();
  if (launch.bound && (::setpgid(0, 0) != 0 || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)) fail_in_child(report);
  // After the signal was asked for: a parent that died before it would have left the child unbound.
  if (launch.bound && ::getppid() != launch.parent) ::_exit(127);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  // Refused for SIGKILL, SIGSTOP and the C library's own two signals, whose handlers exec resets anyway.
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &plain, nullptr);
  for (int stream = 0; stream < 3; ++stream) {
    if (launch.streams[stream] >= 0 && ::dup2(launch.streams[stream], stream) < 0) fail_in_child(report);
  }
  if (report != STDERR_FILENO + 1) report = ::dup3(report, STDERR_FILENO + 1, O_CLOEXEC);
  ::closefrom(STDERR_FILENO + 2);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (launch.folder == nullptr || ::chdir(launch.folder) == 0) {
    ::execve(launch.path.c_str(), launch.arguments.data(), launch.environment.data());
  }
  fail_in_child(report);
}

/// Starts the child with every signal blocked in this thread, so that no handler of ours runs in it.
Result<pid_t> launch_child(Launch& launch, const UniqueFd& report_reader) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  const pid_t pid = ::vfork();
  if (pid == 0) become_child(launch);
  const int failure = errno;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (pid < 0) return os_error(failure);
  launch.report = UniqueFd();

  int child_failure = 0;
  if (TEMP_FAILURE_RETRY(::read(report_reader.get(), &child_failure, sizeof child_failure)) <= 0) return pid;
  TEMP_FAILURE_RETRY(::waitpid(pid, nullptr, 0));
  return os_error(child_failure);
}

}  // namespace

Result<Subprocess> Subprocess::start(const Invocation& invocation, Input input, Tie tie) {
  std::vector<std::string> arguments{invocation.program};
  arguments.insert(arguments.end(), invocation.args.begin(), invocation.args.end());
  if (std::ranges::any_of(arguments, holds_nul) || holds_nul(invocation.cwd.value_or(""))) return os_error(EINVAL);
  std::vector<std::string> environment = child_environment(invocation);
  auto path = find_program(invocation.program);
  if (!path) return path.error();

  // The child's ends first, then ours.
  std::pair<UniqueFd, UniqueFd> streams[3];
  for (int stream = input == Input::Piped ? 0 : 1; stream < 3; ++stream) {
    auto pipe = make_pipe();
    if (!pipe) return pipe.error();
    streams[stream] = *std::move(pipe);
    if (stream != STDIN_FILENO) std::swap(streams[stream].first, streams[stream].second);
  }
  auto report = make_pipe();
  if (!report) return report.error();

  const std::string folder = invocation.cwd.value_or("");
  Launch launch{
      .path = *std::move(path),
      .arguments = null_terminated(arguments),
      .environment = null_terminated(environment),
      .folder = invocation.cwd ? folder.c_str() : nullptr,
      .streams = {streams[0].first.get(), streams[1].first.get(), streams[2].first.get()},
      .bound = tie != Tie::Loose,
      .parent = ::getpid(),
      .report = std::move(report->second),
  };
  const auto pid = launch_child(launch, report->first);
  if (!pid) return pid.error();
  Subprocess child;
  child.pid_ = *pid;
  child.tie_ = tie;
  child.input = std::move(streams[0].second);
  child.output = std::move(streams[1].second);
  child.errors = std::move(streams[2].second);
  if (tie != Tie::Loose) watch_group(child.pid_);
  return child;
}

Subprocess::Subprocess(Subprocess&& other) noexcept
    : input(std::move(other.input)),
      output(std::move(other.output)),
      errors(std::move(other.errors)),
      pid_(std::exchange(other.pid_, 0)),
      tie_(other.tie_),
      end_read_(other.end_read_),
      group_ended_(other.group_ended_) {}

Subprocess::~Subprocess() {
  kill();
  reap();
}

Result<UniqueFd> Subprocess::open_end_notice() const {
  UniqueFd notice(static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)));
  if (notice.get() < 0) return os_error(errno);
  return notice;
}

bool Subprocess::has_ended() const {
  if (pid_ == 0) return true;
  siginfo_t ended{};
  return ::waitid(P_PID, pid_, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != 0;
}

void Subprocess::kill() {
  if (pid_ == 0) return;
  // Not reaped yet, so the id still names the child and its group.
  if (tie_ == Tie::Group || (tie_ == Tie::Bound && !has_ended())) ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  if (tie_ != Tie::Group) return;
  group_ended_ = true;
  if (end_read_) reap();
}

std::optional<int> Subprocess::wait() {
  if (tie_ != Tie::Group || group_ended_) return reap();
  if (pid_ == 0 || std::exchange(end_read_, true)) return std::nullopt;
  siginfo_t end{};
  if (TEMP_FAILURE_RETRY(::waitid(P_PID, pid_, &end, WEXITED | WNOWAIT)) != 0 || end.si_code != CLD_EXITED) {
    return std::nullopt;
  }
  return end.si_status;
}

std::optional<int> Subprocess::reap() {
  const pid_t pid = std::exchange(pid_, 0);
  int status = 0;
  const bool reaped = pid != 0 && TEMP_FAILURE_RETRY(::waitpid(pid, &status, 0)) == pid;
  // Only now may the id come to name another process, and so its group somebody else's.
  if (reaped && tie_ != Tie::Loose) forget_group(pid);
  // An end that `wait` has read is answered once.
  if (!reaped || !WIFEXITED(status) || end_read_) return std::nullopt;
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
