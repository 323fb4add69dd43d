/*
 * Checks the text helpers where bytes, characters and white space part ways.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

TEST(Text, ReplacesEachInvalidSequenceOnce) {
  // A valid beginning that is cut short, such as F0 9F AB, gives one mark; ED A0 80 has no valid
  // beginning and gives three.
  for (const auto& [bytes, text] : {
           Row{"çay 🫖", "çay 🫖"},
           Row{"\x9F\xAB\x96 cut", "\uFFFD\uFFFD\uFFFD cut"},
           Row{"cut \xF0\x9F\xAB", "cut \uFFFD"},
           Row{"\xC0\xAF", "\uFFFD\uFFFD"},
           Row{"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
           Row{"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
       }) {
    EXPECT_EQ(to_valid_utf8(bytes), text);
  }
}

TEST(Text, TrimsUnicodeWhiteSpace) {
  // U+200B is not white space in Unicode, and a lone byte 85 is not U+0085, which is C2 85 in
  // UTF-8.
  for (const auto& [padded, trimmed] : {
           Row{"\u3000\t a b\u00A0\n", "a b"},
           Row{" \u2028 ", ""},
           Row{"\u200Bà", "\u200Bà"},
           Row{"a \x85", "a \x85"},
       }) {
    EXPECT_EQ(trim(padded), trimmed);
  }
}

TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(first_characters("ç🫖y", 2), "ç🫖");
  EXPECT_EQ(first_characters("ç", 5), "ç");
}

}  // namespace
}  // namespace quorvel
