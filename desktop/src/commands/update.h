#pragma once

#include "app.h"

namespace quorvel {

/// Answers an `UpdateCheckResult`, and keeps the release it finds for `update_install`.
awaitable<Answer> update_check(App& app);

/// Answers only when it fails; otherwise the installed version takes this process's place.
awaitable<Answer> update_install(App& app);

}  // namespace quorvel
