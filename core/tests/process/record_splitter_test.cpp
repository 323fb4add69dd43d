#include "process/record_splitter.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using enum ProcessEvent::Kind;
using Events = std::vector<ProcessEvent>;

Events split(std::string_view output, std::size_t chunk_size, std::size_t limit) {
  RecordSplitter splitter(limit);
  Events events;
  for (std::size_t at = 0; at < output.size(); at += chunk_size) {
    std::ranges::move(splitter.split_records(output.substr(at, chunk_size)), std::back_inserter(events));
  }
  std::ranges::move(splitter.finish(), std::back_inserter(events));
  return events;
}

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
    for (const std::size_t chunk_size : {1, 3, 100}) EXPECT_EQ(split(output, chunk_size, 8), expected) << output;
  }
}

TEST(RecordSplitter, QuotesTheFirst120CharactersOfWhatIsNotJson) {
  std::string quoted;
  for (int i = 0; i < 120; ++i) quoted += "é";
  EXPECT_THAT(split(quoted + "more", 7, 1000).at(0).data, testing::EndsWith("): " + quoted));
}

}  // namespace
}  // namespace quorvel
