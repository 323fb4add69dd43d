/*
 * Runs the CLI commands that give one answer and end, with a shell script in place of the CLI. The
 * scripts log what they were given, or fail in a chosen way, and the tests compare the log, the
 * answer or the error text.
 */
#include "process/one_shot.h"

#include "child_fixture.h"
#include "support/results.h"

namespace quorvel {
namespace {

using std::nullopt;
using OneShot = ChildTest;

// Puts answers and failures into one string for the table; the prefix keeps a failure apart from
// an answer with the same text.
std::string outcome_of(const CliAnswer& answer) {
  return answer ? *answer : "failed: " + answer.error().text;
}

TEST_F(OneShot, EachCommandHasItsArgumentsLanguageAndInput) {
  // The log lies beside the script as cli.log. The inner cat returns only when standard input
  // ends, so each command must also close it.
  set_cli(R"-(echo "$*|${QUORVEL_LANG-none}|$(cat)" >> "$0.log"; echo 1)-");
  run([&]() -> awaitable<void> {
    EXPECT_TRUE(co_await run_usage("pt-BR"));
    // Language codes are compared with their case: "pt-br" is logged as none.
    EXPECT_TRUE(co_await run_byok_status("pt-br"));
    EXPECT_TRUE(co_await run_memory("add", R"({"b": 1, "a": "$HOME"})"));
    // The key travels on standard input and so stays out of the argument list.
    EXPECT_TRUE(co_await run_byok_provider("key", "openrouter", "sk-\"1", "de"));
    // A key given to "remove" is not passed on: its log line ends with empty input.
    EXPECT_TRUE(co_await run_byok_provider("remove", "opencode-go", "sk-1", nullopt));
    EXPECT_TRUE(co_await run_sign_out("tr"));
  });
  EXPECT_EQ(*read_file(dir_ / "cli.log"), R"(usage --json|pt-BR|
byok status --json|none|
memory add --json --payload {"b": 1, "a": "$HOME"}|none|
byok key openrouter --json|de|{"key":"sk-\"1"}
byok remove opencode-go --json|none|
logout|tr|
)");
}

TEST_F(OneShot, AnswersWithTheFirstRecordWhateverTheStatus) {
  const std::pair<const char*, const char*> cases[] = {
      {"echo warning; echo '[ 1 ]'; seq 5000; echo noise >&2; exit 1", "[ 1 ]"},
      {"echo words; echo ' not signed in ' >&2", "failed: not signed in"},
      {"", "failed: no answer"},
  };
  run([&]() -> awaitable<void> {
    for (const auto& [script, expected] : cases) {
      set_cli(script);
      EXPECT_EQ(outcome_of(co_await run_usage(nullopt)), expected);
      // Signing out succeeds with each script, also with the one that exits with 1 and the one
      // that prints nothing.
      EXPECT_TRUE(co_await run_sign_out(nullopt));
    }
  });
}

TEST_F(OneShot, RefusesBadArgumentsBeforeItStartsAChild) {
  set_cli("");
  // Any attempt to start a child would now fail with the system's message, as the last call shows.
  // The other messages therefore come from the checks.
  node_.set("/no/such/node");
  run([&]() -> awaitable<void> {
    EXPECT_EQ(error_of(co_await run_byok_provider("x", "y", nullopt, nullopt)), "unsupported byok command: x");
    EXPECT_EQ(error_of(co_await run_byok_provider("key", "y", nullopt, nullopt)), "unsupported provider: y");
    EXPECT_EQ(error_of(co_await run_byok_provider("key", "opencode", nullopt, nullopt)), "no key given");
    // The payload is bad too, so the command is checked first.
    EXPECT_EQ(error_of(co_await run_memory("--help", "[")), "unsupported memory command: --help");
    EXPECT_EQ(error_of(co_await run_sign_out(nullopt)), "No such file or directory");
  });
}

TEST_F(OneShot, AFailureNeverRepeatsTheKey) {
  // Sends the input back as the error text, where the key must be masked.
  set_cli("cat >&2");
  run([&]() -> awaitable<void> {
    EXPECT_EQ(error_of(co_await run_byok_provider("key", "opencode", "sk-secret", nullopt)), R"({"key":"***"})");
  });
}

TEST_F(OneShot, AChildThatNeverEndsIsKilledEvenInTheMiddleOfItsInput) {
  const CliInvocation endless{"sh", {"-c", "echo 1; exec sleep 600"}};
  run([&]() -> awaitable<void> {
    EXPECT_EQ(error_of(co_await run_cli_once(endless, nullopt, 50ms)), "the process took too long");
    // The child does not read, and 100,000 bytes are more than a pipe holds by default, so the
    // time limit passes during the write.
    EXPECT_EQ(error_of(co_await run_cli_once(endless, std::string(100'000, '1'), 50ms)), "the process took too long");
  });
}

}  // namespace
}  // namespace quorvel
