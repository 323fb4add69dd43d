/*
 * Maps the names that the page calls to their handlers, the keys each one takes, and the thread it
 * runs on. `invoke_handler` looks the name up and hands the call to the row's `run`, which reads
 * the arguments and replies. Rows made by `on_main` finish before `invoke_handler` returns,
 * whereas those made by `as_task` have only been spawned by then.
 */
#include "command_table.h"

#include "command.h"
#include "commands/agent.h"
#include "commands/clipboard.h"
#include "commands/one_shot.h"
#include "commands/opening.h"
#include "commands/project.h"
#include "commands/sessions.h"
#include "commands/settings.h"
#include "commands/update.h"
#include "commands/window.h"

namespace quorvel {

bool invoke_handler(App& app, CommandCall call) {
  // The table is built on the first call and kept. Keys are passed to the handler by position, so
  // their order must be that of its parameters after `app`: for `agent_start`, `permissionMode` is
  // fourth because `permission_mode` is. The strings are what the page sends and need not match
  // the C++ names.
  static const Command commands[] = {
      on_main("app_info", app_info),
      on_main("create_workspace", create_workspace, OptionalText{"name"}),
      as_task("agent_start", agent_start, Text{"agent"}, Integer{"generation"}, Text{"cwd"}, Text{"permissionMode"},
              OptionalText{"language"}),
      as_task("agent_send", agent_send, Text{"agent"}, Text{"line"}),
      as_task("agent_stop", agent_stop, Text{"agent"}),
      as_task("login_start", login_start, Integer{"generation"}, OptionalText{"language"}),
      as_task("login_cancel", login_cancel),
      as_task("usage", usage, OptionalText{"language"}),
      as_task("memory", memory, Text{"verb"}, Text{"payload"}),
      as_task("byok_status", byok_status, OptionalText{"language"}),
      as_task("byok_provider", byok_provider, Text{"verb"}, Text{"provider"}, OptionalText{"key"},
              OptionalText{"language"}),
      on_main("set_prefs", set_prefs, OptionalText{"language"}, OptionalText{"permissionMode"}),
      as_task("sign_out", sign_out, OptionalText{"language"}),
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
      as_task("clipboard_image", clipboard_image),
      as_task("update_check", update_check),
      as_task("update_install", update_install),
  };

  for (const Command& command : commands) {
    // The search compares names one by one and takes the first match, so a second row with the
    // same name would never run.
    if (command.name != call.name) continue;
    // The call is moved away here, so nothing may read it afterwards.
    command.run(app, std::move(call));
    return true;
  }
  // No reply has been sent at this point; the false result is all that tells the caller about an
  // unknown name.
  return false;
}

}  // namespace quorvel
