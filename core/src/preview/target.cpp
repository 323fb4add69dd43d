/*
 * Checks that a path names an HTML file that can be served, picks the folder to serve and builds
 * the URL path that leads from there to the file. The refusals of names mirror those of
 * `resolve_request_path`, so that a link is not handed out only to be turned down; a rule changed
 * there concerns this code too.
 */
#include "preview/target.h"

#include "base/paths.h"
#include "base/text.h"
#include "project/path_check.h"

namespace quorvel {
namespace {

std::string percent_encode(std::string_view name) {
  constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string encoded;
  for (const char byte : name) {
    if (kUnreserved.find(byte) != std::string_view::npos) {
      encoded += byte;
    } else {
      // A space, 32, becomes "%20". Without the cast a byte above 127 could be negative and index
      // outside `kDigits`.
      const auto value = static_cast<unsigned char>(byte);
      encoded += {'%', kDigits[value / 16], kDigits[value % 16]};
    }
  }
  return encoded;
}

/// The file's own folder is the fallback: a canonical file always has one, and always lies below it.
fs::path root_for(const fs::path& file, const std::optional<std::string>& cwd) {
  if (cwd) {
    const auto project = canonical_path(*cwd);
    if (project && is_folder(*project) && path_below(*project, file)) return *project;
  }
  return file.parent_path();
}

}  // namespace

Result<PreviewTarget> preview_target(std::string_view path, const std::optional<std::string>& cwd) {
  const auto file = resolve_file_path(path, cwd);
  if (!file) return file.error();
  const std::string extension = to_ascii_lower(file->extension().native());
  if (extension != ".html" && extension != ".htm") {
    return Error{"only .html and .htm files can be opened in the browser"};
  }

  PreviewTarget target{.root = root_for(*file, cwd), .file = *file, .url_path = ""};
  // Only names below the root are tested, so a hidden folder above it does not matter. With the
  // root "/p", "/p/docs/a b.html" gives "/docs/a%20b.html".
  for (const fs::path& component : file->lexically_relative(target.root)) {
    const std::string& name = component.native();
    if (!is_valid_utf8(name)) return path_not_valid_text();
    if (name.starts_with('.') || name.find_first_of(":\\") != std::string::npos) {
      return Error{
          "files in hidden folders, or with unusual characters in their path, cannot be opened in the browser"};
    }
    target.url_path += "/" + percent_encode(name);
  }
  return target;
}

}  // namespace quorvel
