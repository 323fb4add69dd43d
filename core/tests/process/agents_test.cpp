/*
 * Runs Agents and SignIn against real shell children and compares the JSON payloads they relay.
 * Each route appends its payloads to heard_, so that list holds the events in the order of their
 * arrival. Events come from other tasks, so a test first waits for the list to reach a length and
 * then compares it. Agents takes a time limit for stopping: tests pass a short one where the child
 * ignores its closed input.
 */
#include "process/agents.h"

#include <sys/wait.h>

#include "child_fixture.h"
#include "process/sign_in.h"
#include "support/repeat.h"
#include "support/results.h"

namespace quorvel {
namespace {

using std::nullopt;
using testing::ElementsAre;

class Children : public ChildTest {
 protected:
  // The callback keeps `this`, so a route must not outlive the fixture.
  EventRoute route(std::string agent, std::uint64_t generation) {
    return {std::move(agent), generation, [this](std::string payload) { return hear(std::move(payload)); }};
  }

  awaitable<bool> hear(std::string payload) {
    heard_.push_back(std::move(payload));
    co_return true;
  }

  // Waits for at least `count` events, so a surplus one does not hang the test; a comparison of
  // the whole list shows it instead.
  awaitable<void> until_heard(std::size_t count) {
    co_await until([&] { return heard_.size() >= count; });
  }

  // Gives the error text, empty on success. The id is taken by value because the coroutine can
  // resume after the caller's argument is gone.
  awaitable<std::string> start(Agents& agents, std::string agent, std::uint64_t generation = 1) {
    co_return error_of(co_await agents.start(route(agent, generation), dir_.path(), "ask", "de"));
  }

  std::vector<std::string> heard_;
};

TEST_F(Children, AnAgentStartsInItsProjectAndEveryEventIsRelayed) {
  // The first echo prints the arguments, both variables and the folder listing as one JSON string.
  // The listing is just "cli", which shows that the agent runs in dir_. "oops" is not JSON, and
  // "gone" on standard error comes back as the data of the exit event.
  set_cli(R"(echo "\"$* $QUORVEL_LANG $QUORVEL_DESKTOP $(ls)\""; echo oops; echo gone >&2; exit 3)");
  run([&]() -> awaitable<void> {
    Agents agents;
    // The quote in the id must come out escaped. UINT64_MAX must keep its twenty digits, which a
    // double would round.
    EXPECT_EQ(co_await start(agents, "a\"", UINT64_MAX), "");
    co_await until_heard(3);
    // An agent that ended by itself is still known, so the failure is that of the pipe and not
    // "the agent is not running".
    EXPECT_EQ(error_of(co_await agents.send("a\"", "1")), "Broken pipe");
  });
  const std::string head = R"({"agent":"a\"","generation":18446744073709551615,"kind":)";
  EXPECT_THAT(
      heard_,
      ElementsAre(head + R"("line","data":"\"--mode rpc --permission-mode ask de 1 cli\"","code":null})",
                  head + R"("invalid","data":"not JSON (expected a value at line 1, column 1): oops","code":null})",
                  head + R"("exit","data":"gone","code":3})"));
}

TEST_F(Children, ARefusedStartLeavesTheOldAgentAloneAndAFailedOneLeavesNothing) {
  set_cli("cat");
  run([&]() -> awaitable<void> {
    Agents agents(kNever);
    const std::string id(64, 'a');
    EXPECT_EQ(co_await start(agents, id), "");
    EXPECT_EQ(co_await start(agents, ""), "bad agent id");
    // The limit counts bytes: 22 signs of three bytes each make 66, while the id of 64 letters
    // above is accepted.
    EXPECT_EQ(co_await start(agents, repeat("€", 22)), "bad agent id");
    EXPECT_EQ(error_of(co_await agents.start(route(id, 2), "/dev/null", "x", nullopt)), "not a folder: /dev/null");
    EXPECT_EQ(error_of(co_await agents.start(route(id, 2), "/", "x", nullopt)), "unsupported permission mode: x");
    // After four refusals the first agent still takes a line.
    EXPECT_EQ(error_of(co_await agents.send(id, "1")), "");

    node_.set("/no/such/node");
    // This start passes the checks, so the old agent is already gone when the new child fails to
    // start. The limit of kNever does no harm here, as cat ends once its input is closed.
    EXPECT_EQ(co_await start(agents, id), "could not start the agent: No such file or directory");
    EXPECT_EQ(error_of(co_await agents.send(id, "1")), "the agent is not running");
  });
}

