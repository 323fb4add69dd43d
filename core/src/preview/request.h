#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading a request. Any program on the machine, and any page in any browser, can send these bytes.

namespace quorvel {

struct RequestHead {
  std::string method;
  /// As it was sent; `resolve_request_path` judges it.
  std::string target;
  /// Of a repeated header, the last.
  std::optional<std::string> host;
  std::optional<std::string> range;
  unsigned host_count = 0;
};

/// `head` is without the empty line that ends it.
std::optional<RequestHead> parse_request_head(std::string_view head);

/// Keeps out a web site that has pointed its own name at 127.0.0.1.
bool host_allowed(const std::optional<std::string>& host, std::uint16_t port);

struct RangeOutcome {
  enum class Kind { Whole, Partial, Unsatisfiable };
  Kind kind = Kind::Whole;
  /// For `Partial`: inclusive offsets inside the file.
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

/// A malformed value, and a list of ranges, ask for the whole file.
RangeOutcome parse_range(const std::optional<std::string>& range, std::uint64_t size);

}  // namespace quorvel
