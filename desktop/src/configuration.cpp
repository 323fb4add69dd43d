/*
 * Builds the `AppContext` from constants, build settings and embedded files, adding the embedded
 * script's digest to the content security policy on the way.
 */
#include "configuration.h"

#include "build_settings.h"

namespace quorvel {
namespace {

constexpr char kContentSecurityPolicy[] =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self'; "
    "frame-src http: https:; connect-src ipc: http://ipc.localhost; object-src 'none'; base-uri 'none'; "
    "form-action 'none'";

// Inserts before the semicolon that ends `script-src`, so `script-src 'self';` becomes `script-src
// 'self' 'sha256-...';` and other directives stay as they are. The policy must hold that directive
// with a semicolon after it, or `insert` throws.
std::string with_script_digest(std::string policy) {
  const std::size_t end_of_sources = policy.find(';', policy.find("script-src"));
  return policy.insert(end_of_sources, " 'sha256-" + std::string(embedded::kScriptDigest) + "'");
}

}  // namespace

AppContext create_app_context() {
  return {
      .identifier = "app.quorvel.desktop",
      .package_name = "quorvel-desktop",
      .title = "Quorvel",
      .size = {1180, 780},
      .minimum_size = {820, 560},
      .icon = embedded::kWindowIcon,
      .page_url = build::kDevServer ? "http://localhost:1420/" : "quorvel://app/index.html",
      .content_security_policy = with_script_digest(kContentSecurityPolicy),
      .assets = embedded::kAssets,
  };
}

}  // namespace quorvel
