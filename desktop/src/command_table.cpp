#include "command_table.h"

#include "command.h"
#include "commands/opening.h"
#include "commands/project.h"
#include "commands/sessions.h"
#include "commands/update.h"
#include "commands/window.h"

namespace quorvel {

bool invoke_handler(App& app, CommandCall call) {
  static const Command commands[] = {
      on_main("create_workspace", create_workspace, OptionalText{"name"}),
      on_main("list_sessions", list_sessions, Text{"cwd"}),
      on_main("rename_session", rename_session, Text{"path"}, Text{"name"}),
      on_main("delete_session", delete_session, Text{"path"}),
      as_task("git_info", git_info, Text{"cwd"}),
      as_task("list_project_files", list_project_files, Text{"cwd"}),
      on_main("window_drag", window_drag),
      on_main("window_minimize", window_minimize),
      on_main("window_toggle_maximize", window_toggle_maximize),
      on_main("window_is_maximized", window_is_maximized),
      on_main("window_close", window_close),
      on_main("open_external", open_external, Text{"url"}),
      on_main("open_path", open_path, Text{"path"}, OptionalText{"cwd"}),
      as_task("preview_file", preview_file, Text{"path"}, OptionalText{"cwd"}),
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
