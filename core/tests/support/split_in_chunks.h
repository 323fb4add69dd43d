#pragma once

#include <algorithm>
#include <iterator>

#include "process/record_splitter.h"

namespace quorvel {

/// The events of a whole output that arrives `chunk_size` bytes at a time.
inline std::vector<ProcessEvent> split_in_chunks(std::string_view output, std::size_t chunk_size, std::size_t limit) {
  RecordSplitter splitter(limit);
  std::vector<ProcessEvent> events;
  for (std::size_t at = 0; at < output.size(); at += chunk_size) {
    std::ranges::move(splitter.split_records(output.substr(at, chunk_size)), std::back_inserter(events));
  }
  std::ranges::move(splitter.finish(), std::back_inserter(events));
  return events;
}

}  // namespace quorvel
