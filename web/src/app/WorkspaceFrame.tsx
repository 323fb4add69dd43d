import { memo } from "react";
import { classNames } from "../ui/classNames";
import { DragRegion } from "../ui/DragRegion";
import { ErrorBoundary } from "../ui/ErrorBoundary";
import { WindowControls } from "../ui/WindowControls";
import { InspectorArea } from "./areas/InspectorArea";
import { MemoryArea } from "./areas/MemoryArea";
import { ModulesArea } from "./areas/ModulesArea";
import { NewTaskArea } from "./areas/NewTaskArea";
import { SearchArea } from "./areas/SearchArea";
import { SettingsArea } from "./areas/SettingsArea";
import { SidebarArea } from "./areas/SidebarArea";
import { TopBarArea } from "./areas/TopBarArea";
import { WaitingBar } from "./areas/WaitingBar";
import { ChatSection } from "./ChatSection";
import { useWorkspace } from "./contexts";
import { useStore } from "./useStore";

const MainPanel = memo(function MainPanel() {
  const section = useStore(useWorkspace().layout, (layout) => layout.section);
  return (
    <main className="main">
      <ErrorBoundary>
        <TopBarArea />
      </ErrorBoundary>

      {section !== "chat" && <WaitingBar />}
      <ErrorBoundary resetKey={section}>
        {section === "chat" && <ChatSection />}

        {section === "memory" && <MemoryArea />}

        {section !== "chat" && section !== "memory" && <ModulesArea section={section} />}
      </ErrorBoundary>
    </main>
  );
});

/**
 * Lays the areas out. An area (see `areas/`) connects one feature to the workspace: it takes the parts it needs from
 * `useWorkspace`, watches them with `useStore` and passes their actions on. Each sits in an error boundary of its own,
 * so that a fault in one takes neither the others nor the window buttons with it.
 */
export const WorkspaceFrame = memo(function WorkspaceFrame() {
  const workspace = useWorkspace();
  const layout = useStore(workspace.layout);
  const inspector = useStore(workspace.inspector);
  return (
    <div className="workspace-shell">
      <DragRegion className="workspace-titlebar">
        <WindowControls />
      </DragRegion>
      <div
        className={classNames(
          "workspace",
          !layout.sidebarOpen && "sidebar-collapsed",
          inspector.open && "inspector-open",
          inspector.open && inspector.expanded && "inspector-expanded",
          inspector.open && inspector.tab === "browser" && "inspector-browser",
        )}
      >
        {layout.sidebarOpen && (
          <ErrorBoundary>
            <SidebarArea />
          </ErrorBoundary>
        )}

        <MainPanel />

        {inspector.open && (
          <ErrorBoundary resetKey={inspector.tab}>
            <InspectorArea />
          </ErrorBoundary>
        )}
      </div>
      {layout.newTaskOpen && (
        <ErrorBoundary>
          <NewTaskArea />
        </ErrorBoundary>
      )}

      {layout.searchOpen && (
        <ErrorBoundary>
          <SearchArea />
        </ErrorBoundary>
      )}

      {layout.settingsOpen && (
        <ErrorBoundary>
          <SettingsArea />
        </ErrorBoundary>
      )}
    </div>
  );
});
