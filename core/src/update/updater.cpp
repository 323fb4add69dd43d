/*
 * Joins the steps of an update: `check` fetches the manifest and compares versions, and `install`
 * fetches the package into memory, verifies it and passes it to the installer. A failed step ends
 * the operation with its error.
 */
#include "update/updater.h"

#include "update/fetch.h"
#include "update/installer.h"
#include "update/signature.h"

namespace quorvel {
namespace {

constexpr std::size_t kManifestLimit = 1 << 20;
// Computed as an `int`: 512 << 20 is 2^29 and fits, while 2048 << 20 would not.
constexpr std::size_t kPackageLimit = 512 << 20;

Error no_key() {
  return {"this build trusts no update key, so it installs no updates"};
}

}  // namespace

Result<std::optional<Release>> Updater::check(std::string_view current_version) const {
  const auto manifest = fetch(settings_.endpoint, {kManifestLimit, settings_.time_limit});
  // A build without a key has no update site either, and that is the more useful thing to hear.
  if (!manifest) return settings_.public_key.empty() ? no_key() : manifest.error();
  return find_newer_release(*manifest, current_version, package_key(bundle_.kind));
}

Status Updater::install(const Release& release, const std::function<void(const UpdateProgress&)>& report) const {
  if (settings_.public_key.empty()) return no_key();
  ProgressMeter meter;
  const auto package = fetch(release.url, {kPackageLimit, settings_.time_limit}, [&](std::size_t size, auto total) {
    if (const auto progress = meter.add_piece(size, total)) report(*progress);
  });
  if (!package) return package.error();

  // Reported before the verification, so a caller can see "installing" and then receive an error.
  report(meter.installing());
  Status verified = verify_package(*package, release.signature, settings_.public_key, release.version);
  return verified ? install_package(bundle_, *package) : verified;
}

}  // namespace quorvel
