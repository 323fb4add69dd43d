#pragma once

#include <optional>
#include <string>

#include "base/result.h"
#include "base/task.h"

namespace quorvel {

/// The clipboard's image as a PNG data URL, or none when it holds no image. An owner that does not answer is given up
/// on after a few seconds. The main thread only passes messages for this; decoding and encoding happen on the pool.
awaitable<Result<std::optional<std::string>>> read_clipboard_image();

}  // namespace quorvel
