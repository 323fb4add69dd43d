/*
 * Connects the page's agent and sign-in commands to the processes held in `AppState`. Starting one
 * hands over a route, through which its output is emitted as events tagged with the agent and
 * generation the route carries. Failures of start and send become the answer, while stop and
 * cancel answer null.
 */
#include "commands/agent.h"

#include "app_state.h"
#include "project/agent_dir.h"
#include "project/prefs.h"
#include "shell/event_queue.h"

namespace quorvel {
namespace {

// The callback keeps `event` as a bare pointer, so it must be a string literal or live as long as
// the route.
EventRoute route_to_page(App& app, const char* event, std::string agent, std::uint64_t generation) {
  return {std::move(agent), generation,
          [&app, event](std::string payload) { return app.events.emit(event, std::move(payload)); }};
}

/// The agent runs whether or not the list could be written.
void remember_project(const std::string& folder) {
  if (const auto agent_dir = resolve_agent_dir()) std::ignore = add_recent_project(*agent_dir, folder);
}

}  // namespace

awaitable<Answer> agent_start(App& app, std::string agent, std::uint64_t generation, std::string cwd,
                              std::string permission_mode, Language language) {
  // `cwd` is not moved, unlike the other strings, because it is still needed for the list of
  // recent projects.
  const Status started = co_await app.state.agents.start(route_to_page(app, "agent", std::move(agent), generation), cwd,
                                                         std::move(permission_mode), std::move(language));
  // File work goes to the pool. The lambda may refer to `cwd` because the coroutine waits for it.
  // A failed start records nothing.
  if (started) co_await run_on_pool([&] { remember_project(cwd); });
  co_return null_or_error(started);
}

awaitable<Answer> agent_send(App& app, std::string agent, std::string line) {
  co_return null_or_error(co_await app.state.agents.send(std::move(agent), std::move(line)));
}

awaitable<Answer> agent_stop(App& app, std::string agent) {
  co_await app.state.agents.stop(std::move(agent));
  co_return nullptr;
}

awaitable<Answer> login_start(App& app, std::uint64_t generation, Language language) {
  // Sign-in has no agent name, so its route carries an empty one.
  co_return null_or_error(
      co_await app.state.login_process.start(route_to_page(app, "login", "", generation), std::move(language)));
}

awaitable<Answer> login_cancel(App& app) {
  co_await app.state.login_process.cancel();
  co_return nullptr;
}

}  // namespace quorvel
