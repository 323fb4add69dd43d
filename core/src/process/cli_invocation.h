#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/subprocess.h"
#include "process/cli_location.h"

// Trust boundary: what the page sends becomes a command line only here, and only from fixed lists of values.

namespace quorvel {

using CliInvocation = Invocation;

/// The interface language as the page names it. One that the CLI does not know is left out, and is no error.
using Language = std::optional<std::string>;

CliInvocation build_invocation(const CliLocation& cli, const std::vector<std::string>& args,
                               const std::optional<fs::path>& cwd, const Language& language);

Result<CliInvocation> build_agent_invocation(const CliLocation& cli, const fs::path& project,
                                             const std::string& permission_mode, const Language& language);

/// The key is no part of it: every user of the machine can read a command line.
Result<CliInvocation> build_byok_invocation(const CliLocation& cli, const std::string& verb,
                                            const std::string& provider, const Language& language);

/// `payload` must be a JSON object of at most 64 KiB, and is passed on as it is.
Result<CliInvocation> build_memory_invocation(const CliLocation& cli, const std::string& verb,
                                              const std::string& payload);

}  // namespace quorvel
