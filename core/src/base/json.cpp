#include "base/json.h"

#include <cmath>
#include <vector>

#include "base/json_reader.h"
#include "base/json_string.h"

namespace quorvel {
namespace {

using Kind = JsonReader::Kind;

constexpr std::size_t kMaxDepth = 128;

/// A plain value, or the empty container that a bracket begins.
Json value_of(const JsonReader::Token& token) {
  if (token.kind == Kind::String) return decode_json_string(token.text);
  if (token.kind == Kind::BeginObject) return Json::object();
  if (token.kind == Kind::BeginArray) return Json::array();
  Json value = Json::parse(token.text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_discarded()) return value;
  return token.text.starts_with('-') ? -HUGE_VAL : HUGE_VAL;
}

}  // namespace

Result<Json> parse_json(std::string_view text) {
  Json root;
  std::vector<Json*> open;
  Json* place = &root;
  for (JsonReader reader(text);;) {
    const auto token = reader.next();
    if (token.kind == Kind::Fault) return reader.fault();
    if (token.kind == Kind::EndOfText) return root;
    if (reader.depth() > kMaxDepth) return Error{"nested too deeply"};
    if (token.kind == Kind::EndContainer) {
      open.pop_back();
    } else if (token.kind == Kind::Key) {
      place = &(*open.back())[decode_json_string(token.text)];
    } else {
      if (!open.empty() && open.back()->is_array()) place = &open.back()->emplace_back();
      *place = value_of(token);
      if (token.opens()) open.push_back(place);
    }
  }
}

std::string to_json_text(const OrderedJson& value) {
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<std::string> text_field(const Json& object, std::string_view key) {
  const auto field = object.find(key);
  if (field == object.end() || !field->is_string()) return std::nullopt;
  return field->get<std::string>();
}

}  // namespace quorvel
