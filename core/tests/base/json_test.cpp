/*
 * Checks which texts parse_json takes, what values it makes of them and what its errors say; an
 * empty string from error_of stands for success.
 */
#include "base/json.h"

#include <gmock/gmock.h>

#include "support/results.h"

namespace quorvel {
namespace {

using namespace std::string_literals;

TEST(Json, RefusesWhatIsNotExactlyOneValue) {
  // The s suffix keeps the NUL inside "{}\0x"; a plain literal would be cut there and leave the
  // valid text {}.
  for (const auto& text : {""s, "{} {}"s, "\uFEFF{}"s, "{}\0x"s, "\"\xFF\""s}) EXPECT_FALSE(parse_json(text)) << text;
}

TEST(Json, RefusesDeepNestingButNotBracketsInsideTexts) {
  const std::string opening(1'000'000, '[');
  EXPECT_EQ(error_of(parse_json(opening + std::string(opening.size(), ']'))), "nested too deeply");
  // The escaped quote comes first, so a scan that took it for the end of the text would count the
  // brackets after it.
  EXPECT_EQ(error_of(parse_json("\"\\\"" + opening + "\"")), "");
}

TEST(Json, ReadsWhatOnlyJavaScriptCanHoldAsCloselyAsItCan) {
  const auto value = parse_json(R"({"a": [1, [-2.5, null], {"b": true}], "cut": "x\ud83d", "huge": -1e999})");
  EXPECT_EQ(value->at("a").dump(), R"([1,[-2.5,null],{"b":true}])");
  EXPECT_EQ(value->at("cut"), "x\uFFFD");
  EXPECT_LT(value->at("huge").get<double>(), -1e308);
}

TEST(Json, AnErrorNeverQuotesTheInput) {
  const std::string error = error_of(parse_json(R"({"key": "secret)"));
  EXPECT_THAT(error, testing::HasSubstr("line 1, column"));
  EXPECT_THAT(error, testing::Not(testing::HasSubstr("secret")));
}

}  // namespace
}  // namespace quorvel
