import { NewTaskDialog } from "../../features/navigation/NewTaskDialog";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export function NewTaskArea() {
  const { layout, folder, conversations } = useWorkspace();
  const recent = useStore(folder, (state) => state.recent);
  return <NewTaskDialog recent={recent} onSelectProject={conversations.openFolder} onClose={layout.closeNewTask} />;
}
