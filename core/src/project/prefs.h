#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/result.h"

// The two settings files in the agent folder. Nothing is cached, since the CLI and other windows write there too.
// Blocking file work; any thread.

namespace quorvel {

/// What `quorvel.json` says. A value outside its list reads as absent.
struct Prefs {
  std::optional<std::string> language;
  std::optional<std::string> permission_mode;

  bool operator==(const Prefs&) const = default;
};

/// A missing or damaged file holds no preferences.
Prefs load_prefs(const fs::path& agent_dir);

/// Sets the values that are given, keeps every other key, and answers what the file then says.
/// When either value is unsupported nothing is written.
Result<Prefs> save_prefs(const fs::path& agent_dir, const std::optional<std::string>& language,
                         const std::optional<std::string>& permission_mode);

/// What `desktop.json` says: the recent project folders, newest first.
using DesktopState = std::vector<std::string>;

/// A missing or damaged file holds no projects.
DesktopState load_desktop_state(const fs::path& agent_dir);

/// Puts `folder` first and answers the new list.
Result<DesktopState> add_recent_project(const fs::path& agent_dir, const std::string& folder);

std::vector<std::string> filter_existing_dirs(std::vector<std::string> paths);

}  // namespace quorvel
