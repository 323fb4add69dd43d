#include "project/git.h"

#include <algorithm>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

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

/// The standard output of a successful run, else the empty text. Git does not start when `cwd` is no folder.
awaitable<std::string> run_git(const std::string& cwd, std::vector<std::string> args) {
  const Invocation invocation{.program = "git", .args = std::move(args), .cwd = cwd};
  auto git = co_await run_blocking([&] { return Subprocess::start(invocation, Subprocess::Input::Inherited); });
  if (!git) co_return "";
  spawn(co_await asio::this_coro::executor, discard(std::move(git->errors)));
  const std::string output = co_await read_to_end(std::move(git->output));
  co_return co_await run_blocking([&] { return git->wait() == 0 ? to_valid_utf8(output) : ""; });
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
  const std::string status = co_await run_git(cwd, {"status", "--porcelain"});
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
