/*
 * Checks the readers that cut JSON text into pieces: keys come back decoded and in order, repeats
 * included, while values keep their raw spelling.
 */
#include "base/json_view.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(JsonView, GivesEachValueAsItStands) {
  EXPECT_THAT(*json_members(R"( {"b": [1, {"c": 2}], "\u0061": "x", "b": null} )"),
              ElementsAre(FieldsAre("b", R"([1, {"c": 2}])"), FieldsAre("a", R"("x")"), FieldsAre("b", "null")));
  EXPECT_THAT(json_elements(R"([[], "]", -1e999])"), ElementsAre("[]", R"("]")", "-1e999"));
}

TEST(JsonView, FindsNothingInDamagedText) {
  for (const char* text : {"[]", "{", R"({"a":[)", R"({"a":1,})", "{} x"}) EXPECT_FALSE(json_members(text)) << text;
  // "{}" stands here because it is no array; the result is empty for it just as for damaged text.
  for (const char* text : {"{}", "[1", "[1,]", "[[1]"}) EXPECT_TRUE(json_elements(text).empty()) << text;
  for (const char* text : {"", "1", "\"", R"("\u12)", "\"\xFF\""}) EXPECT_FALSE(json_string_value(text)) << text;
}

TEST(JsonView, ReadsAMemberBesideAnyNesting) {
  // The deep value comes first, so the lookup has to pass two million brackets to reach "cut".
  const std::string text =
      R"({"deep":)" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + R"(,"cut":"x\ud83d"})";
  EXPECT_EQ(JsonObjectView(text).text("cut"), "x\uFFFD");
}

}  // namespace
}  // namespace quorvel
