/*
 * Builds the command lines for the CLI's agent, byok and memory commands. Each of the three
 * builders checks its values against fixed lists or a size limit, then hands the arguments to
 * `build_invocation`, which puts the script first for the run time to load. A refused value comes
 * back as an error, and no invocation is made.
 */
#include "process/cli_invocation.h"

#include "base/json_view.h"
#include "base/setting_values.h"
#include "base/text.h"
#include "process/cli_error.h"

namespace quorvel {
namespace {

constexpr std::string_view kByokVerbs[] = {"key", "remove"};
constexpr std::string_view kProviders[] = {"opencode", "opencode-go", "openrouter"};
constexpr std::string_view kMemoryVerbs[] = {"add",    "list",   "clear",    "update",
                                             "remove", "import", "settings", "delete_workspace"};
// A payload of 65536 bytes still passes, one of 65537 does not. It travels as a single argument,
// whose length Linux limits.
constexpr std::size_t kMaxPayloadBytes = 65536;

}  // namespace

// Does not check `args`; that is the callers' part. An unknown language only means that
// `QUORVEL_LANG` is not added.
CliInvocation build_invocation(const CliLocation& cli, const std::vector<std::string>& args,
                               const std::optional<fs::path>& cwd, const Language& language) {
  CliInvocation invocation{.program = cli.node, .args = {to_valid_utf8(cli.script.native())}, .cwd = cwd};
  invocation.args.insert(invocation.args.end(), args.begin(), args.end());
  if (language && is_one_of(*language, kLanguages)) invocation.env.emplace_back("QUORVEL_LANG", *language);
  return invocation;
}

Result<CliInvocation> build_agent_invocation(const CliLocation& cli, const fs::path& project,
                                             const std::string& permission_mode, const Language& language) {
  if (!is_one_of(permission_mode, kPermissionModes)) {
    return format_cli_error(Unsupported{"permission mode", permission_mode});
  }
  auto invocation = build_invocation(cli, {"--mode", "rpc", "--permission-mode", permission_mode}, project, language);
  invocation.env.emplace_back("QUORVEL_DESKTOP", "1");
  return invocation;
}

Result<CliInvocation> build_byok_invocation(const CliLocation& cli, const std::string& verb,
                                            const std::string& provider, const Language& language) {
  if (!is_one_of(verb, kByokVerbs)) return format_cli_error(Unsupported{"byok command", verb});
  if (!is_one_of(provider, kProviders)) return format_cli_error(Unsupported{"provider", provider});
  // No folder is given: unlike an agent, the command is not tied to a project.
  return build_invocation(cli, {"byok", verb, provider, "--json"}, std::nullopt, language);
}

Result<CliInvocation> build_memory_invocation(const CliLocation& cli, const std::string& verb,
                                              const std::string& payload) {
  if (!is_one_of(verb, kMemoryVerbs)) return format_cli_error(Unsupported{"memory command", verb});
  // The size comes first, so an oversized payload is never parsed. The error describes the payload
  // instead of repeating it.
  if (payload.size() > kMaxPayloadBytes || !json_members(payload)) {
    return format_cli_error(Unsupported{"memory payload", "not a JSON object of reasonable size"});
  }
  return build_invocation(cli, {"memory", verb, "--json", "--payload", payload}, std::nullopt, std::nullopt);
}

}  // namespace quorvel
