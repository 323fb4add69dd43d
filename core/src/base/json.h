#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/result.h"

namespace quorvel {

/// Writes its keys in byte-wise ascending order.
using Json = nlohmann::json;
/// Writes its keys in the order they were added.
using OrderedJson = nlohmann::ordered_json;

/// Parses exactly one value, in order to read it: a lone surrogate escape becomes U+FFFD and a huge number is rounded
/// (json_text.h keeps both). Copying and writing a value recurse, so very deep nesting is refused here.
Result<Json> parse_json(std::string_view text);

/// The compact text. Bytes that are not UTF-8, as a file name may hold, become U+FFFD.
std::string to_json_text(const OrderedJson& value);

/// The text under `key`, when `object` is an object and holds one there.
std::optional<std::string> text_field(const Json& object, std::string_view key);

template <typename T>
OrderedJson value_or_null(const std::optional<T>& value) {
  return value ? OrderedJson(*value) : OrderedJson();
}

}  // namespace quorvel
