#pragma once

#include "base/files.h"

namespace quorvel {

/// Starts `program` and ends this process at once. Returns only when the program could not be started. Any thread.
Error restart_as(const fs::path& program);

}  // namespace quorvel
