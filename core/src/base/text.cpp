/*
 * Decodes, checks and cuts UTF-8 text. The functions that look at whole characters step through
 * the text with `first_character`, which uses up at least one byte even of a damaged sequence, so
 * their loops always end. Functions that return a view point into the caller's bytes and copy
 * nothing, so the result must not outlive those bytes.
 */
#include "base/text.h"

#include <algorithm>

#include <simdjson.h>

namespace quorvel {

Character first_character(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  // 0x80 to 0xBF can only continue a character, 0xC0 and 0xC1 could only begin overlong forms, and
  // a lead above 0xF4 would pass U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return {kReplacementCharacter, 1};

  const std::size_t size = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The range of the second byte rules out overlong forms, surrogates and values past U+10FFFF.
  unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  // Keeps the payload bits of the lead: five, four or three for sizes 2, 3 and 4. E2 82 AC starts
  // with 0x2, grows to 0x82 and ends as 0x20AC.
  char32_t code = lead & (0x7FU >> size);
  for (std::size_t i = 1; i < size; ++i) {
    // A missing byte counts as 0, which is below every `low`, so a sequence cut off by the end
    // fails like one with a wrong byte.
    const unsigned byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    // The offending byte is not consumed: E2 82 41 gives one replacement of size 2, and the next
    // call reads the 41 as "A".
    if (byte < low || byte > high) return {kReplacementCharacter, i};
    code = code << 6 | (byte & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {code, size};
}

bool is_valid_utf8(std::string_view text) {
  return simdjson::validate_utf8(text.data(), text.size());
}

std::string to_valid_utf8(std::string_view text) {
  if (is_valid_utf8(text)) return std::string(text);
  std::string valid;
  while (!text.empty()) {
    const auto [code, size] = first_character(text);
    valid += code == kReplacementCharacter ? "\uFFFD" : text.substr(0, size);
    text.remove_prefix(size);
  }
  return valid;
}

bool is_white_space(char32_t code) {
  return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
         (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F || code == 0x205F ||
         code == 0x3000;
}

bool is_control(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::string_view trim(std::string_view text) {
  while (!text.empty()) {
    const auto [code, size] = first_character(text);
    if (!is_white_space(code)) break;
    text.remove_prefix(size);
  }
  while (!text.empty()) {
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const auto [code, size] = first_character(text.substr(start));
    // The character found must reach exactly to the end. After a space followed by a stray 0x80,
    // `start` is at the space but its size of 1 leaves the stray byte over, which is not white
    // space and stops the trimming.
    if (!is_white_space(code) || start + size != text.size()) break;
    text.remove_suffix(size);
  }
  return text;
}

std::string_view first_characters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (; count > 0 && end < text.size(); --count) end += first_character(text.substr(end)).size;
  return text.substr(0, end);
}

std::string to_ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& letter : lower) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  }
  return lower;
}

std::string collapse_white_space(std::string_view text, std::size_t limit) {
  std::string words;
  for (text = trim(text); !text.empty() && limit > 0;) {
    const auto [code, size] = first_character(text);
    // White space after a space already written is dropped without being charged to `limit`.
    if (!is_white_space(code) || !words.ends_with(' ')) {
      words += is_white_space(code) ? " " : text.substr(0, size);
      --limit;
    }
    text.remove_prefix(size);
  }
  return words;
}

bool any_character(std::string_view text, bool (*matches)(char32_t)) {
  while (!text.empty()) {
    const auto [code, size] = first_character(text);
    if (matches(code)) return true;
    text.remove_prefix(size);
  }
  return false;
}

std::string_view take_piece(std::string_view& text, std::string_view separator) {
  // Without a separator `find` gives npos, so the piece is the whole text and the `min` below
  // leaves `text` empty.
  const std::string_view piece = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(text.size(), piece.size() + separator.size()));
  return piece;
}

}  // namespace quorvel
