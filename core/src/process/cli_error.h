#pragma once

#include <string>
#include <variant>

#include "base/files.h"
#include "base/result.h"

namespace quorvel {

/// A value that may not go onto the CLI's command line.
struct Unsupported {
  std::string what;
  std::string rejected_value;
};

struct NotFound {
  /// The one place where the script could have been; empty when none is known.
  fs::path looked_in;
};

using CliError = std::variant<Unsupported, NotFound>;

Error format_cli_error(const CliError& error);

}  // namespace quorvel
