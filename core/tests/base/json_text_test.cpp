/*
 * Feeds check_json and rewrite_json texts from the edges of the JSON grammar. Accepted text shows
 * as an empty error message, refused text as a message with a place in the input. The rewriting
 * tests show that numbers keep their spelling while key order, white space and escapes take one
 * form.
 */
#include "base/json_text.h"

#include <gmock/gmock.h>

#include "support/results.h"

namespace quorvel {
namespace {

using namespace std::string_literals;

TEST(CheckJson, AcceptsAllThatTheGrammarAllows) {
  for (const char* text : {R"("\ud83d")", "1e999", "123456789012345678901234567890", "-0.0E-0", " \t[ ]\r\n", "null",
                           R"({"":{},"a":[true,false,"\"\\\/\b\f\n\r\t\u0000 é😀"]})", "\"\x7F\""}) {
    EXPECT_EQ(error_of(check_json(text)), "") << text;
  }
}

TEST(CheckJson, RefusesAllElse) {
  const std::vector<std::string> texts = {"",
                                          "\uFEFF{}",
                                          "{}\0"s,
                                          "{} {}",
                                          "word",
                                          "tru",
                                          "nulll",
                                          "01",
                                          "-",
                                          "1.",
                                          ".5",
                                          "1e",
                                          "+1",
                                          "[1,]",
                                          "[,1]",
                                          "[1 2]",
                                          "[}",
                                          "]",
                                          "{1:2}",
                                          R"({"a"})",
                                          R"({"a":})",
                                          R"({"a":1,})",
                                          "\"a",
                                          R"("\x")",
                                          R"("\u12")",
                                          "\"\t\"",
                                          "\"\0\""s,
                                          "\"\xFF\"",
                                          "\"\xED\xA0\xBD\"",
                                          "\f1"};
  for (const auto& text : texts) EXPECT_FALSE(check_json(text)) << text;
  EXPECT_EQ(error_of(check_json("{\n  \"a\": x}")), "expected a value at line 2, column 8");
}

TEST(CheckJson, AnErrorNeverQuotesTheInput) {
  EXPECT_EQ(error_of(check_json(R"({"key": "secret)")), "unexpected end at line 1, column 16");
}

TEST(CheckJson, SeesAControlCharacterAtEveryPlaceOfALongString) {
  // Moving the control character through 39 places, with and without a two-byte character in
  // front, catches a scan that takes several bytes at a time and misses one position in a block.
  for (std::size_t at = 1; at < 40; ++at) {
    for (const char* start : {"\"", "\"é"}) {
      EXPECT_FALSE(check_json(start + std::string(at, 'a') + '\x1F' + std::string(20, 'a') + '"')) << at;
    }
  }
}

TEST(JsonText, AMillionBracketsOverflowNothing) {
  const std::string opening(1'000'000, '[');
  const std::string nested = opening + std::string(opening.size(), ']');
  EXPECT_FALSE(check_json(opening));
  EXPECT_TRUE(*rewrite_json(nested, JsonLayout::Compact) == nested);
  // Indenting by depth would let the output grow with the square of the nesting, here to about a
  // million million characters.
  EXPECT_LT(rewrite_json(nested, JsonLayout::Pretty)->size(), 2 * nested.size());
}

TEST(RewriteJson, SortsKeysAndLosesNothing) {
  // Of two equal keys the later value stays, so "a" ends as 2. Keys sort by their decoded bytes:
  // "B" before "a", and "é" after "z". Half a surrogate pair has no UTF-8 form and stays an escape
  // in lower case.
  const std::pair<const char*, const char*> cases[] = {
      {R"( {"b": [1, {"z": 0, "y": []}], "a": 1, "B": {}, "a": 2} )", R"({"B":{},"a":2,"b":[1,{"y":[],"z":0}]})"},
      {R"({"é":1,"\u007a":2,"z ":3})", R"({"z":2,"z ":3,"é":1})"},
      {R"("\u00e9\/\ud83d\ude00\u0001\n\"한")", R"("é/😀\u0001\n\"한")"},
      {R"(["cut \uD83D","\ude00한\ud83d\u0041"])", R"(["cut \ud83d","\ude00한\ud83dA"])"},
      {"[1e999, 123456789012345678901234567890, 0.10]", "[1e999,123456789012345678901234567890,0.10]"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(*rewrite_json(text, JsonLayout::Compact), expected);
}

}  // namespace
}  // namespace quorvel
