#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

// The values that both the preference file and the CLI's command line accept.

namespace quorvel {

inline constexpr auto kLanguages = std::to_array<std::string_view>({"en", "tr", "de", "es", "fr", "pt-BR"});
inline constexpr auto kPermissionModes = std::to_array<std::string_view>({"ask", "accept-edits", "auto"});

/// Byte for byte: nothing is trimmed or folded.
inline bool is_one_of(std::string_view value, std::span<const std::string_view> allowed) {
  return std::ranges::find(allowed, value) != allowed.end();
}

}  // namespace quorvel
