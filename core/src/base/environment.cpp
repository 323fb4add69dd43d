#include "base/environment.h"

#include <cstdlib>

#include "base/text.h"

namespace quorvel {

std::optional<std::string> environment_text(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0' || !is_valid_utf8(value)) return std::nullopt;
  return value;
}

}  // namespace quorvel
