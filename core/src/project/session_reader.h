#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads the text of a saved session: JSON lines that the CLI wrote, and that may be damaged or cut anywhere.

namespace quorvel {

struct SessionHeader {
  std::string id;
  /// The file that this session was branched from.
  std::optional<std::string> parent_path;
};

/// Nothing unless `line` is the header of a session of exactly the project folder `cwd`.
std::optional<SessionHeader> read_session_header(std::string_view line, std::string_view cwd);

/// From the lines after the header: the latest name, else the user's first words, else the empty text.
/// Nothing when the records show that the file is not a usable session.
std::optional<std::string> read_session_title(std::string_view records);

/// The text of a message's `content`, which is given as valid JSON.
std::optional<std::string> user_message_text(std::string_view content);

/// Without the instructions that Cowork mode puts before the user's own words.
std::string_view strip_cowork_prefix(std::string_view text);

/// One line of at most 80 characters, ending in "…" when it was cut.
std::string shape_title(std::string_view text);

std::optional<std::string> non_empty_title(std::optional<std::string> name);

}  // namespace quorvel
