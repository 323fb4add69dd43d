/*
 * Turns the target of an HTTP request into a file to send, a redirect or a refusal. The path part
 * is decoded once, split at slashes and joined to the root piece by piece, and only then is the
 * disk consulted. A path that is to be shown has its links resolved first and is then tested
 * against the root.
 */
#include "preview/request_path.h"

#include <algorithm>
#include <charconv>

#include "base/paths.h"
#include "base/text.h"

namespace quorvel {
namespace {

using enum PathOutcome::Kind;

/// After a "%" come two hexadecimal digits, or "+" and one.
std::optional<std::string> percent_decode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    std::string_view digits = text.substr(i + 1, 2);
    if (digits.size() < 2) return std::nullopt;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    unsigned char byte = 0;
    // The end pointer shows whether every digit was used: "%4G" stops at the G and is refused,
    // while "%41" gives 65, the letter A.
    if (std::from_chars(digits.begin(), digits.end(), byte, 16).ptr != digits.end()) return std::nullopt;
    decoded += static_cast<char>(byte);
    i += 2;
  }
  return decoded;
}

/// Where `path` leads once links are resolved, when that is a place the server may show.
std::optional<fs::path> visible_path(const fs::path& root, const fs::path& path) {
  auto canonical = canonical_path(path);
  if (!canonical) return std::nullopt;
  const auto below = path_below(root, *canonical);
  if (!below || has_hidden_component(*below)) return std::nullopt;
  return std::move(*canonical);
}

// Works on the raw path, so what was percent-encoded stays so. "//docs?v=2#top" becomes
// "/docs/?v=2": one leading slash, the query kept, the fragment dropped.
std::string folder_location(std::string_view target, std::string_view raw_path) {
  // With two leading slashes the location would name another host.
  raw_path.remove_prefix(std::min(raw_path.find_first_not_of('/'), raw_path.size()));
  std::string_view query = target.substr(path_before_query(target).value_or(target.size()));
  return "/" + std::string(raw_path) + "/" + std::string(take_piece(query, "#"));
}

}  // namespace

PathOutcome resolve_request_path(const fs::path& root, std::string_view target) {
  // A redirect repeats the target, where a bare CR or LF would start a header of the client's choosing.
  if (!target.starts_with('/') || any_character(target, is_control)) return {BadRequest};
  const std::string_view raw_path = target.substr(0, target.find_first_of("?#"));
  const auto decoded = percent_decode(raw_path);
  if (!decoded || !is_valid_utf8(*decoded) || holds_nul(*decoded) || decoded->find('\\') != std::string::npos) {
    return {BadRequest};
  }

  fs::path joined = root;
  // Decoding came first, so "%2e%2e" is caught here as ".." and "%2F" separates like a plain
  // slash. No segment holds a slash, so none can be an absolute path that would replace `joined`.
  for (std::string_view rest = *decoded; !rest.empty();) {
    const std::string_view segment = take_piece(rest, "/");
    if (segment == ".." || segment.find(':') != std::string_view::npos) return {BadRequest};
    if (segment.starts_with('.')) return {NotFound};
    if (!segment.empty()) joined /= segment;
  }

  auto path = visible_path(root, joined);
  if (path && is_folder(*path)) {
    // Without the final slash a browser would resolve the page's relative links against the parent
    // folder.
    if (!raw_path.ends_with('/')) return {.kind = Redirect, .location = folder_location(target, raw_path)};
    // The index is checked afresh, since it may itself be a link that leads out of the root.
    path = visible_path(root, *path / "index.html");
  }
  if (!path || !is_file(*path)) return {NotFound};
  return {.kind = File, .file = std::move(*path)};
}

std::optional<std::size_t> path_before_query(std::string_view target) {
  const std::size_t position = target.find('?');
  if (position == std::string_view::npos) return std::nullopt;
  return position;
}

bool has_hidden_component(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(), [](const fs::path& name) {
    return name.native().starts_with('.') || !is_valid_utf8(name.native());
  });
}

}  // namespace quorvel
