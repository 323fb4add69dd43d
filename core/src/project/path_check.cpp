/*
 * Turns text that names a file into a path that can be opened, and vets web addresses, answering
 * with a readable error when either fails. A file path passes three stages: its text is checked,
 * it is made absolute, and the result is resolved on disk and must be a file. The text check comes
 * first, so refused text never reaches the file system.
 */
#include "project/path_check.h"

#include <cstdlib>

#include "base/paths.h"
#include "base/text.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxBytes = 2048;

Status check_path_text(std::string_view text) {
  if (text.empty()) return Error{"the file path is empty"};
  if (text.size() > kMaxBytes) return Error{"the file path is too long"};
  if (any_character(text, is_control) || text.find_first_of("\"<>`") != std::string_view::npos) {
    return Error{"the file path contains characters that cannot be opened"};
  }
  if (text.starts_with('-')) return Error{"the file path cannot start with a dash"};
  // A bare "~" is refused here because `make_absolute` expands it only before a slash; it would
  // otherwise count as an entry of the project folder.
  if (text.ends_with('/') || text.ends_with('\\') || text == "~") return Error{"the file path does not name a file"};
  return {};
}

Result<fs::path> make_absolute(std::string_view text, const std::optional<std::string>& project_folder) {
  fs::path path = text;
  if (text.starts_with("~/") || text.starts_with("~\\")) {
    const auto home = home_dir_from_env();
    if (!home) return Error{"the home folder could not be found"};
    path = *home / text.substr(2);
  }
  // The project folder is looked up only for a path that is still relative, so an absolute one
  // works without it.
  if (path.is_absolute()) return path;

  if (!project_folder) return Error{"the file path needs a project folder"};
  const auto project = canonical_path(*project_folder);
  if (!project) return Error{"the project folder could not be found"};
  if (!is_folder(*project)) return Error{"the project folder is not a folder"};
  return *project / path;
}

}  // namespace

Result<fs::path> resolve_file_path(std::string_view text, const std::optional<std::string>& project_folder) {
  text = trim(text);
  if (const auto checked = check_path_text(text); !checked) return checked.error();
  auto path = make_absolute(text, project_folder);
  if (!path) return path;

  auto file = canonical_path(*path);
  if (!file) return Error{"the file does not exist: " + std::string(text)};
  if (!is_file(*file)) return Error{"not a file: " + std::string(text)};
  return file;
}

std::optional<fs::path> home_dir_from_env() {
  const char* home = std::getenv("HOME");
  if (home == nullptr) home = std::getenv("USERPROFILE");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return home;
}

Error path_not_valid_text() {
  return {"the file path is not valid text"};
}

Status check_web_address(std::string_view url) {
  const bool plain = (url.starts_with("https://") || url.starts_with("http://")) && url.size() <= kMaxBytes &&
                     !any_character(url, is_control) && !any_character(url, is_white_space);
  if (!plain) return Error{"only plain http and https addresses can be opened"};
  return {};
}

}  // namespace quorvel
