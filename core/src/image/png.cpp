/*
 * Encodes raw pixels as a PNG in memory and returns it as Base64 text in a URL.
 * `encode_png_data_url` checks the dimensions against the buffer and owns both the libpng
 * structures and the `Output`, which the callbacks reach through libpng's error and I/O pointers.
 * The drawing calls sit apart in `write_png`, so that a failure jumps back there and the
 * structures are still destroyed on the one path out.
 */
#include "image/png.h"

#include <csetjmp>
#include <vector>

#include <glib.h>
#include <png.h>

namespace quorvel {
namespace {

constexpr std::size_t kBytesPerPixel = 4;
constexpr int kCompressionLevel = 6;

struct Output {
  std::vector<png_byte> file;
  // Stands when libpng cannot create its structures, since `on_failure` then need not have run.
  std::string failure = "out of memory";
};

[[noreturn]] void on_failure(png_structp png, const char* text) {
  // Copied before the jump, because libpng may have built the text on the stack that the jump
  // abandons.
  static_cast<Output*>(png_get_error_ptr(png))->failure = text;
  png_longjmp(png, 1);
}

void on_bytes(png_structp png, png_bytep bytes, std::size_t size) {
  auto& file = static_cast<Output*>(png_get_io_ptr(png))->file;
  file.insert(file.end(), bytes, bytes + size);
}

/// libpng reports a failure by jumping back into this function, so nothing here may need a destructor.
bool write_png(png_structp png, png_infop info, std::uint32_t width, std::uint32_t height, const png_byte* pixels) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_write_info(png, info);
  // Rows are addressed in bytes: at a width of 100, row 2 starts at byte 800.
  for (std::size_t row = 0; row < height; ++row) png_write_row(png, pixels + row * width * kBytesPerPixel);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

Result<std::string> encode_png_data_url(std::uint32_t width, std::uint32_t height,
                                        std::span<const std::uint8_t> pixels) {
  if (width == 0 || height == 0) return Error{"the clipboard image is empty"};
  const std::size_t expected = kBytesPerPixel * width * height;
  if (pixels.size() != expected) {
    return Error{"the clipboard image has " + std::to_string(pixels.size()) + " bytes, expected " +
                 std::to_string(expected)};
  }

  Output output;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, on_failure, [](png_structp, const char*) {});
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &output, on_bytes, [](png_structp) {});
  const bool written = info != nullptr && write_png(png, info, width, height, pixels.data());
  png_destroy_write_struct(&png, &info);
  if (!written) return Error{"could not encode the clipboard image: " + output.failure};

  g_autofree char* base64 = g_base64_encode(output.file.data(), output.file.size());
  return std::string("data:image/png;base64,") + base64;
}

}  // namespace quorvel
