/*
 * Encodes pixels as a PNG data URL, decodes it again with GLib and libpng to compare chunks and
 * pixels, and checks the messages for unusable sizes.
 */
#include "image/png.h"

#include <vector>

#include <glib.h>
#include <gmock/gmock.h>
#include <png.h>

#include "support/results.h"

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PngDataUrl, HoldsThePixelsAsRgbaAndNothingElse) {
  const Bytes pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const auto url = encode_png_data_url(3, 2, pixels);
  ASSERT_EQ(error_of(url), "");
  constexpr std::string_view kPrefix = "data:image/png;base64,";
  ASSERT_TRUE(url->starts_with(kPrefix));

  gsize size = 0;
  g_autofree guchar* file = g_base64_decode(url->c_str() + kPrefix.size(), &size);
  std::vector<std::string> chunks;
  // The chunks begin after the 8-byte signature. A chunk is 4 bytes of length, 4 of type, the data
  // and 4 of checksum, so IHDR with its 13 bytes at 8 leads to the next one at 33.
  for (gsize at = 8; at < size; at += 12 + png_get_uint_32(file + at))
    chunks.emplace_back(file + at + 4, file + at + 8);
  EXPECT_THAT(chunks, testing::ElementsAre("IHDR", "IDAT", "IEND"));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, file, size));
  // Checked before the pixels are read, because libpng would convert a file of another format to
  // RGBA.
  ASSERT_EQ(image.format, PNG_FORMAT_RGBA);
  EXPECT_EQ(image.width, 3U);
  Bytes decoded(pixels.size());
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
  EXPECT_EQ(decoded, pixels);
}

TEST(PngDataUrl, SaysWhatIsWrongWithAnImage) {
  EXPECT_EQ(error_of(encode_png_data_url(0, 10, {})), "the clipboard image is empty");
  EXPECT_EQ(error_of(encode_png_data_url(2, 2, Bytes(15))), "the clipboard image has 15 bytes, expected 16");
  // Wider than the encoder allows.
  EXPECT_EQ(error_of(encode_png_data_url(2'000'000, 1, Bytes(8'000'000))),
            "could not encode the clipboard image: Invalid IHDR data");
}

}  // namespace
}  // namespace quorvel
