#pragma once

#include <gtk/gtk.h>

#include "shell/command_call.h"

namespace quorvel {

/// Names of the form "plugin:<plugin>|<command>" are the shell's own and never reach the dispatcher.
bool is_plugin_call(const CommandCall& call);

/// Trust boundary: the page is granted the folder picker. Message boxes, the opener and the updater are refused.
void answer_plugin_call(GtkWindow* window, const CommandCall& call);

}  // namespace quorvel
