import { SettingsPage } from "../../features/settings/SettingsPage";
import { useRootInputs, useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export function SettingsArea() {
  const { info, ...rootSettings } = useRootInputs();
  const { account, agent, folder, history, layout, memory, modes, runtimes, views } = useWorkspace();
  const { usage } = useStore(account);
  const { project, git, projectFiles } = useStore(folder);
  const { memory: memoryState } = useStore(memory);
  const { permissionMode } = useStore(modes);
  const { settingsTab } = useStore(layout);
  const { models, model, thinkingLevel, thinkingLevels } = useStore(views.conversation);
  return (
    <SettingsPage
      {...rootSettings}
      version={info.version}
      agentDir={info.agent_dir}
      webUrl={info.web_url}
      usage={usage}
      project={project}
      git={git}
      projectFilesCount={projectFiles.length}
      memory={memoryState}
      initialTab={settingsTab}
      models={models}
      model={model}
      mode={permissionMode}
      thinkingLevel={thinkingLevel}
      thinkingLevels={thinkingLevels}
      onLanguage={modes.changeLanguage}
      onMode={modes.setPermissionMode}
      onModel={agent.setModel}
      onThinkingLevel={agent.setThinkingLevel}
      onMemory={memory.act}
      onOpenMemory={() => history.selectSection("memory")}
      onProvidersChanged={runtimes.restartIdle}
      onSignOut={account.signOut}
      onClose={layout.closeSettings}
    />
  );
}
