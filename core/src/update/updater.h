#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "update/bundle.h"
#include "update/manifest.h"
#include "update/progress.h"

namespace quorvel {

struct UpdateSettings {
  /// The release manifest's address.
  std::string endpoint;
  /// The Base64 text of a minisign public key file. Empty in a build that trusts no key.
  std::string public_key;
  /// For each whole request.
  std::chrono::milliseconds time_limit = std::chrono::seconds(30);
};

/// Finds and installs releases for one installation. Both operations block, and may run on any thread.
class Updater {
 public:
  Updater(UpdateSettings settings, Bundle bundle) : settings_(std::move(settings)), bundle_(std::move(bundle)) {}

  /// The release on offer, when it is newer than `current_version`.
  Result<std::optional<Release>> check(std::string_view current_version) const;

  /// Downloads, verifies and installs. Nothing is written to disk before it has been verified.
  Status install(const Release& release, const std::function<void(const UpdateProgress&)>& report) const;

 private:
  UpdateSettings settings_;
  Bundle bundle_;
};

}  // namespace quorvel
