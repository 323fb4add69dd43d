#include "base/json.h"

#include "base/text.h"

namespace quorvel {
namespace {

constexpr int kMaxDepth = 128;

bool is_too_deep(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char byte = text[i];
    if (byte == '"') {
      in_string = !in_string;
    } else if (in_string) {
      if (byte == '\\') ++i;
    } else if (byte == '[' || byte == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (byte == ']' || byte == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

Result<Json> parse_json(std::string_view text) {
  // The library would skip a byte-order mark and take a NUL for the end of the text.
  if (text.starts_with("\uFEFF") || text.find('\0') != std::string_view::npos) return Error{"unexpected character"};
  if (is_too_deep(text)) return Error{"nested too deeply"};
  try {
    return Json::parse(text);
  } catch (const Json::exception& failure) {
    // Without the library's "[json.exception...]" tag and its quotation of the input, which may be a secret.
    std::string_view description = failure.what();
    description.remove_prefix(description.find("] ") + 2);
    return Error{to_valid_utf8(description.substr(0, description.find("; last read")))};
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
