/*
 * Answers the page's questions about project folders. Only `create_workspace` needs the agent
 * directory, and it stops at the first step that fails.
 */
#include "commands/project.h"

#include "project/agent_dir.h"
#include "project/git.h"
#include "project/workspaces.h"

namespace quorvel {

Answer create_workspace(App& /*app*/, const std::optional<std::string>& name) {
  const auto agent_dir = resolve_agent_dir();
  if (!agent_dir) return agent_dir.error();
  // A missing name and an empty one are treated alike.
  const auto folder = create_workspace_folder(*agent_dir, name.value_or(""));
  if (!folder) return folder.error();
  return folder->native();
}

awaitable<Answer> git_info(App& /*app*/, std::string cwd) {
  const GitInfo info = co_await query_git_info(std::move(cwd));
  // `branch` is null when the query found none, and the answer is still a success.
  co_return OrderedJson{{"branch", value_or_null(info.branch)}, {"dirty", info.dirty}};
}

awaitable<Answer> list_project_files(App& /*app*/, std::string cwd) {
  co_return co_await query_project_files(std::move(cwd));
}

}  // namespace quorvel
