#include "base/json_view.h"

#include "base/json_reader.h"
#include "base/json_string.h"

namespace quorvel {

JsonObjectView::JsonObjectView(std::string_view text)
    : members_(json_members(text).value_or(std::vector<JsonMember>())) {}

std::optional<std::string_view> JsonObjectView::find(std::string_view key) const {
  for (auto member = members_.rbegin(); member != members_.rend(); ++member) {
    if (member->key == key) return member->value;
  }
  return std::nullopt;
}

std::optional<std::string> JsonObjectView::text(std::string_view key) const {
  return json_string_value(find(key).value_or(""));
}

std::optional<std::string> json_string_value(std::string_view value) {
  if (!value.starts_with('"')) return std::nullopt;
  return decode_json_string(value);
}

std::vector<std::string_view> json_elements(std::string_view value) {
  JsonReader reader(value);
  std::vector<std::string_view> elements;
  if (reader.next().kind != JsonReader::Kind::BeginArray) return elements;
  for (auto first = reader.next(); reader.depth() > 0; first = reader.next()) {
    auto last = first;
    while (!last.is_last() && reader.depth() > 1) last = reader.next();
    if (last.is_last()) return {};
    elements.emplace_back(first.text.begin(), last.text.end());
  }
  return elements;
}

}  // namespace quorvel
