#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/files.h"

// The bytes of an answer. The writers append to `out`, so that a small answer leaves in one piece.

namespace quorvel {

using Headers = std::vector<std::pair<std::string_view, std::string>>;

/// The status line, the headers that every answer has, `headers`, and the empty line.
void write_response_head(std::string& out, std::uint16_t code, const Headers& headers);

/// An answer whose body is the status's reason. Without the body the head still announces its length.
void write_error_response(std::string& out, std::uint16_t code, const Headers& extra = {}, bool with_body = true);

/// By the extension, in any letter case.
std::string_view mime_type_for(const fs::path& file);

}  // namespace quorvel
