/*
 * Starts real shell children through spawn_process and checks writing, reading, stopping and
 * clean-up. A child comes as a handle, for writing and stopping, and a queue of events, which ends
 * after the output does. Many tests hold one side back, by leaving events unread or input blocked,
 * to show that the other side still makes progress. The fixture's run then checks that no
 * descriptor is left open.
 */
#include "process/runner.h"

#include <csignal>

#include <sys/wait.h>

#include "base/text.h"
#include "child_fixture.h"
#include "process/record_splitter.h"
#include "support/repeat.h"
#include "support/results.h"

namespace quorvel {
namespace {

using enum ProcessEvent::Kind;
using Events = std::vector<ProcessEvent>;
using testing::ElementsAre;

const ProcessEvent kKilled{Exit, "", std::nullopt};
const ProcessEvent kSucceeded{Exit, "", 0};
// With its quotes this is 1 MiB and two bytes, more than a pipe holds by default, so a write of it
// waits until the child reads.
const std::string kLargerThanAPipe = '"' + std::string(1 << 20, 'a') + '"';

/// A grandchild that has left the child's process group, as a daemon would, and so outlives a kill. It keeps all
/// three pipes open until the file `release` exists, and then writes a record.
const std::string kLeaveGrandchild =
    "exec 3<&0; setsid sh -c 'until [ -e release ]; do sleep 0.01; done; echo 2' <&3 & ";

/// A grandchild in the child's process group, which holds none of its pipes and writes its id to `grandchild`.
/// Asked with SIGUSR1 whether it lives, it writes the file `alive` and ends. It writes its id only once it has its
/// trap, and the child goes on only then: a signal that came earlier would end it with no word.
const std::string kStartGrandchild =
    "sh -c 'trap \": >alive; exit\" USR1; echo $$ >grandchild.new; mv grandchild.new grandchild; "
    "while :; do sleep 0.01; done' </dev/null >/dev/null 2>&1 & "
    "until [ -e grandchild ]; do sleep 0.01; done; ";

class Runner : public ChildTest {
 protected:
  // Drain limits default to kNever, so a test that passes does not owe it to a timeout.
  awaitable<SpawnedProcess> start(std::string script, Duration drain_limit = kNever,
                                  Subprocess::Tie tie = Subprocess::Tie::Bound) {
    const Invocation invocation{.program = "sh", .args = {"-c", script}, .cwd = dir_.path()};
    co_return *spawn_process(co_await asio::this_coro::executor, invocation, tie, drain_limit);
  }

  std::string grandchild() const { return written_id("grandchild"); }

  // Returns when the queue gives no further event. `child` is a copy that shares the handle, so
  // the child is not killed while its events are read, unless the caller has let go of the handle
  // before.
  static awaitable<Events> all_events(SpawnedProcess child) {
    Events events;
    while (auto event = co_await child.events->receive()) events.push_back(std::move(*event));
    co_return events;
  }

  /// Begins a write and does not wait for it.
  void begin_send(const SpawnedProcess& child, std::string text) {
    // The lambda captures nothing, since it is gone when the coroutine resumes; what it needs is
    // copied into its parameters.
    runtime_.spawn([](Runner& test, std::shared_ptr<ProcessHandle> handle, std::string line) -> awaitable<void> {
      test.send_errors_.push_back(error_of(co_await handle->send_json_line(line)));
    }(*this, child.handle, std::move(text)));
  }

