import { MessageList } from "../../features/transcript/MessageList";
import { TodoPanel } from "../../features/transcript/tasks/TodoPanel";
import { WelcomeScreen } from "../../features/transcript/welcome/WelcomeScreen";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

/** The one area that watches the transcript's items, and so the only one that renders for a streamed delta. */
export function TranscriptArea() {
  const { views, folder, modes, scroll, agent, branches, browser, conversations, inbox, inspector, messages } =
    useWorkspace();
  const { items } = useStore(views.transcript);
  const { running, busy, crashed, dialogs, capabilities } = useStore(views.conversation);
  const { project, recent, sessions } = useStore(folder);
  return (
    <MessageList
      workspaceMode={useStore(modes).workspaceMode}
      items={items}
      running={running}
      project={project ?? ""}
      recent={recent}
      sessions={sessions}
      scrollSignal={useStore(scroll, (state) => state.scrollSignal)}
      canBranch={!busy && crashed === null}
      dialogs={dialogs}
      shell={capabilities?.shell ?? "bash"}
      onBranch={branches.branchFrom}
      onAtBottomChange={scroll.setAtBottom}
      onOpenFolder={conversations.pickFolder}
      onPickRecent={conversations.openFolder}
      onUsePrompt={messages.send}
      onInspect={inspector.inspect}
      onReuseText={inbox.insert}
      onAnswer={agent.answerDialog}
      onOpenBrowser={browser.navigate}
      onStopShell={agent.stopShell}
    />
  );
}

export function TodoArea() {
  const { todos, running } = useStore(useWorkspace().views.conversation);
  return <TodoPanel todos={todos} running={running} />;
}

/** Stands in for the transcript while no folder is open. */
export function WelcomeArea() {
  const { folder, modes, layout, conversations } = useWorkspace();
  return (
    <WelcomeScreen
      workspaceMode={useStore(modes).workspaceMode}
      project={null}
      recent={useStore(folder, (state) => state.recent)}
      sessions={[]}
      onOpenFolder={conversations.pickFolder}
      onNewTask={layout.openNewTask}
      onPickRecent={conversations.openFolder}
    />
  );
}
