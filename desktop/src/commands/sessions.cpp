/*
 * Lists, renames and deletes saved sessions. Each command first resolves the agent directory anew
 * and answers with the error if that fails, then hands the directory to the project code along
 * with the page's arguments.
 */
#include "commands/sessions.h"

#include "project/agent_dir.h"
#include "project/session_edits.h"
#include "project/sessions.h"

namespace quorvel {

Answer list_sessions(App& /*app*/, const std::string& cwd) {
  // At most this many sessions are asked for, however many are saved.
  constexpr std::size_t kLimit = 60;
  const auto agent_dir = resolve_agent_dir();
  if (!agent_dir) return agent_dir.error();
  // Starting from an explicit array makes a project without sessions answer `[]`.
  OrderedJson list = OrderedJson::array();
  for (const SessionSummary& session : list_session_summaries(*agent_dir, cwd, kLimit)) {
    list.push_back({
        {"path", session.path},
        {"id", session.id},
        {"title", session.title},
        {"modified_ms", session.modified_ms},
        {"parent_path", value_or_null(session.parent_path)},
    });
  }
  return list;
}

Answer rename_session(App& /*app*/, const std::string& path, const std::string& name) {
  const auto agent_dir = resolve_agent_dir();
  if (!agent_dir) return agent_dir.error();
  // The title that comes back is answered instead of `name`, so the page shows what was saved.
  const auto title = rename_saved_session(*agent_dir, path, name);
  if (!title) return title.error();
  return *title;
}

Answer delete_session(App& /*app*/, const std::string& path) {
  const auto agent_dir = resolve_agent_dir();
  if (!agent_dir) return agent_dir.error();
  return null_or_error(delete_saved_session(*agent_dir, path));
}

}  // namespace quorvel