  // One entry for each finished write, in the order they finished; empty text means success.
  std::vector<std::string> send_errors_;
};

TEST_F(Runner, WritesCompactSortedLinesAndNothingThatIsNotJson) {
  run([&]() -> awaitable<void> {
    const auto child = co_await start("cat");
    // The text spans two lines but must go out as one, with its keys sorted. The lone surrogate
    // stays an escape, as it has no valid UTF-8 form.
    EXPECT_EQ(error_of(co_await child.handle->send_json_line("{\"b\": \"\\ud83d\",\n \"a\": 1}")), "");
    // The message gives the place of the error but does not repeat the text.
    EXPECT_EQ(error_of(co_await child.handle->send_json_line("secret")), "expected a value at line 1, column 1");
    EXPECT_EQ((co_await stop_process(child.handle, kNever)).code, 0);
    // A second stop gives the same exit again.
    EXPECT_EQ((co_await stop_process(child.handle, kNever)).code, 0);
    EXPECT_EQ(error_of(co_await child.handle->send_json_line("1")), "stdin is closed");
    EXPECT_EQ(co_await all_events(child), (Events{{Line, R"({"a":1,"b":"\ud83d"})"}, kSucceeded}));
  });
}

TEST_F(Runner, NeitherAShortLineNorAStopOvertakesALongLine) {
  run([&]() -> awaitable<void> {
    const auto child = co_await start("cat");
    begin_send(child, kLargerThanAPipe);
    begin_send(child, "1");
    // Gives both writes a turn: the long one fills the pipe and the short one has to queue behind
    // it before the stop comes.
    co_await sleep_for(0ms);
    co_await stop_process(child.handle, kNever);
    // A failed EXPECT_EQ would print the long record, so the comparison is made inside
    // EXPECT_TRUE.
    EXPECT_TRUE(co_await all_events(child) == (Events{{Line, kLargerThanAPipe}, {Line, "1"}, kSucceeded}));
  });
}

TEST_F(Runner, ACrashReportsTheEndOfStandardErrorAndALaterWriteFails) {
  dir_.write("trace", repeat("é", 50'000) + "end!\n");
  run([&]() -> awaitable<void> {
    const auto child = co_await start("cat trace >&2; printf 1; exit 3");
    // The last 16384 bytes are kept: "end!" and the line feed take 5, 8189 times "é" takes 16378,
    // and the one byte left is half an "é", shown as U+FFFD. The line feed is then trimmed.
    EXPECT_EQ(co_await all_events(child), (Events{{Line, "1"}, {Exit, "\uFFFD" + repeat("é", 8189) + "end!", 3}}));
    EXPECT_EQ(error_of(co_await child.handle->send_json_line("1")), "Broken pipe");
  });
}

TEST_F(Runner, AStopEndsAlsoWhenAWriteIsBlockedAndAGrandchildHoldsThePipes) {
  run([&]() -> awaitable<void> {
    // The child reads a single byte before it writes `begun`, which proves that the long write is
    // under way. After that nobody reads, and the write stays blocked.
    const auto child = co_await start(kLeaveGrandchild + "head -c 1 >/dev/null; : >begun; exec sleep 600", 10ms);
    begin_send(child, kLargerThanAPipe);
    co_await until_file("begun");
    // The grandchild survives the kill and holds the pipes, so the stop must not wait for them to
    // close.
    EXPECT_EQ((co_await stop_process(child.handle, 10ms)).code, std::nullopt);
    EXPECT_THAT(send_errors_, ElementsAre("stdin is closed"));
    dir_.write("release", "");
    // The exit is reported once the drain limit of 10ms has passed, and so comes before the record
    // that the grandchild writes later. That record is still delivered.
    EXPECT_EQ(co_await all_events(child), (Events{kKilled, {Line, "2"}}));
  });
}

TEST_F(Runner, AKillEndsTheChildsGroupButAChildThatEndsByItselfLeavesItsGroupAlone) {
  // The deaf child ignores its closed input and has to be killed; cat ends by itself with code 0.
  for (const bool deaf : {true, false}) {
    run([&]() -> awaitable<void> {
      const auto child = co_await start(kStartGrandchild + (deaf ? "exec sleep 600" : "cat"));
      co_await until([&] { return !grandchild().empty(); });
      const std::string pid = grandchild();
      const ExitInfo exit = co_await stop_process(child.handle, deaf ? 0ms : kNever);
      EXPECT_EQ(exit.code, deaf ? std::nullopt : std::optional(0));
      if (deaf) {
        co_await until([&] { return !is_running(pid); });
      } else {
        ::kill(std::stoi(pid), SIGUSR1);
        co_await until_file("alive");
      }
      // Otherwise the next round would find this id at once and take it for that of its own
      // grandchild.
      fs::remove(dir_ / "grandchild");
    });
  }
}

TEST_F(Runner, AGroupChildIsReportedAtItsEndAndWhatItLeftInItsGroupEndsWithItsHandle) {
  run([&]() -> awaitable<void> {
    auto child = co_await start(kStartGrandchild + "exit 5", kNever, Subprocess::Tie::Group);
    EXPECT_EQ((co_await child.handle->wait_for_exit()).code, 5);
    const std::string pid = grandchild();
    // The child's end alone does not touch the rest of its group; letting go of the handle does.
    EXPECT_TRUE(is_running(pid));
    child.handle.reset();
    co_await until([&] { return !is_running(pid); });
    EXPECT_THAT(co_await all_events(child), ElementsAre(ProcessEvent{Exit, "", 5}));
  });
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(Runner, LettingTheHandleGoKillsTheChild) {
  run([&]() -> awaitable<void> {
    auto child = co_await start("exec sleep 600");
    // This is the last handle, so nothing asks the child to stop: it is killed, and its exit has
    // no code.
    child.handle.reset();
    EXPECT_THAT(co_await all_events(child), ElementsAre(kKilled));
  });
}

TEST_F(Runner, AConsumerThatFallsBehindBlocksTheChildAndLosesNothing) {
  dir_.write("large", kLargerThanAPipe + '\n');
  // The queue must count as full both with many small records and with a few of 1 MiB each.
  const std::pair<const char*, std::size_t> floods[] = {{"seq 60000", 60'000}, {"cat large large large large", 4}};
  for (const auto& flood : floods) {
    run([&]() -> awaitable<void> {
      // Both floods share one folder, so the mark of the first has to go before the second begins.
      const auto child = co_await start(std::string("rm -f done; ") + flood.first + "; : >done");
      co_await until([&] { return child.events->is_full(); });
      // Time enough for the child to write `done` if nothing held it back.
      co_await sleep_for(200ms);
      EXPECT_FALSE(fs::exists(dir_ / "done"));
      // One more than the records, for the exit event.
      EXPECT_EQ((co_await all_events(child)).size(), flood.second + 1);
    });
  }
}

TEST_F(Runner, ExitFollowsTheLastRecordWithoutWaitingForTheConsumer) {
  run([&]() -> awaitable<void> {
    // cat waits for the end of input, so the second half is written only once the stop has begun,
    // with the queue already full. The last number has no line feed and is ended by the end of
    // output.
    const auto child = co_await start("seq 2000; cat; seq 2001 4000; printf 4001");
    co_await until([&] { return child.events->is_full(); });
    co_await stop_process(child.handle, kNever);
    Events expected;
    for (int number = 1; number <= 4001; ++number) expected.push_back({Line, std::to_string(number)});
    expected.push_back(kSucceeded);
    EXPECT_TRUE(co_await all_events(child) == expected);
  });
}

TEST_F(Runner, ARecordMayHave64MiBAndNotOneByteMore) {
  // The two quotes count towards the limit, so the record has exactly 67,108,864 bytes. In the
  // script, the second copy gets one space more and is dropped.
  dir_.write("record", '"' + std::string(kRecordLimit - 2, 'a') + '"');
  run([&]() -> awaitable<void> {
    const Events events = co_await all_events(co_await start("cat record; echo; cat record; echo ' '; echo 1"));
    EXPECT_EQ(events.at(0).data.size(), 67'108'864U);
    EXPECT_EQ(Events(events.begin() + 1, events.end()),
              (Events{{Invalid, "a record was too long and was dropped"}, {Line, "1"}, kSucceeded}));
  });
}

TEST_F(Runner, FiveHundredStartsAndStopsLeaveNoZombieDescriptorOrThread) {
  const auto count_threads = [] { return std::distance(fs::directory_iterator("/proc/self/task"), {}); };
  const auto threads = count_threads();
  run([&]() -> awaitable<void> {
    for (int cycle = 0; cycle < 500; ++cycle) {
      const auto child = co_await start("read line");
      // Even cycles let the child end at its closed input; odd ones leave it no time and kill it.
      co_await stop_process(child.handle, cycle % 2 == 0 ? kNever : 0ms);
    }
  });
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(count_threads(), threads);
}

}  // namespace
}  // namespace quorvel
