#pragma once

#include "app.h"

namespace quorvel {

/// Runs the command that `call` names, on the thread the command table gives it, and answers the call.
/// False, with nothing done, when the table has no such name. Main thread.
bool invoke_handler(App& app, CommandCall call);

}  // namespace quorvel
