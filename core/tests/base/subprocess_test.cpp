/*
 * Starts real programs and checks what they receive, what is reported of them and when they end.
 * run_program carries an Invocation through to its collected output, while Subprocess leaves a
 * running child in the test's hands. In both, a normal exit gives a code and death by a signal
 * gives nullopt.
 */
#include "base/subprocess.h"

#include <csignal>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/results.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

TEST(RunProgram, PassesArgumentsEnvironmentAndFolderAsTheyAre) {
  const TempDir folder;
  const ScopedVariable kept("KEPT", "kept");
  const ScopedVariable replaced("REPLACED", "old");
  // After sh -c and the script, the next argument becomes $0. It is printed as "$(a b)" because
  // the shell does not evaluate the contents of a variable again.
  const auto run = run_program({.program = "sh",
                                .args = {"-c", R"(echo "$0 $KEPT $REPLACED"; pwd -P >&2; exit 3)", "$(a b)"},
                                .env = {{"REPLACED", "new"}},
                                .cwd = folder.path()});
  EXPECT_THAT(*run, testing::FieldsAre(3, "$(a b) kept new\n", folder.path().native() + "\n"));
}

TEST(RunProgram, CollectsBothStreamsWhicheverFillsFirst) {
  // 300000 bytes are more than a pipe holds by default, so the child would block on stderr for
  // good if stdout were read to its end first.
  const auto run = run_program({"sh", {"-c", "head -c 300000 /dev/zero >&2; head -c 200000 /dev/zero; kill -9 $$"}});
  EXPECT_THAT(*run, testing::FieldsAre(std::nullopt, testing::SizeIs(200'000), testing::SizeIs(300'000)));
}

TEST(RunProgram, SaysWhyAProgramCannotStart) {
  EXPECT_EQ(error_of(run_program({"no-such-program"})), "No such file or directory");
  EXPECT_EQ(error_of(run_program({.program = "true", .cwd = "/dev/null"})), "Not a directory");
  EXPECT_EQ(error_of(run_program({"true", {"cut\0off"s}})), "Invalid argument");
}

TEST(RunProgram, LooksABareNameUpOnlyInAbsoluteFoldersOfTheSearchPath) {
  // The child starts in a folder of files that are not ours to run.
  const TempDir theirs;
  const TempDir ours;
  const auto write_probe = [](const TempDir& folder, const fs::path& where) {
    const std::string says = "#!/bin/sh\necho " + folder.path().filename().native() + "\n";
    fs::permissions(folder.write(where, says), fs::perms::owner_all);
  };
  write_probe(theirs, "probe");
  write_probe(theirs, "bin/probe");
  write_probe(ours, "probe");
  const Invocation probe{.program = "probe", .cwd = theirs.path()};

  // The empty entry at the front stands for the current folder, and "bin" and "." are relative to
  // it, so these three would find the probes in theirs.
  const ScopedVariable with_ours("PATH", (":bin:.:" + ours.path().native()).c_str());
  EXPECT_EQ(run_program(probe)->output, ours.path().filename().native() + "\n");
  const ScopedVariable relative_only("PATH", ":bin:.");
  EXPECT_EQ(error_of(run_program(probe)), "No such file or directory");
}

TEST(Subprocess, ABoundChildDiesWithTheThreadThatStartedIt) {
  std::optional<Subprocess> child;
  std::thread([&] {
    child.emplace(*Subprocess::start({"sleep", {"600"}}, Subprocess::Input::Inherited, Subprocess::Tie::Bound));
  }).join();
  EXPECT_EQ(child->wait(), std::nullopt);
}

TEST(Subprocess, TellsWhetherTheChildHasEndedWithoutReapingIt) {
  auto child = *Subprocess::start({"sh", {"-c", "read line; exit 4"}}, Subprocess::Input::Piped);
  EXPECT_FALSE(child.has_ended());
  // Closing the pipe gives the shell end of file, which ends its read and lets it go on to exit 4.
  child.input = UniqueFd();
  while (!child.has_ended()) std::this_thread::yield();
  EXPECT_EQ(child.wait(), 4);
  EXPECT_TRUE(child.has_ended());
}

TEST(Subprocess, AGroupChildIsReapedOnlyOnceWhatItLeftInItsGroupHasBeenEnded) {
  const TempDir folder;
  const Invocation leaves_sleep{.program = "sh",
                                .args = {"-c", "sleep 600 </dev/null >/dev/null 2>&1 & echo $! >left; exit 5"},
                                .cwd = folder.path()};
  auto child = *Subprocess::start(leaves_sleep, Subprocess::Input::Inherited, Subprocess::Tie::Group);
  EXPECT_EQ(child.wait(), 5);
  const pid_t left = std::stoi(*read_file(folder.path() / "left"));
  siginfo_t unreaped{};
  // WNOWAIT looks at the ended shell without reaping it. While it stays a zombie its process id,
  // which is also the group id, cannot be reused. waitid also returns 0 when nothing has ended, so
  // si_pid has to be checked as well.
  EXPECT_EQ(::waitid(P_ALL, 0, &unreaped, WEXITED | WNOHANG | WNOWAIT), 0);
  EXPECT_NE(unreaped.si_pid, 0);
  EXPECT_EQ(::getpgid(left), unreaped.si_pid);

  child.kill();
  // The result -1 means that no child is left, so kill has reaped the shell. The sleep was the
  // shell's child and does not count here.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(child.wait(), std::nullopt);
  // Gone, or a zombie of somebody else's to reap.
  const auto ended = [&] {
    const auto stat = read_file("/proc/" + std::to_string(left) + "/stat");
    return !stat || stat->find(") Z ") != std::string::npos;
  };
  for (int attempt = 0; attempt < 5000 && !ended(); ++attempt) std::this_thread::sleep_for(2ms);
  EXPECT_TRUE(ended());
}

TEST(RunProgram, TheChildInheritsNoSignalSettingAndNoDescriptor) {
  // dup leaves close-on-exec unset, so this descriptor would show up in the child if nothing
  // closed it. Ignored signals and the signal mask also survive exec.
  const UniqueFd inheritable(::dup(STDERR_FILENO));
  const auto handler = std::signal(SIGPIPE, SIG_IGN);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);

  EXPECT_EQ(run_program({"grep", {"-E", "^Sig(Blk|Ign)", "/proc/self/status"}})->output,
            "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
  // The colon after ls keeps the shell from replacing itself with ls, which would add the
  // descriptor that ls opens on the folder to the list.
  EXPECT_EQ(run_program({"sh", {"-c", "ls /proc/$$/fd; :"}})->output, "0\n1\n2\n");

  pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
  std::signal(SIGPIPE, handler);
}

}  // namespace
}  // namespace quorvel
