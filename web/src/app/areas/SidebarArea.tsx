import { Sidebar } from "../../features/navigation/Sidebar";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export function SidebarArea() {
  const { layout, folder, views, modes, history, conversations, sessions, branches, account } = useWorkspace();
  return (
    <Sidebar
      {...useStore(views.sidebar)}
      {...useStore(history)}
      project={useStore(folder, (state) => state.project)}
      recent={useStore(folder, (state) => state.recent)}
      activeSession={useStore(views.conversation, (view) => view.sessionFile)}
      archived={useStore(sessions).archived}
      usage={useStore(account).usage}
      workspaceMode={useStore(modes).workspaceMode}
      section={useStore(layout, (state) => state.section)}
      onToggleSidebar={layout.toggleSidebar}
      onBack={history.back}
      onForward={history.forward}
      onWorkspaceMode={modes.setWorkspaceMode}
      onSection={history.selectSection}
      onOpenSearch={layout.openSearch}
      onOpenFolder={conversations.pickFolder}
      onNewTask={layout.openNewTask}
      onPickRecent={conversations.openFolder}
      onNewChat={conversations.newChat}
      onNewSessionIn={conversations.newSessionIn}
      onOpenSession={sessions.open}
      onRenameSession={sessions.rename}
      onForkSession={branches.fork}
      onArchiveSession={sessions.archive}
      onDeleteSession={sessions.delete}
      onSettings={layout.openSettings}
    />
  );
}
