#include "project/git.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "base/environment.h"
#include "base/paths.h"
#include "base/runtime.h"
#include "base/subprocess.h"
#include "base/text.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxListedFiles = 300;
constexpr std::size_t kMaxFolderEntries = 120;

awaitable<std::string> read_to_end(UniqueFd fd) {
  asio::posix::stream_descriptor pipe(co_await asio::this_coro::executor);
  boost::system::error_code ended;
  pipe.assign(fd.get(), ended);
  if (ended) co_return "";
  fd.release();
  std::string bytes;
  co_await asio::async_read(pipe, asio::dynamic_buffer(bytes), asio::redirect_error(asio::use_awaitable, ended));
  co_return bytes;
}

awaitable<void> discard(UniqueFd fd) {
  co_await read_to_end(std::move(fd));
}

/// Settings for git's command line, given through the environment so that no name, whatever it holds, is split.
using GitSettings = std::vector<std::pair<std::string, std::string>>;

/// Opening a folder must not run its code, yet a repository's own configuration can name programs that git starts
/// while it merely reports: a file-system monitor; filters (see `without_filters`); and the remote of a partial
/// clone, from which a missing object sends git to fetch, through a command of the repository's choosing. Settings
/// given here outrank the repository's.
decltype(Invocation::env) git_environment(const GitSettings& settings) {
  // Ours come after any that the user gave git the same way, which stay in force.
  std::size_t first = 0;
  if (const auto count = environment_text("GIT_CONFIG_COUNT")) first = std::strtoul(count->c_str(), nullptr, 10);
  // Set but empty, it allows no transport at all, whatever the repository says.
  decltype(Invocation::env) env{{"GIT_ALLOW_PROTOCOL", ""}};
  GitSettings all{{"core.fsmonitor", "false"}};
  all.insert(all.end(), settings.begin(), settings.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    env.emplace_back("GIT_CONFIG_KEY_" + std::to_string(first + i), all[i].first);
    env.emplace_back("GIT_CONFIG_VALUE_" + std::to_string(first + i), all[i].second);
  }
  env.emplace_back("GIT_CONFIG_COUNT", std::to_string(first + all.size()));
  return env;
}

/// Runs a git to its end without occupying a thread, and answers the standard output of a successful run, else the
/// empty text. Git does not start when the folder is missing.
awaitable<std::string> output_of(const Invocation& invocation) {
  auto git = co_await run_blocking([&] { return Subprocess::start(invocation, Subprocess::Input::Inherited); });
  if (!git) co_return "";
  spawn(co_await asio::this_coro::executor, discard(std::move(git->errors)));
  const std::string output = co_await read_to_end(std::move(git->output));
  co_return co_await run_blocking([&] { return git->wait() == 0 ? to_valid_utf8(output) : ""; });
}

/// The variables that send git to a repository other than the one it finds from its folder. A program started from
/// a hook, or from a terminal or an editor opened in another repository, inherits them, and every query would then
/// report on that repository instead of the folder that is open. Git names them itself, so those of a later git go
/// too; it names them without looking for a repository. Asked until one answer comes.
awaitable<std::vector<std::string>> repository_variables() {
  static std::mutex mutex;
  static std::vector<std::string> known;
  {
    const std::lock_guard lock(mutex);
    if (!known.empty()) co_return known;
  }
  const std::string listing = co_await output_of({.program = "git", .args = {"rev-parse", "--local-env-vars"}});
  std::vector<std::string> names;
  for (std::string_view rest = listing; !rest.empty();) {
    const std::string_view name = trim(take_piece(rest, "\n"));
    // The user's own `git -c` settings locate nothing and stay in force, as git keeps them for a submodule.
    if (!name.empty() && name != "GIT_CONFIG_PARAMETERS" && name != "GIT_CONFIG_COUNT") names.emplace_back(name);
  }
  const std::lock_guard lock(mutex);
  known = names;
  co_return names;
}

/// The standard output of a successful run in `cwd`, else the empty text.
awaitable<std::string> run_git(const std::string& cwd, std::vector<std::string> args,
                               const GitSettings& settings = {}) {
  // And it writes no index, which would run the repository's hook for a changed index.
  args.insert(args.begin(), "--no-optional-locks");
  std::vector<std::string> unset = co_await repository_variables();
  co_return co_await output_of({.program = "git",
                                .args = std::move(args),
                                .env = git_environment(settings),
                                .cwd = cwd,
                                .unset = std::move(unset)});
}

/// Every filter driver that the repository's own configuration names, made to do nothing: git skips a filter whose
/// command is empty. The status query would run them on every file whose times changed. Reading the configuration runs
/// nothing. A driver that only the user's or the system's settings name, such as one for large files, runs as it would
/// in a terminal, or the count would take every file it stores for a change: the repository only chooses the files.
awaitable<GitSettings> without_filters(const std::string& cwd) {
  const std::string listing =
      co_await run_git(cwd, {"config", "--null", "--show-scope", "--name-only", "--get-regexp", "^filter\\."});
  std::set<std::string> drivers;
  for (std::string_view rest = listing; !rest.empty();) {
    const std::string_view scope = take_piece(rest, {"\0", 1});
    const std::string_view key = take_piece(rest, {"\0", 1});
    // Included files count as the file that includes them; "local" and "worktree" are the repository's.
    if (scope == "global" || scope == "system" || scope == "command") continue;
    const std::size_t last_dot = key.rfind('.');
    if (last_dot > std::string_view("filter").size()) drivers.emplace(key.substr(0, last_dot));
  }
  GitSettings settings;
  for (const std::string& driver : drivers) {
    settings.insert(settings.end(),
                    {{driver + ".clean", ""}, {driver + ".process", ""}, {driver + ".required", "false"}});
  }
  co_return settings;
}

std::vector<std::string> top_level_files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::path& entry : folder_entries(folder, kMaxFolderEntries)) {
    std::string name = to_valid_utf8(entry.filename().native());
    if (name.starts_with('.') || name == "dist" || name == "target" || name == "node_modules") continue;
    if (is_file(entry)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

awaitable<GitInfo> query_git_info(std::string cwd) {
  const std::string branch(trim(co_await run_git(cwd, {"rev-parse", "--abbrev-ref", "HEAD"})));
  if (branch.empty()) co_return GitInfo{};

  GitInfo info{.branch = branch};
  // A submodule's work tree would be looked at by a git of its own, under the submodule's configuration.
  const std::string status =
      co_await run_git(cwd, {"status", "--porcelain", "--ignore-submodules=dirty"}, co_await without_filters(cwd));
  for (std::string_view rest = status; !rest.empty();) {
    if (!trim(take_piece(rest, "\n")).empty()) ++info.dirty;
  }
  co_return info;
}

awaitable<std::vector<std::string>> query_project_files(std::string cwd) {
  // Without -z git quotes every unusual name, and the quoted form names no file.
  const std::string listing = co_await run_git(cwd, {"ls-files", "--cached", "--others", "--exclude-standard", "-z"});
  std::vector<std::string> files;
  for (std::string_view rest = listing; !rest.empty() && files.size() < kMaxListedFiles;) {
    files.emplace_back(take_piece(rest, {"\0", 1}));
  }
  if (files.empty()) files = co_await run_blocking([&] { return top_level_files(cwd); });
  co_return files;
}

}  // namespace quorvel
