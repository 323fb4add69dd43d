import { openInSystemBrowser } from "../../backend/commands";
import { SearchPalette } from "../../features/navigation/SearchPalette";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export function SearchArea() {
  const { layout, folder, library, memory, history, conversations, sessions, messages } = useWorkspace();
  const listed = useStore(folder);
  return (
    <SearchPalette
      {...useStore(library)}
      recent={listed.recent}
      sessions={listed.sessions}
      memory={useStore(memory).memory}
      onPickFolder={conversations.openFolder}
      onPickSession={sessions.open}
      onOpenMemory={() => history.selectSection("memory")}
      onRunAutomation={({ prompt, mode }) => messages.startPrompt(prompt, { cowork: mode === "cowork" })}
      onOpenSite={openInSystemBrowser}
      onClose={layout.closeSearch}
    />
  );
}
