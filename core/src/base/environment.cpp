/*
 * Reads environment variables as optional strings, where set but empty counts as absent, and
 * judges flag values.
 */
#include "base/environment.h"

#include <cstdlib>

#include "base/text.h"

namespace quorvel {

std::optional<std::string> environment_bytes(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return value;
}

std::optional<std::string> environment_text(const char* name) {
  auto value = environment_bytes(name);
  if (value && !is_valid_utf8(*value)) value.reset();
  return value;
}

bool is_truthy_flag(const std::optional<std::string>& value) {
  // Trimmed and lowered first, so " Off " compares as "off" and a blank value becomes empty.
  const std::string flag = to_ascii_lower(trim(value.value_or("")));
  return !flag.empty() && flag != "0" && flag != "no" && flag != "off" && flag != "false";
}

}  // namespace quorvel
