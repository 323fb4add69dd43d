#pragma once

#include <cstdint>
#include <string>

#include "app.h"
#include "process/cli_invocation.h"

// The long-running children. Their output reaches the page as the events "agent" and "login".

namespace quorvel {

/// Also records `cwd` as the most recent project.
awaitable<Answer> agent_start(App& app, std::string agent, std::uint64_t generation, std::string cwd,
                              std::string permission_mode, Language language);
awaitable<Answer> agent_send(App& app, std::string agent, std::string line);
awaitable<Answer> agent_stop(App& app, std::string agent);

awaitable<Answer> login_start(App& app, std::uint64_t generation, Language language);
awaitable<Answer> login_cancel(App& app);

}  // namespace quorvel
