#include "update/bundle.h"

#include <sys/utsname.h>

#include "base/environment.h"
#include "base/paths.h"
#include "base/text.h"

namespace quorvel {
namespace {

/// $APPIMAGE alone proves nothing: a terminal or an editor that is an AppImage passes its own on to us, and an update
/// would overwrite that program.
std::optional<fs::path> own_app_image(const fs::path& executable) {
  const auto image = environment_text("APPIMAGE");
  const auto folder = environment_text("APPDIR");
  if (!image || !folder) return std::nullopt;
  const auto mount = canonical_path(*folder);
  const auto file = canonical_path(*image);
  if (!mount || !file || !mount->has_relative_path() || !path_below(*mount, executable)) return std::nullopt;
  return *file;
}

}  // namespace

std::optional<Bundle> find_bundle(const fs::path& executable) {
  if (const auto image = own_app_image(executable)) return Bundle{BundleKind::AppImage, *image};
  const auto kind = read_file(resource_folder(executable) / "bundle-kind", 16);
  if (kind && trim(*kind) == "deb") return Bundle{BundleKind::Deb, executable};
  if (kind && trim(*kind) == "rpm") return Bundle{BundleKind::Rpm, executable};
  return std::nullopt;
}

std::string package_key(BundleKind kind) {
  utsname system{};
  ::uname(&system);
  const std::string name = kind == BundleKind::AppImage ? "appimage" : kind == BundleKind::Deb ? "deb" : "rpm";
  return name + "-" + system.machine;
}

}  // namespace quorvel
