/*
 * Takes apart a request head and a range value, and checks the host. `parse_request_head` cuts the
 * head piece by piece and gives up at the first malformed line; `host_allowed` and `parse_range`
 * judge the values it has stored.
 */
#include "preview/request.h"

#include <algorithm>
#include <charconv>

#include "base/text.h"

namespace quorvel {
namespace {

std::optional<std::uint64_t> parse_offset(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  std::uint64_t value = 0;
  // For an unsigned value `from_chars` takes no minus and no white space, and it fails on an empty
  // text or a value beyond 64 bits. Comparing `end` refuses trailing characters, as in "12x".
  const auto [end, failure] = std::from_chars(text.begin(), text.end(), value);
  if (failure != std::errc{} || end != text.end()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<RequestHead> parse_request_head(std::string_view head) {
  // A final line break would leave an empty line, which has no colon.
  if (!is_valid_utf8(head) || head.ends_with("\r\n")) return std::nullopt;

  std::string_view line = take_piece(head, "\r\n");
  // With exactly two spaces, `line` holds just the version once method and target have been taken.
  if (std::count(line.begin(), line.end(), ' ') != 2) return std::nullopt;
  RequestHead request;
  request.method = take_piece(line, " ");
  request.target = take_piece(line, " ");
  const bool is_method =
      !request.method.empty() && std::all_of(request.method.begin(), request.method.end(),
                                             [](char letter) { return letter >= 'A' && letter <= 'Z'; });
  if (!is_method || !line.starts_with("HTTP/1.")) return std::nullopt;

  while (!head.empty()) {
    line = take_piece(head, "\r\n");
    if (line.find(':') == std::string_view::npos) return std::nullopt;
    // Cuts at the first colon only, so "Host: localhost:8080" keeps its port in the value.
    const std::string name = to_ascii_lower(trim(take_piece(line, ":")));
    if (name == "host") {
      // Counted and not refused here; `answer_request` insists on exactly one.
      ++request.host_count;
      request.host = trim(line);
    } else if (name == "range") {
      request.range = trim(line);
    }
  }
  return request;
}

bool host_allowed(const std::optional<std::string>& host, std::uint16_t port) {
  if (!host) return false;
  const std::string lower = to_ascii_lower(*host);
  return lower == "127.0.0.1:" + std::to_string(port) || lower == "localhost:" + std::to_string(port);
}

RangeOutcome parse_range(const std::optional<std::string>& range, std::uint64_t size) {
  using enum RangeOutcome::Kind;
  constexpr std::string_view kUnit = "bytes=";
  if (!range || !range->starts_with(kUnit)) return {Whole};
  std::string_view rest = std::string_view(*range).substr(kUnit.size());
  if (rest.find(',') != std::string_view::npos || rest.find('-') == std::string_view::npos) return {Whole};
  const std::string_view before = trim(take_piece(rest, "-"));
  const std::string_view after = trim(rest);

  if (before.empty()) {
    const auto count = parse_offset(after);
    if (!count) return {Whole};
    if (size == 0 || *count == 0) return {Unsatisfiable};
    // The last `count` bytes: "bytes=-200" of 1000 gives 800 to 999, and "bytes=-5000" is clamped
    // to 0 to 999.
    return {Partial, size - std::min(*count, size), size - 1};
  }
  const auto first = parse_offset(before);
  // An open end becomes the largest offset and is clamped below: "bytes=900-" of 1000 gives 900 to
  // 999.
  const auto last = after.empty() ? UINT64_MAX : parse_offset(after);
  if (!first || !last) return {Whole};
  // An empty file always ends here, so `size - 1` below cannot wrap around.
  if (*first >= size || *last < *first) return {Unsatisfiable};
  return {Partial, *first, std::min(*last, size - 1)};
}

}  // namespace quorvel
