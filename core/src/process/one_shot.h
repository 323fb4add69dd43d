#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "process/cli_invocation.h"
#include "process/process_event.h"

// Short runs of the CLI. Each owns its child, leaves none behind, and may overlap with any other.

namespace quorvel {

struct CliOutput {
  /// The first record that is JSON. Later ones are read and dropped.
  std::optional<std::string> first_line;
  ExitInfo exit;
};

/// Starts the child, writes the JSON text `input` if there is one, closes its input and gives it `limit` to end.
awaitable<Result<CliOutput>> run_cli_once(CliInvocation invocation, std::optional<std::string> input, Duration limit);

/// The CLI's first JSON record as text, whatever its exit status; without one, its standard error is the failure.
using CliAnswer = Result<std::string>;

awaitable<CliAnswer> run_usage(Language language);
awaitable<CliAnswer> run_memory(std::string verb, std::string payload);
awaitable<CliAnswer> run_byok_status(Language language);

/// `key` travels on standard input alone, and is blanked out of a failure text that repeats it.
awaitable<CliAnswer> run_byok_provider(std::string verb, std::string provider, std::optional<std::string> key,
                                       Language language);

/// Succeeds whenever the child ran and ended in time, whatever it printed.
awaitable<Status> run_sign_out(Language language);

}  // namespace quorvel
