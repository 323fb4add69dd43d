#include "process/agents.h"

#include "base/paths.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxIdBytes = 64;

}  // namespace

awaitable<Status> Agents::start(EventRoute route, std::string cwd, std::string permission_mode, Language language) {
  // Nothing may suspend before the lock is asked for, or a later call for this id would overtake this one.
  if (route.agent.empty() || route.agent.size() > kMaxIdBytes) co_return Error{"bad agent id"};
  if (!is_folder(cwd)) co_return Error{"not a folder: " + cwd};
  const auto cli = resolve_cli();
  if (!cli) co_return cli.error();
  const auto invocation = build_agent_invocation(*cli, cwd, permission_mode, language);
  if (!invocation) co_return invocation.error();

  const auto running = co_await running_.lock();
  if (const auto previous = running->extract(route.agent)) co_await stop_process(previous.mapped(), grace_);
  const auto executor = co_await asio::this_coro::executor;
  // The tools that the agent starts in its group belong to the conversation: they end with it, not with the agent.
  const auto child = spawn_process(executor, *invocation, Subprocess::Tie::Group);
  if (!child) co_return Error{"could not start the agent: " + child.error().text};
  running->emplace(route.agent, child->handle);
  spawn_forwarder(executor, std::move(route), child->events);
  co_return Status();
}

awaitable<Status> Agents::send(std::string agent, std::string line) {
  auto running = co_await running_.lock();
  const auto entry = running->find(agent);
  if (entry == running->end()) co_return Error{"the agent is not running"};
  const auto child = entry->second;
  running.reset();
  co_return co_await child->send_json_line(std::move(line));
}

awaitable<void> Agents::stop(std::string agent) {
  auto running = co_await running_.lock();
  const auto entry = running->extract(agent);
  running.reset();
  if (!entry) co_return;
  leaving_.push_back(entry.mapped());
  co_await stop_child(entry.mapped());
}

awaitable<void> Agents::stop_all() {
  auto running = co_await running_.lock();
  for (auto& [agent, child] : std::exchange(*running, {})) leaving_.push_back(std::move(child));
  running.reset();
  while (!leaving_.empty()) co_await stop_child(leaving_.back());
}

awaitable<void> Agents::stop_child(std::shared_ptr<ProcessHandle> child) {
  co_await stop_process(child, grace_);
  std::erase(leaving_, child);
}

}  // namespace quorvel
