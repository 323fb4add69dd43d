/*
 * Finds the script of the CLI and the run time to start it with, from environment variables first
 * and the installation's folders second.
 */
#include "process/cli_location.h"

#include "base/environment.h"
#include "base/paths.h"
#include "process/cli_error.h"

namespace quorvel {
namespace {

/// An agent starts in the project's folder, where a relative path would run the project's file of that name.
fs::path anchored(const fs::path& path) {
  std::error_code failure;
  fs::path absolute = fs::absolute(path, failure);
  return failure ? path : absolute;
}

fs::path locate_node(const CliSearch& search) {
  // A bare name such as "node" stays as it is; made absolute, it would mean a file in the current
  // folder.
  if (search.node) return search.node->has_parent_path() ? anchored(*search.node) : *search.node;
  if (search.executable_dir) {
    if (fs::path bundled = *search.executable_dir / "quorvel-node"; is_file(bundled)) return bundled;
  }
  return "node";
}

}  // namespace

Result<CliLocation> locate_cli(const CliSearch& search) {
  fs::path script = search.script.value_or("");
  if (!search.script && search.resource_dir) script = *search.resource_dir / "cli" / "dist" / "bin.js";
  // With neither a script nor a resource folder the path is empty, which is no file, so the search
  // fails here.
  if (!is_file(script)) return format_cli_error(NotFound{script});
  return CliLocation{locate_node(search), anchored(script)};
}

Result<CliLocation> resolve_cli() {
  CliSearch search{.script = environment_bytes("QUORVEL_CLI"), .node = environment_bytes("QUORVEL_NODE")};
  if (const auto executable = executable_path()) {
    search.executable_dir = executable->parent_path();
    search.resource_dir = resource_folder(*executable);
  }
  return locate_cli(search);
}

}  // namespace quorvel
