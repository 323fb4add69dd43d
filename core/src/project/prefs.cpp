#include "project/prefs.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <span>

#include <sys/stat.h>
#include <unistd.h>

#include "base/json.h"
#include "base/json_string.h"
#include "base/json_text.h"
#include "base/json_view.h"
#include "base/paths.h"
#include "base/setting_values.h"

namespace quorvel {
namespace {

constexpr const char* kPrefsFile = "quorvel.json";
constexpr const char* kDesktopStateFile = "desktop.json";
constexpr const char* kLanguageKey = "language";
constexpr const char* kPermissionModeKey = "permissionMode";
constexpr const char* kRecentProjectsKey = "recent_projects";
constexpr std::size_t kMaxRecentProjects = 12;

/// Held from reading a file until its replacement is in place: all our writes of one file share a temporary name.
std::mutex rewrite_mutex;

/// Each key's value as JSON text, so that the CLI's own settings are written back with nothing rounded or replaced.
using JsonObject = std::map<std::string, std::string>;

std::string read_or_empty(const fs::path& file) {
  auto text = read_file(file);
  return text ? *std::move(text) : "";
}

std::optional<JsonObject> parse_json_object(std::string_view text) {
  const auto members = json_members(text);
  if (!members) return std::nullopt;
  JsonObject object;
  for (const auto& [key, value] : *members) object[key] = value;
  return object;
}

JsonObject read_json_object(const fs::path& file) {
  return parse_json_object(read_or_empty(file)).value_or(JsonObject());
}

/// None when the text does not fit the record; a missing key is an empty list.
std::optional<DesktopState> parse_desktop_state(std::string_view text) {
  auto members = json_members(text);
  if (!members) return std::nullopt;
  std::erase_if(*members, [](const JsonMember& member) { return member.key != kRecentProjectsKey; });
  if (members->empty()) return DesktopState();
  if (members->size() > 1 || !members->front().value.starts_with('[')) return std::nullopt;
  DesktopState projects;
  for (const std::string_view element : json_elements(members->front().value)) {
    auto project = json_string_value(element);
    if (!project) return std::nullopt;
    projects.push_back(std::move(*project));
  }
  return projects;
}

/// Where a rewrite of one of our files goes: the end of its chain of links, so that a link into a dotfiles folder stays
/// a link. Makes the agent folder, but no folder that a link points into.
Result<fs::path> rewrite_target(const fs::path& file) {
  std::error_code failure;
  fs::create_directories(file.parent_path(), failure);
  if (failure) return os_error(failure.value());
  return follow_links(file);
}

Status write_atomically(const fs::path& target, std::string_view text) {
  return replace_file(target, fs::path(target).replace_extension("json." + std::to_string(::getpid()) + ".tmp"), text);
}

Status write_json_object(const fs::path& file, const JsonObject& object) {
  std::string text = "{";
  for (const auto& [key, value] : object) {
    if (text.size() > 1) text += ',';
    append_json_string(text, key);
    text.append(":").append(value);
  }
  const auto pretty = rewrite_json(text + '}', JsonLayout::Pretty);
  if (!pretty) return pretty.error();
  return write_atomically(file, *pretty + '\n');
}

/// Replaces one of our files with `change` of what it holds: what `parse` makes of it, or an empty record when nothing
/// lies there or `parse` refuses it. A file that was read but refused may hold the CLI's settings in a form that only
/// the CLI's own reader takes (a comment, a trailing comma), or the user's work on it, so it is first kept under a
/// second name; should the write then fail, the file is still whole and that name is given up again. A file that cannot
/// be read (no right to, a folder in its place, a passing fault) fails the rewrite and stays as it is: what it holds is
/// unknown, and its replacement would take on its permissions and be as unreadable, so that the new value would be
/// lost while the write reported success.
template <typename Record>
Status rewrite(const fs::path& file, std::optional<Record> (*parse)(std::string_view),
               const std::function<JsonObject(Record&)>& change) {
  const auto target = rewrite_target(file);
  if (!target) return target.error();
  Record record;
  std::optional<fs::path> kept;
  struct stat status {};
  if (::lstat(target->c_str(), &status) == 0) {
    const auto text = read_file(*target);
    if (!text) return text.error();
    if (auto parsed = parse(*text)) {
      record = *std::move(parsed);
    } else if (auto copy = keep_copy(*target, "invalid")) {
      kept = *std::move(copy);
    } else {
      return Error{"could not keep a copy of " + target->native() + ": " + copy.error().text};
    }
  } else if (errno != ENOENT) {
    return os_error(errno);
  }
  Status written = write_json_object(*target, change(record));
  if (!written && kept) ::unlink(kept->c_str());
  return written;
}

std::optional<std::string> pick_allowed_value(const JsonObject& object, const char* key,
                                              std::span<const std::string_view> allowed) {
  const auto member = object.find(key);
  if (member == object.end()) return std::nullopt;
  auto value = json_string_value(member->second);
  if (value && !is_one_of(*value, allowed)) value.reset();
  return value;
}

}  // namespace

Prefs load_prefs(const fs::path& agent_dir) {
  const JsonObject object = read_json_object(agent_dir / kPrefsFile);
  return {pick_allowed_value(object, kLanguageKey, kLanguages),
          pick_allowed_value(object, kPermissionModeKey, kPermissionModes)};
}

Result<Prefs> save_prefs(const fs::path& agent_dir, const std::optional<std::string>& language,
                         const std::optional<std::string>& permission_mode) {
  if (language && !is_one_of(*language, kLanguages)) return Error{"unsupported language: " + *language};
  if (permission_mode && !is_one_of(*permission_mode, kPermissionModes)) {
    return Error{"unsupported permission mode: " + *permission_mode};
  }
  const std::lock_guard lock(rewrite_mutex);
  const Status written = rewrite<JsonObject>(agent_dir / kPrefsFile, parse_json_object, [&](JsonObject& object) {
    if (language) object[kLanguageKey] = to_json_text(*language);
    if (permission_mode) object[kPermissionModeKey] = to_json_text(*permission_mode);
    return object;
  });
  if (!written) return written.error();
  return load_prefs(agent_dir);
}

DesktopState load_desktop_state(const fs::path& agent_dir) {
  return parse_desktop_state(read_or_empty(agent_dir / kDesktopStateFile)).value_or(DesktopState());
}

Result<DesktopState> add_recent_project(const fs::path& agent_dir, const std::string& folder) {
  const std::lock_guard lock(rewrite_mutex);
  DesktopState projects;
  const Status written = rewrite<DesktopState>(agent_dir / kDesktopStateFile, parse_desktop_state, [&](auto& listed) {
    projects = std::move(listed);
    std::erase(projects, folder);
    projects.insert(projects.begin(), folder);
    projects.resize(std::min(projects.size(), kMaxRecentProjects));
    return JsonObject{{kRecentProjectsKey, to_json_text(projects)}};
  });
  if (!written) return written.error();
  return projects;
}

std::vector<std::string> filter_existing_dirs(std::vector<std::string> paths) {
  std::erase_if(paths, [](const std::string& path) { return !is_folder(path); });
  return paths;
}

}  // namespace quorvel
