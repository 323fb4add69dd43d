/*
 * Answers the engine's requests for the application's own scheme from the assets embedded in the
 * program. Registration hands WebKit a callback with a pointer to the `AppContext`; each request
 * then looks up its asset by address, decompresses it into a fresh stream and goes out with its
 * type and the policy as headers.
 */
#include "shell/asset_scheme.h"

#include <algorithm>

#include <brotli/decode.h>

#include "shell/glib.h"

namespace quorvel {
namespace {

constexpr char kScheme[] = "quorvel";
constexpr std::string_view kOrigin = "quorvel://app";

// Anything that is neither script nor stylesheet counts as HTML, so an asset of another kind needs
// a line here.
const char* content_type(std::string_view path) {
  if (path.ends_with(".js")) return "text/javascript";
  return path.ends_with(".css") ? "text/css" : "text/html";
}

/// Null when the stream is damaged.
ObjectPtr<GInputStream> decompress(const embedded::Asset& asset) {
  // In and out: the decoder reads it as the room in `content` and overwrites it with the length it
  // produced. Content longer than `asset.size` therefore fails instead of overrunning the buffer.
  std::size_t size = asset.size;
  auto* content = static_cast<std::uint8_t*>(g_malloc(size));
  // The stream owns `content` from here on and releases it with `g_free`, on the failure path too.
  ObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_data(content, static_cast<gssize>(size), g_free));
  const auto* compressed = reinterpret_cast<const std::uint8_t*>(asset.brotli.data());
  if (BrotliDecoderDecompress(asset.brotli.size(), compressed, &size, content) != BROTLI_DECODER_RESULT_SUCCESS) {
    stream.reset();
  }
  return stream;
}

void serve(WebKitURISchemeRequest* request, const AppContext& app) {
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  const auto asset = std::find_if(app.assets.begin(), app.assets.end(), [&](const embedded::Asset& candidate) {
    return uri.starts_with(kOrigin) && uri.substr(kOrigin.size()) == candidate.path;
  });
  // An unknown path and a damaged stream both end as null, and so as the same not-found error.
  const auto content = asset == app.assets.end() ? nullptr : decompress(*asset);
  if (!content) {
    g_autoptr(GError) failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such asset");
    webkit_uri_scheme_request_finish_error(request, failure);
    return;
  }

  // Not freed here, because `webkit_uri_scheme_response_set_http_headers` takes ownership.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type(asset->path));
  soup_message_headers_append(headers, "Content-Security-Policy", app.content_security_policy.c_str());
  const ObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(content.get(), static_cast<gint64>(asset->size)));
  webkit_uri_scheme_response_set_content_type(response.get(), content_type(asset->path));
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const AppContext& app) {
  webkit_web_context_register_uri_scheme(
      context, kScheme,
      [](WebKitURISchemeRequest* request, gpointer data) { serve(request, *static_cast<const AppContext*>(data)); },
      const_cast<AppContext*>(&app), nullptr);

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  // Trust boundary. A framed page that could frame the application would get a frame able to script the top one.
  // `frame-ancestors` and X-Frame-Options have no effect on a custom scheme; this has.
  webkit_security_manager_register_uri_scheme_as_display_isolated(security, kScheme);
}

}  // namespace quorvel
