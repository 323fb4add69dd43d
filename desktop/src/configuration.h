#pragma once

#include "shell/app_context.h"

namespace quorvel {

/// The built-in configuration; nothing of it is read from a file.
AppContext create_app_context();

}  // namespace quorvel
