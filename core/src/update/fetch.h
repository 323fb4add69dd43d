#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/result.h"

namespace quorvel {

struct FetchLimits {
  std::size_t bytes;
  /// From connecting to the last byte, redirects included.
  std::chrono::milliseconds time;
};

/// Told the size of each piece received, and the total when the server announced one.
using PieceHandler = std::function<void(std::size_t size, std::optional<std::uint64_t> total)>;

/// The whole body of a successful GET, under the system's trust store and proxy settings. Blocks.
/// Plain http is spoken to loopback only, and never after https.
Result<std::string> fetch(const std::string& url, FetchLimits limits, const PieceHandler& on_piece = {});

}  // namespace quorvel
