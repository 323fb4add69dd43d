#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"

namespace quorvel {

struct PathOutcome {
  enum class Kind { File, Redirect, NotFound, BadRequest };
  Kind kind = Kind::BadRequest;
  /// For `File`: the canonical path of a regular file below the root, with no hidden component below the root.
  fs::path file{};
  /// For `Redirect`: a path on this server, safe to write into a header.
  std::string location{};
};

/// Decides what an untrusted request target names below `root`, which must be canonical. Blocking.
PathOutcome resolve_request_path(const fs::path& root, std::string_view target);

/// The position of the first "?".
std::optional<std::size_t> path_before_query(std::string_view target);

/// Whether a component begins with "." or is not valid UTF-8.
bool has_hidden_component(const fs::path& relative);

}  // namespace quorvel
