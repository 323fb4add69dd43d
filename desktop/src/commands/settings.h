#pragma once

#include <optional>
#include <string>

#include "app.h"

namespace quorvel {

/// `AppInfo`: all that the page needs to choose its first screen. Never fails: a problem is part of the answer.
Answer app_info(App& app);

/// A value that is not given stays as it is. Answers what the file says afterwards.
Answer set_prefs(App& app, std::optional<std::string> language, std::optional<std::string> permission_mode);

}  // namespace quorvel
