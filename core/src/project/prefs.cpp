#include "project/prefs.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <span>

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

JsonObject read_json_object(const fs::path& file) {
  const std::string text = read_or_empty(file);
  JsonObject object;
  if (const auto members = json_members(text)) {
    for (const auto& [key, value] : *members) object[key] = value;
  }
  return object;
}

Status write_atomically(const fs::path& target, std::string_view text) {
  std::error_code failure;
  fs::create_directories(target.parent_path(), failure);
  if (failure) return os_error(failure.value());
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
  JsonObject object = read_json_object(agent_dir / kPrefsFile);
  if (language) object[kLanguageKey] = to_json_text(*language);
  if (permission_mode) object[kPermissionModeKey] = to_json_text(*permission_mode);
  if (auto written = write_json_object(agent_dir / kPrefsFile, object); !written) return written.error();
  return load_prefs(agent_dir);
}

DesktopState load_desktop_state(const fs::path& agent_dir) {
  const std::string text = read_or_empty(agent_dir / kDesktopStateFile);
  auto members = json_members(text).value_or(std::vector<JsonMember>());
  std::erase_if(members, [](const JsonMember& member) { return member.key != kRecentProjectsKey; });
  if (members.size() != 1) return {};
  DesktopState projects;
  for (const std::string_view element : json_elements(members[0].value)) {
    auto project = json_string_value(element);
    if (!project) return {};
    projects.push_back(std::move(*project));
  }
  return projects;
}

Result<DesktopState> add_recent_project(const fs::path& agent_dir, const std::string& folder) {
  const std::lock_guard lock(rewrite_mutex);
  auto projects = load_desktop_state(agent_dir);
  std::erase(projects, folder);
  projects.insert(projects.begin(), folder);
  projects.resize(std::min(projects.size(), kMaxRecentProjects));
  auto written = write_json_object(agent_dir / kDesktopStateFile, {{kRecentProjectsKey, to_json_text(projects)}});
  if (!written) return written.error();
  return projects;
}

std::vector<std::string> filter_existing_dirs(std::vector<std::string> paths) {
  std::erase_if(paths, [](const std::string& path) { return !is_folder(path); });
  return paths;
}

}  // namespace quorvel
