#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel {

struct UpdateProgress {
  std::uint64_t downloaded;
  std::optional<std::uint64_t> total;
  std::optional<std::uint64_t> percent;
  /// "downloading" or "installing".
  std::string_view phase;
};

/// Thins the pieces of a download out to one report for each whole percent, or each MiB when the size is unknown.
class ProgressMeter {
 public:
  std::optional<UpdateProgress> add_piece(std::uint64_t size, std::optional<std::uint64_t> total);
  UpdateProgress installing() const { return {downloaded_, downloaded_, 100, "installing"}; }

 private:
  std::uint64_t downloaded_ = 0;
  std::optional<std::uint64_t> last_progress_key_;
};

}  // namespace quorvel
