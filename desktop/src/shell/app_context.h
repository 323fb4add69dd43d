#pragma once

#include <span>
#include <string>
#include <string_view>

#include "embedded_files.h"

namespace quorvel {

struct Size {
  int width;
  int height;
};

/// All that the shell knows about the application it shows.
struct AppContext {
  /// Names the folders of web storage and cache.
  std::string identifier;
  /// What the desktop matches the window with its launcher by.
  std::string package_name;
  std::string title;
  Size size;
  Size minimum_size;
  /// 32 x 32 pixels of 8-bit RGBA.
  std::string_view icon;

  /// The only address the top frame ever shows, and the only one that gets the bridge.
  std::string page_url;
  std::string content_security_policy;
  std::span<const embedded::Asset> assets;
};

}  // namespace quorvel
