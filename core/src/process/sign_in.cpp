/*
 * Keeps the running sign-in's handle in a locked slot that start, cancel and stop take in turn,
 * while a forwarder passes the child's events on.
 */
#include "process/sign_in.h"

namespace quorvel {
namespace {

constexpr std::chrono::milliseconds kGraceWhenReplaced{500};
constexpr std::chrono::milliseconds kGraceAtExit{300};

}  // namespace

awaitable<Status> SignIn::start(EventRoute route, Language language) {
  // Looked up before the slot is touched, so a missing CLI leaves a running sign-in alone.
  const auto cli = resolve_cli();
  if (!cli) co_return cli.error();

  const auto slot = co_await child_.lock();
  if (*slot) co_await stop_process(std::exchange(*slot, nullptr), kGraceWhenReplaced);
  const auto executor = co_await asio::this_coro::executor;
  const auto child = spawn_process(executor, build_invocation(*cli, {"login", "--json"}, std::nullopt, language));
  if (!child) co_return Error{"could not start sign-in: " + child.error().text};
  *slot = child->handle;
  spawn_forwarder(executor, std::move(route), child->events);
  co_return Status();
}

awaitable<void> SignIn::cancel() {
  // Emptying the slot drops the handle, which kills the child; the forwarder holds only the events
  // and still receives Exit.
  const auto slot = co_await child_.lock();
  *slot = nullptr;
}

awaitable<void> SignIn::stop() {
  const auto slot = co_await child_.lock();
  if (*slot) co_await stop_process(std::exchange(*slot, nullptr), kGraceAtExit);
}

}  // namespace quorvel
