#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

// JSON that belongs to somebody else, handled as text. Everything the grammar allows is accepted and survives: lone
// surrogate escapes, numbers of any size, any nesting. An error names line and column and never quotes the text.

namespace quorvel {

/// Succeeds when `text` is exactly one value, with nothing but white space around it. Builds nothing.
Status check_json(std::string_view text);

enum class JsonLayout {
  Compact,
  /// One member or element a line, two spaces a level.
  Pretty,
};

/// The same value with every object's keys in byte-wise ascending order; of a repeated key the last counts.
/// Strings get only the escapes that JSON requires, and numbers stay as they were written.
Result<std::string> rewrite_json(std::string_view text, JsonLayout layout);

}  // namespace quorvel
