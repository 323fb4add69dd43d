#pragma once

#include <string>

#include "base/result.h"

// Starts the desktop's default handler and does not wait for it. The address or file reaches the handler as one
// argument, and no shell reads it. A failure is the desktop's own text. Main thread only.

namespace quorvel {

Status open_url(const std::string& url);

/// `path` must be absolute.
Status open_file(const std::string& path);

}  // namespace quorvel
