#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text. A "character" is a Unicode scalar value and "white space" is Unicode's White_Space property.
// Every function takes damaged input: an invalid sequence counts as one U+FFFD.

namespace quorvel {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

struct Character {
  char32_t code;
  /// Its bytes in the text; at least one.
  std::size_t size;
};

/// `text` must not be empty.
Character first_character(std::string_view text);

bool is_valid_utf8(std::string_view text);

/// Replaces each invalid sequence by U+FFFD.
std::string to_valid_utf8(std::string_view text);

bool is_white_space(char32_t code);

/// U+0000 to U+001F and U+007F to U+009F.
bool is_control(char32_t code);

/// Without the white space at both ends.
std::string_view trim(std::string_view text);

/// At most the first `count` characters.
std::string_view first_characters(std::string_view text, std::size_t count);

std::string to_ascii_lower(std::string_view text);

/// The words of `text` joined by single spaces, cut to `limit` characters. The cut can leave a space at the end.
std::string collapse_white_space(std::string_view text, std::size_t limit);

bool any_character(std::string_view text, bool (*matches)(char32_t));

/// Removes the first piece, and the separator after it, from `text`. A final separator leaves no empty piece.
std::string_view take_piece(std::string_view& text, std::string_view separator);

}  // namespace quorvel
