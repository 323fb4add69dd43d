#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quorvel {

/// What the manifest says of one release and of its package for this installation. None of it is signed.
struct Release {
  std::string version;
  /// Absent when blank.
  std::optional<std::string> notes;
  /// YYYY-MM-DD, in the time zone the manifest states.
  std::optional<std::string> date;
  std::string url;
  /// The text of the package's .minisig file.
  std::string signature;
};

/// The release that `manifest` offers, if it is newer than `current_version`. `package_key` is "<kind>-<arch>".
/// docs/releasing.md describes the format.
Result<std::optional<Release>> find_newer_release(std::string_view manifest, std::string_view current_version,
                                                  const std::string& package_key);

}  // namespace quorvel
