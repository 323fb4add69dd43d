#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

// JSON that belongs to somebody else, handled as text. Everything the grammar allows is accepted and survives: lone
// surrogate escapes, numbers of any size, any nesting. An error names line and column and never quotes the text.

namespace quorvel {

/// Succeeds when `text` is exactly one value, with nothing but white space around it. Builds nothing.
Status check_json(std::string_view text);

struct JsonMember {
  /// Decoded, with lone surrogates kept.
  std::string key;
  /// The value as it stands in the text that was given.
  std::string_view value;
};

/// An object's own members in the text's order, repeated keys included. None unless `text` is exactly one object.
std::optional<std::vector<JsonMember>> json_members(std::string_view text);

enum class JsonLayout {
  Compact,
  /// One member or element a line, two spaces a level.
  Pretty,
};

/// The same value with every object's keys in byte-wise ascending order; of a repeated key the last counts.
/// Strings get only the escapes that JSON requires, and numbers stay as they were written.
Result<std::string> rewrite_json(std::string_view text, JsonLayout layout);

}  // namespace quorvel
