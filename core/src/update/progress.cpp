/*
 * Turns piece sizes into sparse progress reports by remembering the last key reported.
 */
#include "update/progress.h"

#include <algorithm>
#include <utility>

namespace quorvel {

std::optional<UpdateProgress> ProgressMeter::add_piece(std::uint64_t size, std::optional<std::uint64_t> total) {
  downloaded_ += size;
  std::optional<std::uint64_t> percent;
  if (total.value_or(0) > 0) percent = std::min(downloaded_, *total) * 100 / *total;
  const std::uint64_t key = percent.value_or(downloaded_ >> 20);
  // The stored key starts empty, so the first piece is reported even at 0 percent.
  if (std::exchange(last_progress_key_, key) == key) return std::nullopt;
  return UpdateProgress{downloaded_, total, percent, "downloading"};
}

}  // namespace quorvel
