/*
 * Each run goes through `run_cli_once`, which spawns a child, lets `collect_output` feed it and
 * read its events up to Exit, then abandons the channel. `ask_cli` sits on top and reduces the
 * output to the first JSON record or an error, while sign-out looks only at whether the run came
 * to its end. One timer limits both writing and reading, and the channel's abandoned state is how
 * a time-out is told from other endings.
 */
#include "process/one_shot.h"

#include <boost/asio/steady_timer.hpp>

#include "base/json.h"
#include "base/text.h"
#include "process/runner.h"

namespace quorvel {
namespace {

constexpr std::chrono::seconds kUsageLimit{25};
constexpr std::chrono::seconds kSignOutLimit{15};
constexpr std::chrono::seconds kOtherLimit{20};

/// Gives up on the child `limit` from now, unless the timer is set anew or destroyed first.
void give_up_after(asio::steady_timer& timer, Duration limit, const SpawnedProcess& child) {
  timer.expires_after(limit);
  timer.async_wait([child](boost::system::error_code cancelled) {
    // Setting the timer anew or destroying it also runs this handler, with an error, and the child
    // must then be left alone.
    if (cancelled) return;
    // The kill fails a write that is still blocked, and abandoning the channel marks the run as
    // timed out for `collect_output`.
    child.handle->request_kill();
    child.events->abandon();
  });
}

awaitable<Result<CliOutput>> collect_output(const SpawnedProcess& child, std::optional<std::string> input,
                                            Duration limit) {
  asio::steady_timer timer(co_await asio::this_coro::executor);
  if (input) {
    // The write has a limit of its own: it blocks for good on a child that never reads.
    give_up_after(timer, limit, child);
    const Status sent = co_await child.handle->send_json_line(std::move(*input));
    // A write that the limit cut short is not reported as a write error: it falls through to the
    // time-out text at the end.
    if (!sent && !child.events->is_abandoned()) co_return sent.error();
  }
  // A child that reads its input to the end would otherwise wait until the limit.
  child.handle->close_input();
  // The limit starts over after the write, so a run with input and a limit of 20 seconds may take
  // about 40.
  give_up_after(timer, limit, child);

  std::optional<std::string> first_line;
  while (auto event = co_await child.events->receive()) {
    if (event->kind == ProcessEvent::Kind::Exit) co_return CliOutput{std::move(first_line), {event->data, event->code}};
    // Reading goes on after the first record, because the exit status and standard error come only
    // with Exit. Invalid events are passed over.
    if (event->kind == ProcessEvent::Kind::Line && !first_line) first_line = std::move(event->data);
  }
  co_return Error{child.events->is_abandoned() ? "the process took too long"
                                               : "the process ended without an exit status"};
}

// A failed `invocation` becomes the answer's error, so callers can pass the result of a builder on
// unchecked.
awaitable<CliAnswer> ask_cli(Result<CliInvocation> invocation, Duration limit, std::optional<std::string> input = {}) {
  if (!invocation) co_return invocation.error();
  auto output = co_await run_cli_once(*std::move(invocation), std::move(input), limit);
  if (!output) co_return output.error();
  if (output->first_line) co_return std::move(*output->first_line);
  co_return Error{output->exit.stderr.empty() ? "no answer" : output->exit.stderr};
}

Result<CliInvocation> plain_invocation(const std::vector<std::string>& args, const Language& language) {
  const auto cli = resolve_cli();
  if (!cli) return cli.error();
  return build_invocation(*cli, args, std::nullopt, language);
}

/// A run time that crashes prints the line it choked on.
Error without_secret(Error error, std::string_view secret) {
  // Anything shorter is no key, and would match ordinary words.
  constexpr std::size_t kShortestSecret = 6;
  constexpr std::string_view kBlank = "***";
  if (secret.size() < kShortestSecret) return error;
  // The search resumes behind the blank: a key of 8 characters found at 10 becomes three
  // asterisks, and the next search starts at 13.
  for (auto at = error.text.find(secret); at != std::string::npos; at = error.text.find(secret, at + kBlank.size())) {
    error.text.replace(at, secret.size(), kBlank);
  }
  return error;
}

}  // namespace

awaitable<Result<CliOutput>> run_cli_once(CliInvocation invocation, std::optional<std::string> input, Duration limit) {
  const auto child = spawn_process(co_await asio::this_coro::executor, invocation);
  if (!child) co_return child.error();
  auto output = co_await collect_output(*child, std::move(input), limit);
  // Needed when the write failed and nothing was received: the child's reader could otherwise wait
  // for room in a channel that nobody empties.
  child->events->abandon();
  co_return output;
}

awaitable<CliAnswer> run_usage(Language language) {
  co_return co_await ask_cli(plain_invocation({"usage", "--json"}, language), kUsageLimit);
}

awaitable<CliAnswer> run_memory(std::string verb, std::string payload) {
  const auto cli = resolve_cli();
  if (!cli) co_return cli.error();
  co_return co_await ask_cli(build_memory_invocation(*cli, verb, payload), kOtherLimit);
}

awaitable<CliAnswer> run_byok_status(Language language) {
  co_return co_await ask_cli(plain_invocation({"byok", "status", "--json"}, language), kOtherLimit);
}

awaitable<CliAnswer> run_byok_provider(std::string verb, std::string provider, std::optional<std::string> key,
                                       Language language) {
  const auto cli = resolve_cli();
  if (!cli) co_return cli.error();
  const auto invocation = build_byok_invocation(*cli, verb, provider, language);
  // Only the verb `key` sends input; for other verbs a given key is ignored. A failed invocation
  // also leaves here, with its own error.
  if (!invocation || verb != "key") co_return co_await ask_cli(invocation, kOtherLimit);
  if (!key) co_return Error{"no key given"};
  auto answer = co_await ask_cli(invocation, kOtherLimit, to_json_text({{"key", *key}}));
  // The key is sent as given but sought trimmed, so that a text repeating it without its outer
  // white space still matches.
  if (!answer) co_return without_secret(answer.error(), trim(*key));
  co_return answer;
}

awaitable<Status> run_sign_out(Language language) {
  const auto invocation = plain_invocation({"logout"}, language);
  if (!invocation) co_return invocation.error();
  const auto output = co_await run_cli_once(*invocation, std::nullopt, kSignOutLimit);
  co_return output ? Status() : output.error();
}

}  // namespace quorvel
