#pragma once

#include <optional>
#include <string>

namespace quorvel {

/// The variable's value when it is set, valid UTF-8 and not empty.
std::optional<std::string> environment_text(const char* name);

}  // namespace quorvel
