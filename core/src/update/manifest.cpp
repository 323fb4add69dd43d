/*
 * Reads the release manifest and decides whether it offers something newer than the running
 * version. The general fields are validated first, then the versions are compared, and the package
 * for this installation is looked up last. So a malformed version, date or note is reported even
 * when no update is due, while a missing package matters only for a newer release.
 */
#include "update/manifest.h"

#include <glib.h>

#include "base/json_text.h"
#include "base/json_view.h"
#include "base/text.h"
#include "update/version.h"

namespace quorvel {
namespace {

Error malformed(const std::string& why) {
  return {"the release manifest is malformed: " + why};
}

/// The calendar date of an RFC 3339 time.
std::optional<std::string> date_of(const std::string& time) {
  constexpr char kForm[] = R"(\A\d{4}-\d\d-\d\d[Tt ]\d\d:\d\d:\d\d(\.\d+)?([Zz]|[+-]\d\d:\d\d)\z)";
  // The pattern fixes the layout, as GLib also reads other ISO 8601 forms. The parse below then
  // refuses dates that do not exist, such as 2023-02-30.
  if (!g_regex_match_simple(kForm, time.c_str(), G_REGEX_DEFAULT, G_REGEX_MATCH_DEFAULT)) return std::nullopt;
  g_autofree char* upper_case = g_ascii_strup(time.c_str(), -1);
  g_autoptr(GDateTime) existing = g_date_time_new_from_iso8601(upper_case, nullptr);
  if (existing == nullptr) return std::nullopt;
  // Cut from the text without conversion: 2024-03-01T23:30:00-05:00 gives 2024-03-01, though it is
  // already the next day in UTC.
  return time.substr(0, 10);
}

}  // namespace

Result<std::optional<Release>> find_newer_release(std::string_view manifest, std::string_view current_version,
                                                  const std::string& package_key) {
  if (const Status checked = check_json(manifest); !checked) return malformed(checked.error().text);
  const JsonObjectView fields(manifest);

  Release release;
  // A missing version becomes empty text, which `Version::parse` refuses.
  release.version = fields.text("version").value_or("");
  const auto offered = Version::parse(release.version);
  if (!offered) return malformed("`version` is " + offered.error().text);
  release.notes = fields.text("notes");
  if (fields.is_given("notes") && !release.notes) return malformed("`notes` is not a text");
  if (release.notes && trim(*release.notes).empty()) release.notes.reset();
  release.date = date_of(fields.text("pub_date").value_or(""));
  if (fields.is_given("pub_date") && !release.date) return malformed("`pub_date` is not an RFC 3339 time");
  if (!json_members(fields.find("packages").value_or(""))) return malformed("it lists no `packages`");

  const auto current = Version::parse(current_version);
  if (!current) return Error{"the running version is " + current.error().text};
  if (*offered <= *current) return std::nullopt;

  const auto listed = fields.object("packages").find(package_key);
  if (!listed) return Error{"version " + release.version + " has no package for " + package_key};
  const JsonObjectView package(*listed);
  release.url = package.text("url").value_or("");
  release.signature = package.text("signature").value_or("");
  if (release.url.empty() || release.signature.empty())
    return malformed(package_key + " lacks its `url` or `signature`");
  return release;
}

}  // namespace quorvel
