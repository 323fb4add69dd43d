/*
 * Deletes saved sessions, and renames them by adding a record to the end of their file. Both
 * operations first pass the path through the same check and then work on the canonical path it
 * answers, not on the one they were given. A rename reads the whole file for the ids in use,
 * builds one JSON line and appends it. The file is opened for writing only after all of that has
 * succeeded, so a refused name or unreadable text leaves it as it was.
 */
#include "project/session_edits.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unordered_set>

#include <fcntl.h>

#include "base/json.h"
#include "base/json_view.h"
#include "base/paths.h"
#include "base/text.h"
#include "project/session_reader.h"

namespace quorvel {
namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

constexpr std::size_t kMaxNameCharacters = 200;

struct RecordIds {
  std::unordered_set<std::string> used;
  /// Of the last record but the header.
  std::optional<std::string> last;
};

// The header's id counts as used but never as the last one, so a name added to a file with only a
// header has no parent record.
RecordIds read_record_ids(std::string_view text) {
  RecordIds ids;
  while (!text.empty()) {
    const JsonObjectView record(take_piece(text, "\n"));
    const auto id = record.text("id");
    if (!id) continue;
    ids.used.insert(*id);
    if (record.text("type") != "session") ids.last = id;
  }
  return ids;
}

std::string unused_id(const RecordIds& ids, nanoseconds since_1970) {
  // Odd, so the candidates run through every 32-bit value.
  constexpr std::uint32_t kStep = 0x9E3779B1;
  // Starts from the nanoseconds within the current second, which are below 10^9 and so fit 32
  // bits: 255 ns gives "000000ff". Overflow wraps around.
  for (auto candidate = static_cast<std::uint32_t>((since_1970 % 1s).count());; candidate += kStep) {
    char id[9];
    std::snprintf(id, sizeof id, "%08x", candidate);
    if (!ids.used.contains(id)) return id;
  }
}

std::string utc_timestamp(nanoseconds since_1970) {
  const std::time_t seconds = since_1970 / 1s;
  std::tm utc{};
  char date[32];
  std::strftime(date, sizeof date, "%FT%T", ::gmtime_r(&seconds, &utc));
  char fraction[16];
  // Needs a time that is not negative: 1005 ms after the epoch ends in "01.005Z".
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(since_1970 % 1s / 1ms));
  return std::string(date) + fraction;
}

}  // namespace

Result<fs::path> check_saved_session(const fs::path& agent_dir, const fs::path& path) {
  const auto sessions = canonical_path(agent_dir / "sessions");
  if (!sessions) return Error{"there are no saved sessions"};
  auto file = canonical_path(path);
  if (!file) return Error{"that session file does not exist"};
  // Both paths are canonical by now, so a link or ".." that leads out of `sessions` is judged by
  // where it ends.
  if (!path_below(*sessions, *file) || file->extension() != ".jsonl" || !is_file(*file)) {
    return Error{"that is not a saved session"};
  }
  return file;
}

Status delete_saved_session(const fs::path& agent_dir, const fs::path& path) {
  const auto file = check_saved_session(agent_dir, path);
  if (!file) return file.error();
  return remove_canonical_file(*file);
}

Result<std::string> rename_saved_session(const fs::path& agent_dir, const fs::path& path, std::string_view name,
                                         std::chrono::system_clock::time_point now) {
  const std::string stored = collapse_white_space(name, kMaxNameCharacters);
  if (stored.empty()) return Error{"the name cannot be empty"};
  const auto file = check_saved_session(agent_dir, path);
  if (!file) return file.error();
  const auto text = read_file(*file);
  if (!text) return text.error();
  // `read_session_title` stops at the first line that is not UTF-8, so a name appended after such
  // a line would never show.
  if (!is_valid_utf8(*text)) return Error{"the session file is not valid UTF-8"};

  const RecordIds ids = read_record_ids(*text);
  // A clock set before 1970 counts as 1970; a negative remainder would put a minus sign into the
  // milliseconds.
  const nanoseconds since_1970 = std::max<nanoseconds>(now.time_since_epoch(), 0ns);
  const OrderedJson record{
      {"id", unused_id(ids, since_1970)},       {"name", stored},         {"parentId", value_or_null(ids.last)},
      {"timestamp", utc_timestamp(since_1970)}, {"type", "session_info"},
  };

  const auto fd = open_canonical_file(*file, O_WRONLY | O_APPEND);
  // When the last line was cut off, the leading line break keeps the new record from running into
  // it.
  if (!fd) return fd.error();
  // One write, so that it cannot interleave with the CLI's.
  const std::string line = (text->empty() || text->ends_with('\n') ? "" : "\n") + to_json_text(record) + "\n";
  if (const auto written = append_whole(fd->get(), line); !written) return written.error();
  return shape_title(stored);
}

}  // namespace quorvel
