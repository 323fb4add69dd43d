import { memo } from "react";
import { openInSystemBrowser } from "../../backend/commands";
import { basename } from "../../base/paths";
import { Inspector } from "../../features/inspector/Inspector";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export const InspectorArea = memo(function InspectorArea() {
  const { inspector, browser, views, folder, messages } = useWorkspace();
  const { tab, expanded, selectedToolId } = useStore(inspector);
  const { items } = useStore(views.transcript);
  const project = useStore(folder, (state) => state.project);
  const pages = useStore(browser);
  return (
    <Inspector
      tab={tab}
      items={items}
      projectName={project ? basename(project) : "project"}
      selectedToolId={selectedToolId}
      expanded={expanded}
      browser={{
        ...pages,
        onNavigate: browser.navigate,
        onBack: browser.back,
        onForward: browser.forward,
        onOpenSystem: openInSystemBrowser,
      }}
      onToggleExpand={inspector.toggleExpanded}
      onSelectTab={inspector.openOn}
      onSelectTool={inspector.selectTool}
      onCommitOrPush={messages.requestCommit}
      onClose={inspector.close}
      onOpenBrowser={browser.navigate}
    />
  );
});
