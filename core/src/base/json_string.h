#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

/// What becomes of an escape that is half of a surrogate pair, which UTF-8 has no bytes for.
enum class LoneSurrogates {
  /// U+FFFD.
  Replace,
  /// Three bytes that are not valid UTF-8, and that `append_json_string` turns into the escape again.
  Keep,
};

/// The text of a Key or String token that a JsonReader has accepted.
std::string decode_json_string(std::string_view token, LoneSurrogates lone = LoneSurrogates::Replace);

/// Appends `text` in quotation marks, with only the escapes that JSON requires. It must be valid UTF-8, but for kept
/// surrogates.
void append_json_string(std::string& out, std::string_view text);

/// How many bytes `text` begins with that stand for themselves in a JSON string.
std::size_t count_plain_bytes(std::string_view text);

/// Like `count_plain_bytes`, but stops at the first byte that is not ASCII as well.
std::size_t count_plain_ascii(std::string_view text);

}  // namespace quorvel
