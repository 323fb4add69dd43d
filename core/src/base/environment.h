#pragma once

#include <optional>
#include <string>

namespace quorvel {

/// The variable's value, whatever its bytes, when it is set and not empty.
std::optional<std::string> environment_bytes(const char* name);

/// The variable's value when it is set, valid UTF-8 and not empty.
std::optional<std::string> environment_text(const char* name);

/// No for an absent or blank value and for "0", "no", "off" and "false" in any case; yes for all else.
bool is_truthy_flag(const std::optional<std::string>& value);

}  // namespace quorvel
