import { ModulePages } from "../../features/modules/ModulePages";
import type { ModuleSection } from "../../workspace/places";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export function ModulesArea({ section }: { section: ModuleSection }) {
  const { folder, library, views, conversations, sessions: saved, messages, agent } = useWorkspace();
  const { project, git, recent, sessions } = useStore(folder);
  const { sites, automations } = useStore(library);
  const { planOn, busy, crashed, capabilities, slashCommands } = useStore(views.conversation);
  return (
    <ModulePages
      section={section}
      project={project}
      git={git}
      recent={recent}
      sessions={sessions}
      planOn={planOn}
      busy={busy}
      sites={sites}
      automations={automations}
      capabilities={project !== null && crashed === null ? capabilities : undefined}
      commands={slashCommands}
      onOpenFolder={conversations.pickFolder}
      onSelectProject={conversations.openFolder}
      onOpenSession={saved.open}
      onStartPrompt={messages.startPrompt}
      onSaveSites={library.saveSites}
      onSaveAutomations={library.saveAutomations}
      onRunCommand={messages.runCommand}
      onTogglePlan={agent.togglePlan}
    />
  );
}
