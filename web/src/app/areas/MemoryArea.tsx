import { MemoryPage } from "../../features/memory/MemoryPage";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export function MemoryArea() {
  const { memory, folder, layout, conversations } = useWorkspace();
  const view = useStore(memory);
  const project = useStore(folder, (state) => state.project);
  return (
    <MemoryPage
      {...view}
      project={project}
      onAction={memory.act}
      onOpenSettings={() => layout.openSettingsOn("memory")}
      onOpenProject={conversations.openFolder}
    />
  );
}
