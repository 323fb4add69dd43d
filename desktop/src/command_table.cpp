#include "command_table.h"

#include "command.h"
#include "commands/update.h"
#include "commands/window.h"

namespace quorvel {

bool invoke_handler(App& app, CommandCall call) {
  static const Command commands[] = {
      on_main("window_drag", window_drag),
      on_main("window_minimize", window_minimize),
      on_main("window_toggle_maximize", window_toggle_maximize),
      on_main("window_is_maximized", window_is_maximized),
      on_main("window_close", window_close),
      as_task("update_check", update_check),
      as_task("update_install", update_install),
  };

  for (const Command& command : commands) {
    if (command.name != call.name) continue;
    command.run(app, std::move(call));
    return true;
  }
  return false;
}

}  // namespace quorvel
