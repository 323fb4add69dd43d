/*
 * Cuts values out of JSON text as views of it, so that only keys and requested strings are decoded
 * into copies. Each function drives a JsonReader token by token, and `finish_value` passes over a
 * nested value by watching the reader's depth. JsonObjectView parses once, in its constructor, and
 * its lookups search the resulting list.
 */
#include "base/json_view.h"

#include "base/json_reader.h"
#include "base/json_string.h"

namespace quorvel {
namespace {

using Kind = JsonReader::Kind;

/// Reads to the end of the value that begins with `first`, directly inside the outermost container. None at a fault.
std::optional<std::string_view> finish_value(JsonReader& reader, JsonReader::Token first) {
  // A plain value leaves the depth at 1 and is its own last token. For `[5]` the depth rises to 2,
  // and the loop ends on the bracket that brings it back to 1.
  auto last = first;
  while (!last.is_last() && reader.depth() > 1) last = reader.next();
  if (last.is_last()) return std::nullopt;
  return std::string_view(first.text.begin(), last.text.end());
}

}  // namespace

std::optional<std::vector<JsonMember>> json_members(std::string_view text) {
  JsonReader reader(text);
  if (reader.next().kind != Kind::BeginObject) return std::nullopt;
  std::vector<JsonMember> members;
  auto key = reader.next();
  for (; key.kind == Kind::Key; key = reader.next()) {
    const auto value = finish_value(reader, reader.next());
    if (!value) return std::nullopt;
    members.push_back({decode_json_string(key.text, LoneSurrogates::Keep), *value});
  }
  // A fault in place of a key ends the loop too, and is turned away here along with text after the
  // closing brace.
  if (key.kind != Kind::EndContainer || reader.next().kind != Kind::EndOfText) return std::nullopt;
  return members;
}

std::vector<std::string_view> json_elements(std::string_view value) {
  JsonReader reader(value);
  std::vector<std::string_view> elements;
  if (reader.next().kind != Kind::BeginArray) return elements;
  for (auto first = reader.next(); reader.depth() > 0; first = reader.next()) {
    const auto element = finish_value(reader, first);
    // A fault discards the elements already found, but text after the closing bracket is never
    // read.
    if (!element) return {};
    elements.push_back(*element);
  }
  return elements;
}

std::optional<std::string> json_string_value(std::string_view value) {
  const auto token = JsonReader(value).next();
  if (token.kind != Kind::String) return std::nullopt;
  return decode_json_string(token.text);
}

JsonObjectView::JsonObjectView(std::string_view text)
    : members_(json_members(text).value_or(std::vector<JsonMember>())) {}

std::optional<std::string_view> JsonObjectView::find(std::string_view key) const {
  // Backwards, so that `{"a":1,"a":2}` yields 2 for `a`.
  for (auto member = members_.rbegin(); member != members_.rend(); ++member) {
    if (member->key == key) return member->value;
  }
  return std::nullopt;
}

}  // namespace quorvel
