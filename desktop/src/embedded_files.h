#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Files that the build puts inside the program; scripts/lib/embed-files.ts writes the definitions.

namespace quorvel::embedded {

struct Asset {
  std::string_view path;
  /// Once decompressed.
  std::size_t size;
  std::string_view brotli;
};

/// The page, its script and its stylesheet.
extern const std::span<const Asset> kAssets;
/// The script's SHA-256, in Base64.
extern const std::string_view kScriptDigest;
extern const std::string_view kBridgeScript;
/// 32 x 32 pixels of 8-bit RGBA.
extern const std::string_view kWindowIcon;

}  // namespace quorvel::embedded
