/*
 * Turns a CLI error into one text; the searched path becomes valid UTF-8 first, since a path may
 * hold other bytes.
 */
#include "process/cli_error.h"

#include "base/text.h"

namespace quorvel {

Error format_cli_error(const CliError& error) {
  if (const auto* unsupported = std::get_if<Unsupported>(&error)) {
    return {"unsupported " + unsupported->what + ": " + unsupported->rejected_value};
  }
  return {"the Quorvel CLI was not found (looked in: " + to_valid_utf8(std::get<NotFound>(error).looked_in.native()) +
          ")"};
}

}  // namespace quorvel
