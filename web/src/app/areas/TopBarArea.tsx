import { TopBar } from "../../features/navigation/TopBar";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export function TopBarArea() {
  const { layout, folder, views, modes, inspector, conversations, agent, account } = useWorkspace();
  const { sidebarOpen, section } = useStore(layout);
  const { title, planOn, busy } = useStore(views.conversation);
  const { open, tab } = useStore(inspector);
  return (
    <TopBar
      sidebarOpen={sidebarOpen}
      project={useStore(folder, (state) => state.project)}
      section={section}
      workspaceMode={useStore(modes).workspaceMode}
      sessionTitle={title}
      planOn={planOn}
      usage={useStore(account).usage}
      inspectorOpen={open}
      inspectorTab={tab}
      busy={busy}
      onToggleSidebar={layout.toggleSidebar}
      onNewChat={conversations.newChat}
      onPlan={agent.togglePlan}
      onToggleInspector={inspector.toggle}
      onSettings={layout.openSettings}
    />
  );
}
