#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// JSON that we build and write. JSON from anybody else is never made into such a value: json_view.h reads it where it
// stands and json_text.h checks and rewrites it, both on top of json_reader.h and json_string.h.

namespace quorvel {

/// Writes its keys in the order they were added.
using OrderedJson = nlohmann::ordered_json;

/// The compact text. Bytes that are not UTF-8, as a file name may hold, become U+FFFD.
std::string to_json_text(const OrderedJson& value);

template <typename T>
OrderedJson value_or_null(const std::optional<T>& value) {
  return value ? OrderedJson(*value) : OrderedJson();
}

}  // namespace quorvel
