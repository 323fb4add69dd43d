/*
 * Lists the saved conversations of one project folder. The project path gives the name of the
 * folder to look in, its files are sorted by modification time, and they are read in that order
 * until enough summaries are found, so older files are never opened. Since projects can share a
 * folder, each file's header decides whether it belongs. One buffer serves all the files, so a
 * summary must own its strings: the next file overwrites what was read.
 */
#include "project/sessions.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>

#include "base/paths.h"
#include "base/text.h"
#include "project/session_reader.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxReadBytes = 2 * 1024 * 1024;
constexpr std::size_t kFirstReadBytes = 8 * 1024;

struct SessionFile {
  fs::path path;
  std::string path_text;
  std::uint64_t modified_ms;
};

std::vector<SessionFile> session_files_newest_first(const fs::path& folder) {
  std::vector<SessionFile> files;
  for (const fs::path& path : folder_entries(folder)) {
    struct stat status {};
    if (path.extension() != ".jsonl" || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    const auto [seconds, nanoseconds] = status.st_mtim;
    // Leaves out times that do not fit in milliseconds; the strict bound also leaves room for the
    // 999 that the nanoseconds can add.
    if (seconds < 0 || seconds >= INT64_MAX / 1000) continue;
    const std::uint64_t modified_ms = seconds * 1000 + nanoseconds / 1'000'000;
    files.push_back({path, to_valid_utf8(path.native()), modified_ms});
  }
  std::stable_sort(files.begin(), files.end(), [](const SessionFile& a, const SessionFile& b) {
    // The times are swapped and the paths are not: newer files come first, and files of equal time
    // go by ascending path.
    return std::tie(b.modified_ms, a.path_text) < std::tie(a.modified_ms, b.path_text);
  });
  return files;
}

std::optional<SessionSummary> read_session_summary(const SessionFile& file, std::string_view cwd,
                                                   std::span<char> buffer) {
  const auto fd = open_regular_file(file.path, O_RDONLY);
  if (!fd) return std::nullopt;
  const auto start = read_at(fd->get(), 0, buffer.first(kFirstReadBytes));
  if (!start) return std::nullopt;
  // A header nearly always ends within the first read, so another project's file costs no more than that.
  const std::size_t header_end = start->find('\n');
  // Without a line break in the first 8 KiB the header is still incomplete, so nothing is decided
  // until more is read.
  if (header_end != std::string_view::npos && !read_session_header(start->substr(0, header_end), cwd)) {
    return std::nullopt;
  }

  // Continues right behind the first read, so both parts form one text in the buffer. Should this
  // read fail, the first part is used alone.
  const auto rest = read_at(fd->get(), start->size(), buffer.subspan(start->size()));
  std::string_view text(buffer.data(), start->size() + (rest ? rest->size() : 0));
  // `take_piece` also moves `text` past the header, leaving just the records for the title.
  auto header = read_session_header(take_piece(text, "\n"), cwd);
  if (!header) return std::nullopt;
  auto title = read_session_title(text);
  if (!title) return std::nullopt;
  return SessionSummary{file.path_text, std::move(header->id), std::move(*title), file.modified_ms,
                        std::move(header->parent_path)};
}

}  // namespace

std::string session_folder_name(std::string_view cwd) {
  if (cwd.starts_with('/') || cwd.starts_with('\\')) cwd.remove_prefix(1);
  std::string name = "--";
  // "/home/u/app" becomes "--home-u-app--"; "/a/b" and "/a-b" both become "--a-b--".
  for (const char byte : cwd) name += byte == '/' || byte == ':' || byte == '\\' ? '-' : byte;
  return name + "--";
}

std::vector<SessionSummary> list_session_summaries(const fs::path& agent_dir, std::string_view cwd, std::size_t limit) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kMaxReadBytes);
  std::vector<SessionSummary> summaries;
  for (const SessionFile& file : session_files_newest_first(agent_dir / "sessions" / session_folder_name(cwd))) {
    // Files that were left out do not count towards the limit.
    if (summaries.size() == limit) break;
    if (auto summary = read_session_summary(file, cwd, {buffer.get(), kMaxReadBytes})) {
      summaries.push_back(std::move(*summary));
    }
  }
  return summaries;
}

}  // namespace quorvel
