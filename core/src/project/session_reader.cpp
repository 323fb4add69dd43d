#include "project/session_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/json_view.h"
#include "base/text.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxTitleCharacters = 80;
constexpr std::string_view kNameRecordType = "session_info";

/// The lines before the first one that is not UTF-8.
std::string_view readable_lines(std::string_view text) {
  if (is_valid_utf8(text)) return text;
  std::string_view rest = text;
  for (;;) {
    const std::size_t readable = text.size() - rest.size();
    if (!is_valid_utf8(take_piece(rest, "\n"))) return text.substr(0, readable);
  }
}

/// Whether the type of a name record may be spelt here: plainly, or with an escape for a letter or for "_".
bool may_spell_name_type(std::string_view text) {
  return text.starts_with(kNameRecordType) || text.starts_with("\\u005") || text.starts_with("\\u006") ||
         text.starts_with("\\u007");
}

constexpr std::size_t kBlock = 128;

/// Tests `kBlock` positions, sixteen at a time, for a few of the bytes that `may_spell_name_type` needs: "n_i", or "\u"
/// with 5 to 7 as its third digit. It looks less than the type's length past the block.
bool block_needs_a_look(const char* block) {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  Bytes found{};
  for (std::size_t at = 0; at < kBlock; at += sizeof(Bytes)) {
    const auto ahead = [&](std::size_t distance) {
      Bytes bytes;
      std::memcpy(&bytes, block + at + distance, sizeof bytes);
      return bytes;
    };
    found |= (ahead(6) == 'n') & (ahead(7) == '_') & (ahead(8) == 'i');
    found |= (ahead(0) == '\\') & (ahead(1) == 'u') & (ahead(4) - '5' < 3);
  }
  const auto halves = std::bit_cast<std::array<std::uint64_t, 2>>(found);
  return (halves[0] | halves[1]) != 0;
}

/// Drops the lines of `text` that cannot be name records, up to the first that may be one. In a long conversation
/// that is nearly all of them, and passing over them costs about as much as reading them did.
void skip_to_name_record(std::string_view& text) {
  for (std::size_t block = 0; block < text.size(); block += kBlock) {
    if (text.size() - block >= kBlock + kNameRecordType.size() && !block_needs_a_look(&text[block])) continue;
    for (std::size_t at = block; at < std::min(block + kBlock, text.size()); ++at) {
      if (may_spell_name_type(text.substr(at))) return text.remove_prefix(text.rfind('\n', at) + 1);
    }
  }
  text = {};
}

}  // namespace

std::optional<SessionHeader> read_session_header(std::string_view line, std::string_view cwd) {
  const JsonObjectView header(line);
  auto id = header.text("id");
  if (header.text("type") != "session" || header.text("cwd") != cwd || !id) return std::nullopt;
  auto parent = header.text("parentSession");
  if (parent == "") parent.reset();
  return SessionHeader{std::move(*id), std::move(parent)};
}

std::optional<std::string> read_session_title(std::string_view records) {
  std::optional<std::string> name;
  std::optional<std::string> first_words;
  for (records = readable_lines(records); !records.empty();) {
    if (first_words) skip_to_name_record(records);
    const JsonObjectView record(take_piece(records, "\n"));
    const auto type = record.text("type");
    if (type == kNameRecordType) name = record.text("name");
    if (type != "message" || first_words) continue;

    const auto member = record.find("message");
    if (!member) return std::nullopt;
    const JsonObjectView message(*member);
    if (message.text("role") == "user") first_words = user_message_text(message.find("content").value_or(""));
  }
  if (const auto given = non_empty_title(name)) return shape_title(*given);
  return shape_title(strip_cowork_prefix(first_words.value_or("")));
}

std::optional<std::string> user_message_text(std::string_view content) {
  if (auto text = json_string_value(content)) return text;
  std::string joined;
  std::string_view separator;
  for (const std::string_view part : json_elements(content)) {
    if (const auto text = JsonObjectView(part).text("text")) joined.append(std::exchange(separator, " ")).append(*text);
  }
  if (joined.empty()) return std::nullopt;
  return joined;
}

std::string_view strip_cowork_prefix(std::string_view text) {
  constexpr std::string_view kEnd = "]\n\n";
  const std::size_t end = text.starts_with("[Cowork Mode") ? text.find(kEnd) : std::string_view::npos;
  return end == std::string_view::npos ? text : text.substr(end + kEnd.size());
}

std::string shape_title(std::string_view text) {
  std::string line = collapse_white_space(text, kMaxTitleCharacters + 1);
  if (first_characters(line, kMaxTitleCharacters).size() == line.size()) return line;
  return std::string(first_characters(line, kMaxTitleCharacters - 1)) + "…";
}

std::optional<std::string> non_empty_title(std::optional<std::string> name) {
  if (name && trim(*name).empty()) name.reset();
  return name;
}

}  // namespace quorvel
