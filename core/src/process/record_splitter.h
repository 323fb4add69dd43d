#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "process/process_event.h"

namespace quorvel {

inline constexpr std::size_t kRecordLimit = 64 << 20;

/// Trust boundary: cuts a child's output into lines and lets only JSON through. Every other line that is not empty
/// becomes one Invalid event. The events are the same however the bytes are divided among the calls.
class RecordSplitter {
 public:
  explicit RecordSplitter(std::size_t record_limit = kRecordLimit) : record_limit_(record_limit) {}

  /// The events of the records that `chunk` completes.
  std::vector<ProcessEvent> split_records(std::string_view chunk);

  /// At the end of the output: the event of a last record that has no line feed.
  std::vector<ProcessEvent> finish() { return split_records("\n"); }

  /// How much of an unfinished record it holds.
  std::size_t pending_size() const { return pending_record_.size(); }

 private:
  std::size_t record_limit_;
  std::string pending_record_;
  /// The rest of an over-long record is being skipped.
  bool discarding_ = false;
};

}  // namespace quorvel
