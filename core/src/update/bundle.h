#pragma once

#include <optional>
#include <string>

#include "base/files.h"

namespace quorvel {

enum class BundleKind { AppImage, Deb, Rpm };

/// How the running program was installed.
struct Bundle {
  BundleKind kind;
  /// What starts the installed version: the AppImage file, or the program itself.
  fs::path launcher;
};

/// None for a program that no package installed. A deb or an rpm names its kind in the resource folder.
std::optional<Bundle> find_bundle(const fs::path& executable);

/// The manifest's key for the package of this kind and this machine, such as "deb-x86_64".
std::string package_key(BundleKind kind);

}  // namespace quorvel
