/*
 * Converts between JSON string tokens and plain text, copying runs of unescaped bytes whole.
 * Decoding expects a token whose grammar has already been checked. A kept lone surrogate becomes
 * three bytes that are not valid UTF-8; encoding recognises them and writes the escape back, so
 * such a text survives the round trip.
 */
#include "base/json_string.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/text.h"

namespace quorvel {
namespace {

constexpr std::string_view kEscapeLetters = "\"n\\trbf/";
// Paired by position with the letters above: index 1 is n and the newline. The slash serves
// decoding only, since encoding copies it as a plain byte.
constexpr std::string_view kEscapedBytes = "\"\n\\\t\r\b\f/";

/// Most of a large record is string content, so this looks at eight bytes at a time.
template <bool kAsciiOnly>
std::size_t count_plain(std::string_view text) {
  constexpr std::uint64_t kEachByte = 0x0101010101010101;
  // Sets the top bit of each byte below the limit. A borrow may also mark a byte wrongly, but only
  // above a true match, so no marks means no match; the exact place is left to the byte loop.
  const auto any_below = [](std::uint64_t word, std::uint64_t limit) { return (word - kEachByte * limit) & ~word; };
  std::size_t count = 0;
  for (std::uint64_t word = 0; count + sizeof word <= text.size(); count += sizeof word) {
    std::memcpy(&word, text.data() + count, sizeof word);
    // The XOR turns the sought byte into zero, the one value below 1.
    const std::uint64_t marks = any_below(word, 0x20) | any_below(word ^ (kEachByte * '"'), 1) |
                                any_below(word ^ (kEachByte * '\\'), 1) | (kAsciiOnly ? word : 0);
    if ((marks & (kEachByte * 0x80)) != 0) break;
  }
  for (; count < text.size(); ++count) {
    const auto byte = static_cast<unsigned char>(text[count]);
    if (byte < 0x20 || byte == '"' || byte == '\\' || (kAsciiOnly && byte >= 0x80)) break;
  }
  return count;
}

/// The code unit of the `\uXXXX` that `text` begins with, or zero.
char32_t escaped_unit(std::string_view text) {
  unsigned unit = 0;
  // Four digits are read without a look at the length, so the escape must be complete.
  if (text.starts_with("\\u")) std::from_chars(text.data() + 2, text.data() + 6, unit, 16);
  return unit;
}

void append_escaped_unit(std::string& out, char32_t unit) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += "0123456789abcdef"[unit >> shift & 0xF];
}

void append_utf8(std::string& out, char32_t code) {
  // U+20AC needs two continuations: E0 | 2, then 80 | 02 and 80 | 2C, which is E2 82 AC.
  const int continuations = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  constexpr char32_t kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLeads[continuations] | code >> (6 * continuations));
  for (int i = continuations - 1; i >= 0; --i) out += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
}

/// Appends what the `\u` escape or pair of escapes at the front of `rest` stands for, and answers its length.
std::size_t decode_unit_escape(std::string& out, std::string_view rest, LoneSurrogates lone) {
  const char32_t unit = escaped_unit(rest);
  const char32_t following = escaped_unit(rest.substr(6));
  if ((unit & 0xFC00) == 0xD800 && (following & 0xFC00) == 0xDC00) {
    // D83D and DE00 leave 3D and 200; F400 + 200 + 10000 is 1F600, all in hexadecimal.
    append_utf8(out, 0x10000 + ((unit & 0x3FF) << 10 | (following & 0x3FF)));
    return 12;
  }
  const bool replace = (unit & 0xF800) == 0xD800 && lone == LoneSurrogates::Replace;
  append_utf8(out, replace ? kReplacementCharacter : unit);
  return 6;
}

/// Appends bytes that need no escape, unless they are a kept surrogate: ED, then A0 or above, then one more.
void append_beyond_ascii(std::string& out, std::string_view plain) {
  for (auto at = plain.find('\xED'); at != std::string_view::npos && at + 2 < plain.size();) {
    // ED 80 to ED 9F begin ordinary characters up to U+D7FF; the bit 0x20 tells A0 and above, as
    // in ED A0 BD, which becomes d83d again.
    if ((plain[at + 1] & 0x20) != 0) {
      out += plain.substr(0, at);
      append_escaped_unit(out, 0xD000 | (plain[at + 1] & 0x3F) << 6 | (plain[at + 2] & 0x3F));
      plain.remove_prefix(at + 3);
      at = plain.find('\xED');
    } else {
      at = plain.find('\xED', at + 3);
    }
  }
  out += plain;
}

}  // namespace

std::string decode_json_string(std::string_view token, LoneSurrogates lone) {
  std::string_view rest = token.substr(1, token.size() - 2);
  std::string text;
  // Decoding never lengthens: a six-byte escape yields at most three bytes and a pair's twelve
  // yield four.
  text.reserve(rest.size());
  for (auto at = rest.find('\\'); at != std::string_view::npos; at = rest.find('\\')) {
    text += rest.substr(0, at);
    rest.remove_prefix(at);
    if (rest[1] == 'u') {
      rest.remove_prefix(decode_unit_escape(text, rest, lone));
    } else {
      text += kEscapedBytes[kEscapeLetters.find(rest[1])];
      rest.remove_prefix(2);
    }
  }
  text += rest;
  return text;
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  while (!text.empty()) {
    std::size_t size = count_plain_ascii(text);
    if (size > 0) {
      out += text.substr(0, size);
    } else if ((size = count_plain_bytes(text)) > 0) {
      append_beyond_ascii(out, text.substr(0, size));
    } else if (const auto* escape = std::ranges::find(kEscapedBytes, text[0]); escape != kEscapedBytes.end()) {
      out += '\\';
      out += kEscapeLetters[escape - kEscapedBytes.begin()];
    } else {
      append_escaped_unit(out, text[0]);
    }
    // The size is zero after an escape, which used up one byte.
    text.remove_prefix(std::max<std::size_t>(size, 1));
  }
  out += '"';
}

std::size_t count_plain_bytes(std::string_view text) {
  return count_plain<false>(text);
}

std::size_t count_plain_ascii(std::string_view text) {
  return count_plain<true>(text);
}

}  // namespace quorvel
