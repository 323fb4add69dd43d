/*
 * Forwards each command to its run of the CLI and turns the outcome into an answer. None of them
 * touches the shared state, so `app` goes unused. All answer with the CLI's text except
 * `sign_out`, which has only a status.
 */
#include "commands/one_shot.h"

#include "process/one_shot.h"

namespace quorvel {
namespace {

// Takes the answer by value so that its text can be moved out instead of copied.
Answer text_or_error(CliAnswer answer) {
  return answer ? Answer(*std::move(answer)) : answer.error();
}

}  // namespace

awaitable<Answer> usage(App& /*app*/, Language language) {
  co_return text_or_error(co_await run_usage(std::move(language)));
}

awaitable<Answer> memory(App& /*app*/, std::string verb, std::string payload) {
  co_return text_or_error(co_await run_memory(std::move(verb), std::move(payload)));
}

awaitable<Answer> byok_status(App& /*app*/, Language language) {
  co_return text_or_error(co_await run_byok_status(std::move(language)));
}

awaitable<Answer> byok_provider(App& /*app*/, std::string verb, std::string provider, std::optional<std::string> key,
                                Language language) {
  co_return text_or_error(
      co_await run_byok_provider(std::move(verb), std::move(provider), std::move(key), std::move(language)));
}

awaitable<Answer> sign_out(App& /*app*/, Language language) {
  co_return null_or_error(co_await run_sign_out(std::move(language)));
}

}  // namespace quorvel
