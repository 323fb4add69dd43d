// The input is a saved session of the project folder /p.

#include "base/json_view.h"
#include "base/text.h"
#include "fuzzer.h"
#include "project/session_reader.h"

namespace quorvel {
namespace {

/// What the reader must find, found by parsing every line.
std::optional<std::string> latest_name(std::string_view records) {
  std::optional<std::string> name;
  while (!records.empty()) {
    const std::string_view line = take_piece(records, "\n");
    if (!is_valid_utf8(line)) break;
    const JsonObjectView record(line);
    if (record.text("type") == "session_info") name = record.text("name");
  }
  return non_empty_title(name);
}

}  // namespace

void fuzz(std::string_view input) {
  const auto header = read_session_header(take_piece(input, "\n"), "/p");
  require(!header || is_valid_utf8(header->id), "an id is text");

  const auto title = read_session_title(input);
  if (!title) return;
  require(is_valid_utf8(*title) && first_characters(*title, 80) == *title, "a title is at most 80 characters of text");
  const auto name = latest_name(input);
  require(!name || shape_title(*name) == *title, "skipping lines never misses a name");
}

}  // namespace quorvel
