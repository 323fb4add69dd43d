/*
 * Text without a line feed waits in `pending_record_` between calls; a line feed completes it, and
 * `record_to_event` then makes it a Line or an Invalid event.
 */
#include "process/record_splitter.h"

#include <utility>

#include "base/json_text.h"
#include "base/text.h"

namespace quorvel {
namespace {

using Kind = ProcessEvent::Kind;

ProcessEvent record_to_event(std::string record) {
  constexpr std::size_t kQuotedCharacters = 120;
  const Status checked = check_json(record);
  if (checked) return {Kind::Line, std::move(record)};
  // Tested before quoting, since event data must be valid UTF-8.
  if (!is_valid_utf8(record)) return {Kind::Invalid, "a record was not valid UTF-8"};
  return {Kind::Invalid,
          "not JSON (" + checked.error().text + "): " + std::string(first_characters(record, kQuotedCharacters))};
}

}  // namespace

std::vector<ProcessEvent> RecordSplitter::split_records(std::string_view chunk) {
  std::vector<ProcessEvent> events;
  while (!chunk.empty()) {
    const std::size_t line_feed = chunk.find('\n');
    const std::string_view piece = chunk.substr(0, line_feed);
    // Checked before appending, so the held text never exceeds the limit: with a limit of 10 and 6
    // bytes held, a piece of 4 fits and one of 5 drops the record.
    if (!discarding_ && pending_record_.size() + piece.size() > record_limit_) {
      discarding_ = true;
      pending_record_.clear();
      pending_record_.shrink_to_fit();
      events.push_back({Kind::Invalid, "a record was too long and was dropped"});
    }
    if (!discarding_) pending_record_ += piece;
    if (line_feed == std::string_view::npos) break;

    chunk.remove_prefix(line_feed + 1);
    // After a drop the held text is empty, so the record's line feed adds no second event.
    discarding_ = false;
    std::string record = std::exchange(pending_record_, {});
    if (record.ends_with('\r')) record.pop_back();
    if (!record.empty()) events.push_back(record_to_event(std::move(record)));
  }
  return events;
}

}  // namespace quorvel
