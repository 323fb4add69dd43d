#pragma once

#include <optional>
#include <string>

#include "app.h"
#include "process/cli_invocation.h"

// Short runs of the CLI. Its answer reaches the page as a text, which the page parses.

namespace quorvel {

awaitable<Answer> usage(App& app, Language language);
awaitable<Answer> memory(App& app, std::string verb, std::string payload);
awaitable<Answer> byok_status(App& app, Language language);
awaitable<Answer> byok_provider(App& app, std::string verb, std::string provider, std::optional<std::string> key,
                                Language language);
awaitable<Answer> sign_out(App& app, Language language);

}  // namespace quorvel
