#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_text.h"

// Picking a few values out of JSON text without building the rest. The text must outlive whatever views it.

namespace quorvel {

/// Has no members unless its text is exactly one object. Of a repeated key the last counts.
class JsonObjectView {
 public:
  explicit JsonObjectView(std::string_view text);

  /// The member's value as JSON text.
  std::optional<std::string_view> find(std::string_view key) const;

  /// The member's value when that is a string.
  std::optional<std::string> text(std::string_view key) const;

 private:
  std::vector<JsonMember> members_;
};

/// Decodes a value that one of these views gave, when it is a string.
std::optional<std::string> json_string_value(std::string_view value);

/// The elements of a value that one of these views gave, as JSON text; none when it is no array.
std::vector<std::string_view> json_elements(std::string_view value);

}  // namespace quorvel
