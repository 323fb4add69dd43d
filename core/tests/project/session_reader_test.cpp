/*
 * Feeds session records, as text, to read_session_header and read_session_title; no file is
 * involved. The helpers message and named build one record line each from a piece of raw JSON, so
 * the tables can string records together in whatever order a case needs. For titles, nullopt means
 * that the records are refused as a session, while an empty text means a valid session without a
 * title.
 */
#include "project/session_reader.h"

#include <gtest/gtest.h>

#include "support/repeat.h"

namespace quorvel {
namespace {

// The content is inserted as raw JSON, so a caller has to quote a string itself and can also pass
// a list or a number.
std::string message(const std::string& role, const std::string& content) {
  return R"({"type":"message","message":{"role":")" + role + R"(","content":)" + content + "}}\n";
}

std::string named(const std::string& name) {
  return R"({"type":"session_info","name":)" + name + "}\n";
}

const std::string kHello = message("user", R"("Hello")");

TEST(SessionHeader, BelongsToExactlyOneProjectFolder) {
  // The cwd is compared after decoding, so "\/p" equals "/p". A closing "\r" and an empty id are
  // both accepted.
  const auto child = read_session_header(R"({"type":"session","id":"","cwd":"\/p","parentSession":"/q"})"
                                         "\r",
                                         "/p");
  EXPECT_EQ(child.value().parent_path, "/q");
  const auto root = read_session_header(R"({"type":"session","id":"s","cwd":"/p","parentSession":""})", "/p");
  EXPECT_EQ(root.value().id, "s");
  EXPECT_EQ(root->parent_path, std::nullopt);

  // The folder must match exactly, "/p/" being another one than "/p". The other lines are no
  // session header, have an id of the wrong type, or are not valid JSON or UTF-8.
  for (const char* line :
       {"", "[]", R"({"type":"session","id":"s","cwd":"/p/"})", R"({"type":"session","id":1,"cwd":"/p"})",
        R"({"type":"message","id":"s","cwd":"/p"})", R"({"type":"session","id":"s","cwd":"/p"}x)",
        "{\"type\":\"session\",\"id\":\"\xFF\",\"cwd\":\"/p\"}"}) {
    EXPECT_FALSE(read_session_header(line, "/p")) << line;
  }
}

TEST(SessionTitle, IsTheLatestNameOrTheFirstUserText) {
  // A null or blank name takes back an earlier one, and the first user text counts again. Titles
  // end at 80 characters: 80 stay whole, while 81 become 79 and an ellipsis. Reading stops at a
  // line that is not UTF-8, so "Unseen" is not found, whereas other damaged lines are skipped.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"", ""},
      {message("assistant", R"("Hi")") + kHello + message("user", R"("Later")"), "Hello"},
      {named(R"("Old")") + kHello + named(R"("  Fix \t the\u00a0parser ")"), "Fix the parser"},
      {kHello + named(R"("Old")") + named("null"), "Hello"},
      {kHello + named(R"("Old")") + named(R"(" ")"), "Hello"},
      {message("user", R"([{"text":"a"},7,{"type":"image","data":[{}]},{"text":"b"}])"), "a b"},
      {message("user", R"([{"type":"image"},{"text":""}])") + message("user", "5") + kHello, "Hello"},
      {message("user", R"("")") + kHello, ""},
      {message("user", R"("[Cowork Mode: x]\n\nTidy [up]\n\nnow")"), "Tidy [up] now"},
      {message("user", R"("[Cowork Mode] stays")"), "[Cowork Mode] stays"},
      {message("user", '"' + repeat("é", 80) + " \""), repeat("é", 80)},
      {message("user", '"' + repeat("é", 81) + '"'), repeat("é", 79) + "…"},
      // What JavaScript writes when it cuts a text inside an emoji.
      {message("user", R"("cut \ud83d")"), "cut \uFFFD"},
      {"damaged\n[]\n{\"type\":5}\n\n" + kHello + R"({"type":"session_info","name":"half)", "Hello"},
      {kHello + named(R"("Seen")") + "\xFF\n" + named(R"("Unseen")"), "Seen"},
      {kHello + message("assistant", named(R"("Nested")").substr(0, 39)), "Hello"},
      {"{\"type\":\"message\"}\n" + kHello, std::nullopt},
      {kHello + "{\"type\":\"message\",\"about\":\"session_info\"}\n", "Hello"},
  };
  for (const auto& [records, title] : cases) EXPECT_EQ(read_session_title(records), title) << records;
}

TEST(SessionTitle, FindsANameAtAnyOffsetHoweverItsTypeIsSpelt) {
  const std::string chatter = message("assistant", '"' + std::string(300, 'x') + '"');
  // The four spellings decode to the same text, so a search for the plain bytes alone would miss
  // three of them.
  for (const char* type : {"session_info", R"(session\u005Finfo)", R"(\u0073ession_info)", R"(session_inf\u006f)"}) {
    // The blanks shift the record one byte at a time over 300 offsets, so a search that works in
    // blocks would meet the name across its block edges.
    for (std::size_t padding = 0; padding < 300; ++padding) {
      const std::string records = kHello + std::string(padding, ' ') + R"({"name":"Found","type":")" + type + "\"}";
      ASSERT_EQ(read_session_title(records), "Found") << records;
      ASSERT_EQ(read_session_title(records + "\n" + chatter), "Found") << records;
    }
  }
}

}  // namespace
}  // namespace quorvel
