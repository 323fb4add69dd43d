#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"

namespace quorvel {

/// A clipboard image as a "data:image/png;base64," URL. `pixels` is 8-bit RGBA, rows from the top with nothing between
/// them. The file holds no chunk but its header, its data and its end. Slow for a large image: keep it on the pool.
Result<std::string> encode_png_data_url(std::uint32_t width, std::uint32_t height,
                                        std::span<const std::uint8_t> pixels);

}  // namespace quorvel
