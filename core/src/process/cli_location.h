#pragma once

#include <optional>

#include "base/files.h"
#include "base/result.h"

namespace quorvel {

struct CliLocation {
  /// The JavaScript run time. Whether it can be started shows only at the start.
  fs::path node;
  fs::path script;
};

struct CliSearch {
  std::optional<fs::path> resource_dir = {};
  std::optional<fs::path> executable_dir = {};
  /// `QUORVEL_CLI`: when given, the only place that is tried.
  std::optional<fs::path> script = {};
  /// `QUORVEL_NODE`.
  std::optional<fs::path> node = {};
};

/// Fails with a text that lists the places it looked in.
Result<CliLocation> locate_cli(const CliSearch& search);

/// `locate_cli` for this installation and environment. Nothing is cached: the CLI may be installed at any time.
Result<CliLocation> resolve_cli();

}  // namespace quorvel
