/*
 * Feeds output to the splitter in pieces and compares the events it gives. A record may end with a
 * line feed or with the output itself, and a bad record must not spoil the next.
 */
#include "process/record_splitter.h"

#include <gmock/gmock.h>

#include "support/repeat.h"
#include "support/split_in_chunks.h"

namespace quorvel {
namespace {

using enum ProcessEvent::Kind;
using Events = std::vector<ProcessEvent>;

TEST(RecordSplitter, GivesTheSameEventsHoweverTheBytesArrive) {
  const ProcessEvent too_long{Invalid, "a record was too long and was dropped"};
  const std::pair<const char*, Events> cases[] = {
      {"{}\n [1] \n\"é\"", {{Line, "{}"}, {Line, " [1] "}, {Line, "\"é\""}}},
      {"\n\r\n1\r\n2\r\r\n\r", {{Line, "1"}, {Line, "2\r"}}},
      {"\"\\ud83d\"\n1e999\n", {{Line, "\"\\ud83d\""}, {Line, "1e999"}}},
      {"12345678\n123456789\n1\n", {{Line, "12345678"}, too_long, {Line, "1"}}},
      {"1\n12345678901234567890", {{Line, "1"}, too_long}},
      {"\"\xFF\"\n1\n", {{Invalid, "a record was not valid UTF-8"}, {Line, "1"}}},
      {"{} {}\n", {{Invalid, "not JSON (trailing characters at line 1, column 4): {} {}"}}},
  };
  for (const auto& [output, expected] : cases) {
    // Pieces of one byte cut "é" and the CR LF pairs apart. The limit is 8 bytes: 12345678 passes,
    // 123456789 is dropped.
    for (const std::size_t chunk_size : {1, 3, 100})
      EXPECT_EQ(split_in_chunks(output, chunk_size, 8), expected) << output;
  }
}

TEST(RecordSplitter, QuotesTheFirst120CharactersOfWhatIsNotJson) {
  // Each "é" takes two bytes, so a cut after 120 bytes would keep just 60 of them.
  const std::string quoted = repeat("é", 120);
  EXPECT_THAT(split_in_chunks(quoted + "more", 7, 1000).at(0).data, testing::EndsWith("): " + quoted));
}

}  // namespace
}  // namespace quorvel
