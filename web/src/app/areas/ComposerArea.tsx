import { Composer } from "../../features/composer/Composer";
import { useRootInputs, useWorkspace } from "../contexts";
import { useExternalDraft } from "../useExternalDraft";
import { useStore } from "../useStore";

/** Watches everything but the transcript's items, so a streamed delta never reaches the composer. */
export function ComposerArea() {
  const {
    agent,
    conversations,
    folder,
    history,
    inbox,
    inspector,
    layout,
    messages,
    modes,
    queue,
    scroll,
    sessions,
    views,
  } = useWorkspace();
  const { uiPrefs } = useRootInputs();
  const view = useStore(views.conversation);
  const { project, git, projectFiles, sessions: listed } = useStore(folder);
  const { permissionMode, workspaceMode } = useStore(modes);
  const atBottom = useStore(scroll, (state) => state.atBottom);
  const externalDraft = useExternalDraft(inbox);
  if (project === null) return null;

  return (
    <Composer
      project={project}
      git={git}
      projectFiles={projectFiles}
      sessions={listed}
      commands={view.slashCommands}
      workspaceMode={workspaceMode}
      planOn={view.planOn}
      hasMessages={view.hasMessages}
      atBottom={atBottom}
      changes={view.changes}
      contextStats={view.contextStats}
      models={view.models}
      model={view.model}
      thinkingLevel={view.thinkingLevel}
      thinkingLevels={view.thinkingLevels}
      mode={permissionMode}
      backgroundStatus={view.backgroundStatus}
      running={view.running}
      compacting={view.compacting}
      queued={view.queued}
      disabled={view.starting || view.crashed !== null}
      sendKey={uiPrefs.sendKey}
      externalDraft={externalDraft}
      onSend={messages.send}
      onStop={agent.stop}
      onModel={agent.setModel}
      onThinkingLevel={agent.setThinkingLevel}
      onMode={modes.setPermissionMode}
      onTogglePlan={agent.togglePlan}
      onOpenSection={history.selectSection}
      onOpenSession={sessions.open}
      onCompact={agent.compact}
      onOpenChanges={inspector.openChanges}
      onScrollBottom={scroll.scrollToBottom}
      onChangeFolder={conversations.pickFolder}
      onSettings={layout.openSettings}
      onSteerQueued={queue.steerNow}
      onEditQueued={queue.edit}
      onCancelQueued={queue.cancel}
    />
  );
}
