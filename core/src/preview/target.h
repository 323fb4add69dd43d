#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"

namespace quorvel {

struct PreviewTarget {
  /// The folder to serve: the project folder when the file lies inside it, else the file's own. Canonical.
  fs::path root;
  /// Canonical, and below `root`.
  fs::path file;
  /// Where a server of `root` has the file: percent-encoded, and beginning with "/".
  std::string url_path;
};

/// Refuses whatever is not an HTML file that the server would be willing to serve. Blocking.
Result<PreviewTarget> preview_target(std::string_view path, const std::optional<std::string>& cwd);

}  // namespace quorvel
