// The input is a child's standard output; its first byte says in what pieces it arrives.

#include <nlohmann/json.hpp>

#include "base/json_text.h"
#include "base/text.h"
#include "fuzzer.h"
#include "support/split_in_chunks.h"

namespace quorvel {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kSmallLimit = 200;

/// Holds our reader against the library's, wherever that one is known to be right.
void compare_with_library(std::string_view text) {
  if (text.starts_with("\uFEFF") || text.find('\0') != std::string_view::npos) return;
  const auto rewritten = rewrite_json(text, JsonLayout::Compact);
  require(rewritten.ok() == check_json(text).ok(), "what passes the check can be rewritten");
  require(!rewritten || *rewrite_json(*rewritten, JsonLayout::Compact) == *rewritten,
          "rewriting twice changes nothing");
  try {
    const Json value = Json::parse(text);
    require(rewritten && Json::parse(*rewritten) == value, "valid JSON passes and keeps its value");
  } catch (const Json::exception& failure) {
    const std::string_view why = failure.what();
    const bool too_strict = why.find("surrogate") != why.npos || why.find("number overflow") != why.npos;
    require(too_strict || !rewritten, "invalid JSON is refused");
  }
}

}  // namespace

void fuzz(std::string_view input) {
  if (input.empty()) return;
  const std::string_view output = input.substr(1);
  const auto events = split_in_chunks(output, input.size(), kSmallLimit);
  require(events == split_in_chunks(output, 1 + static_cast<unsigned char>(input[0]), kSmallLimit),
          "the pieces make no difference");
  for (const ProcessEvent& event : events) require(is_valid_utf8(event.data), "an event holds text");
  for (std::string_view rest = output; !rest.empty();) compare_with_library(take_piece(rest, "\n").substr(0, 400));
}

}  // namespace quorvel
