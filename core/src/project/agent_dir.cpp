/*
 * Picks the data folder from an environment variable, else from the home folder, which comes from
 * `HOME` or the user's account entry.
 */
#include "project/agent_dir.h"

#include <pwd.h>
#include <unistd.h>

#include "base/environment.h"

namespace quorvel {
namespace {

std::optional<fs::path> home_folder() {
  if (auto home = environment_bytes("HOME")) return *home;
  passwd account{};
  passwd* found = nullptr;
  // The strings in `account` point into this buffer, so the folder must be copied into a path
  // before returning. An entry that does not fit leaves `found` null.
  char texts[16384];
  ::getpwuid_r(::getuid(), &account, texts, sizeof texts, &found);
  if (found == nullptr || *account.pw_dir == '\0') return std::nullopt;
  return account.pw_dir;
}

}  // namespace

Result<fs::path> resolve_agent_dir() {
  auto folder = default_agent_dir(environment_text("QUORVEL_CODING_AGENT_DIR"), home_folder());
  if (!folder) return Error{"the home folder could not be found"};
  return *folder;
}

std::optional<fs::path> default_agent_dir(const std::optional<std::string>& variable,
                                          const std::optional<fs::path>& home) {
  if (variable && !variable->empty()) return *variable;
  if (home) return *home / ".quorvel" / "agent";
  return std::nullopt;
}

}  // namespace quorvel