TEST_F(Children, ALineSentDuringAReplacementReachesTheNewAgent) {
  // The first run leaves the file `first` and then ignores its input. The second run finds that
  // file, prints one line back and ends with code 0.
  set_cli("if [ -e first ]; then exec head -n 1; fi; : >first; exec sleep 600");
  run([&]() -> awaitable<void> {
    Agents agents(20ms);
    co_await start(agents, "a", 1);
    co_await until_file("first");
    // The pending start is a parameter and not a capture: parameters live in the coroutine's
    // frame, while captures would go with the temporary lambda at the first suspension.
    runtime_.spawn([](awaitable<std::string> started) -> awaitable<void> {
      EXPECT_EQ(co_await std::move(started), "");
    }(start(agents, "a", 2)));
    // Gives the replacement a turn, so that it is waiting out the 20ms for the first agent when
    // the line is sent.
    co_await sleep_for(0ms);
    EXPECT_TRUE(co_await agents.send("a", "7"));
    co_await until_heard(3);
  });
  EXPECT_THAT(heard_, ElementsAre(R"({"agent":"a","generation":1,"kind":"exit","data":"","code":null})",
                                  R"({"agent":"a","generation":2,"kind":"line","data":"7","code":null})",
                                  R"({"agent":"a","generation":2,"kind":"exit","data":"","code":0})"));
}

TEST_F(Children, StoppingAllWaitsForAnAgentThatWasAlreadyBeingStopped) {
  set_cli("exec sleep 600");
  run([&]() -> awaitable<void> {
    Agents agents(50ms);
    co_await start(agents, "a");
    runtime_.spawn(agents.stop("a"));
    // Lets the spawned stop begin, so that stop_all meets an agent halfway through its end.
    co_await sleep_for(0ms);
    co_await agents.stop_all();
    // The exit event must have been relayed by the time stop_all returns.
    EXPECT_THAT(heard_, testing::SizeIs(1));
    // Gives the spawned stop, which uses `agents`, a turn to finish before `agents` is destroyed.
    co_await sleep_for(0ms);
  });
}

TEST_F(Children, WhatAnAgentLeftInItsGroupEndsWithItsConversationAlsoAfterTheAgentsOwnEnd) {
  // The background sleep holds none of the pipes, so the agent's exit is reported while the sleep
  // still runs.
  set_cli("sleep 600 </dev/null >/dev/null 2>&1 & echo $! >left; exit 5");
  enum class End { Stop, Restart, Shutdown };
  for (const End end : {End::Stop, End::Restart, End::Shutdown}) {
    heard_.clear();
    run([&]() -> awaitable<void> {
      Agents agents;
      co_await start(agents, "a");
      co_await until_heard(1);
      EXPECT_EQ(heard_[0], R"({"agent":"a","generation":1,"kind":"exit","data":"","code":5})");
      const std::string left = written_id("left");
      EXPECT_TRUE(is_running(left));
      if (end == End::Stop) co_await agents.stop("a");
      if (end == End::Restart) co_await start(agents, "a", 2);
      if (end == End::Shutdown) co_await agents.stop_all();
      co_await until([&] { return !is_running(left); });
    });
    // With no children at all waitpid gives -1; 0 would mean that one is still running.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  }
}

TEST_F(Children, ASignInIsStoppedByTheNextOneAndKilledByACancel) {
  // The shell prints "none" when the variable is unset, so the run with "xx" shows that an
  // unsupported language is not passed on.
  set_cli(R"(echo "\"$* ${QUORVEL_LANG-none}\""; exec sleep 600)");
  run([&]() -> awaitable<void> {
    SignIn sign_in;
    // A cancel with no sign-in running must simply return.
    co_await sign_in.cancel();
    EXPECT_TRUE(co_await sign_in.start(route("", 1), "fr"));
    co_await until_heard(1);
    EXPECT_TRUE(co_await sign_in.start(route("", 2), "xx"));
    // Three events are the first line, the exit of generation 1 and the line of generation 2, in
    // that order.
    co_await until_heard(3);
    co_await sign_in.cancel();
    co_await until_heard(4);
    node_.set("/no/such/node");
    EXPECT_EQ(error_of(co_await sign_in.start(route("", 3), nullopt)),
              "could not start sign-in: No such file or directory");
  });
  EXPECT_THAT(heard_,
              ElementsAre(R"({"agent":"","generation":1,"kind":"line","data":"\"login --json fr\"","code":null})",
                          R"({"agent":"","generation":1,"kind":"exit","data":"","code":null})",
                          R"({"agent":"","generation":2,"kind":"line","data":"\"login --json none\"","code":null})",
                          R"({"agent":"","generation":2,"kind":"exit","data":"","code":null})"));
}

}  // namespace
}  // namespace quorvel
