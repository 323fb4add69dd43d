/*
 * Writes the head of an HTTP answer and, for errors, a short text body, and picks the content type
 * of a file. A status code is looked up in a table for its reason, which in an error answer is
 * also the body; a code without an entry gets "Error". Everything is appended to the caller's
 * string, so the head must be written before the body.
 */
#include "preview/response.h"

#include "base/text.h"

namespace quorvel {
namespace {

constexpr std::pair<std::uint16_t, std::string_view> kReasons[] = {
    {200, "OK"},
    {206, "Partial Content"},
    {301, "Moved Permanently"},
    {400, "Bad Request"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {408, "Request Timeout"},
    {416, "Range Not Satisfiable"},
    {431, "Request Header Fields Too Large"},
    {503, "Service Unavailable"},
};

// Keys are lower case and include the dot, because `mime_type_for` lowers the file's extension
// before comparing; an entry with a capital would never match.
constexpr std::pair<std::string_view, std::string_view> kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json; charset=utf-8"},
    {".map", "application/json; charset=utf-8"},
    {".webmanifest", "application/manifest+json; charset=utf-8"},
    {".md", "text/markdown; charset=utf-8"},
    {".markdown", "text/markdown; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
    {".xml", "application/xml; charset=utf-8"},
    {".csv", "text/csv; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".avif", "image/avif"},
    {".ico", "image/x-icon"},
    {".bmp", "image/bmp"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".ttf", "font/ttf"},
    {".otf", "font/otf"},
    {".mp3", "audio/mpeg"},
    {".wav", "audio/wav"},
    {".ogg", "audio/ogg"},
    {".oga", "audio/ogg"},
    {".mp4", "video/mp4"},
    {".m4v", "video/mp4"},
    {".webm", "video/webm"},
    {".ogv", "video/ogg"},
    {".wasm", "application/wasm"},
    {".gltf", "model/gltf+json"},
    {".glb", "model/gltf-binary"},
};

// Each line needs its own CRLF, because the caller's headers follow directly. With `nosniff`
// browsers go by the declared type, and `no-store` makes a reload fetch the file again.
constexpr std::string_view kFixedHeaders =
    "X-Content-Type-Options: nosniff\r\n"
    "Cache-Control: no-store\r\n"
    "Cross-Origin-Resource-Policy: same-origin\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Connection: close\r\n";

std::string_view reason_for(std::uint16_t code) {
  for (const auto& [known, reason] : kReasons) {
    if (known == code) return reason;
  }
  return "Error";
}

}  // namespace

void write_response_head(std::string& out, std::uint16_t code, const Headers& headers) {
  out.append("HTTP/1.1 ").append(std::to_string(code)).append(" ").append(reason_for(code)).append("\r\n");
  out.append(kFixedHeaders);
  // Values go out unchanged, so a caller must keep CR and LF out of them.
  for (const auto& [name, value] : headers) out.append(name).append(": ").append(value).append("\r\n");
  out.append("\r\n");
}

void write_error_response(std::string& out, std::uint16_t code, const Headers& extra, bool with_body) {
  const std::string_view reason = reason_for(code);
  // The length is that of the reason: 9 for 404, "Not Found". Header names are views, so their
  // text must outlive the list, as these literals do.
  Headers headers{{"Content-Type", "text/plain; charset=utf-8"}, {"Content-Length", std::to_string(reason.size())}};
  headers.insert(headers.end(), extra.begin(), extra.end());
  write_response_head(out, code, headers);
  if (with_body) out.append(reason);
}

std::string_view mime_type_for(const fs::path& file) {
  // Only the last extension counts: "app.min.JS" gives ".js", and a name without one gets the
  // general binary type.
  const std::string extension = to_ascii_lower(file.extension().native());
  for (const auto& [known, type] : kContentTypes) {
    if (known == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace quorvel
