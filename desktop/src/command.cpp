/*
 * Reads a command's arguments out of its JSON and words the error for the first one that does not
 * fit. A failed read still returns an empty or partial value, so that all keys can be read in one
 * go; the caller must look at `failure()` before using any of them.
 */
#include "command.h"

#include <charconv>

namespace quorvel {
namespace {

/// A cause names the type and never the value, which may be a provider key.
std::string type_name(std::string_view value) {
  // The first character is enough to tell the types apart, and whatever matches no other case is
  // taken for a number.
  if (value == "null") return "null";
  if (value == "true" || value == "false") return "boolean";
  if (value.starts_with('"')) return "string";
  if (value.starts_with('[')) return "array";
  return value.starts_with('{') ? "object" : "number";
}

}  // namespace

std::string ArgumentReader::read(Text key) {
  if (auto text = arguments_.text(key.name)) return std::move(*text);
  refuse(key.name, "a string");
  return {};
}

std::uint64_t ArgumentReader::read(Integer key) {
  // A missing key becomes empty text, which fails to parse like any other bad number.
  const std::string_view digits = arguments_.find(key.name).value_or("");
  std::uint64_t number = 0;
  const auto [end, failure] = std::from_chars(digits.begin(), digits.end(), number);
  // Parsing must also reach the end: `12.5` stops at the point and is refused, as are `-1` and a
  // number beyond 64 bits.
  if (failure != std::errc{} || end != digits.end()) refuse(key.name, "an unsigned integer");
  return number;
}

std::optional<std::string> ArgumentReader::read(OptionalText key) {
  if (!arguments_.is_given(key.name)) return std::nullopt;
  return read(Text{key.name});
}

void ArgumentReader::refuse(const std::string& key, const char* expected) {
  // Later failures are dropped, so the page hears of the first bad argument in key order.
  if (failure_) return;
  const auto value = arguments_.find(key);
  const std::string cause = value ? "invalid type: " + type_name(*value) + ", expected " + expected
                                  : "command " + command_ + " missing required key " + key;
  failure_ = Error{"invalid args `" + key + "` for command `" + command_ + "`: " + cause};
}

}  // namespace quorvel
