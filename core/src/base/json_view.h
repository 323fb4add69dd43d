#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Picking values out of JSON text without building the rest, however large or deep that is. A value is handed out as
// its own JSON text. Any text may be given, and must outlive whatever views it.

namespace quorvel {

struct JsonMember {
  /// Decoded, with lone surrogates kept.
  std::string key;
  std::string_view value;
};

/// An object's own members in the text's order, repeated keys included. None unless `text` is exactly one object.
std::optional<std::vector<JsonMember>> json_members(std::string_view text);

/// The elements of the array that `value` begins with; none when it is no array.
std::vector<std::string_view> json_elements(std::string_view value);

/// The string that `value` begins with, decoded. A lone surrogate escape becomes U+FFFD.
std::optional<std::string> json_string_value(std::string_view value);

/// Has no members unless its text is exactly one object. Of a repeated key the last counts.
class JsonObjectView {
 public:
  explicit JsonObjectView(std::string_view text);

  std::optional<std::string_view> find(std::string_view key) const;

  /// Whether the member is there and not null.
  bool is_given(std::string_view key) const { return find(key).value_or("null") != "null"; }

  /// The member's value when that is a string.
  std::optional<std::string> text(std::string_view key) const { return json_string_value(find(key).value_or("")); }

  JsonObjectView object(std::string_view key) const { return JsonObjectView(find(key).value_or("")); }

 private:
  std::vector<JsonMember> members_;
};

}  // namespace quorvel
