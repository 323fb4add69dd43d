import { memo, useMemo, useState } from "react";
import type { AgentShell } from "../../agent/statusPayloads";
import type { SessionSummary } from "../../backend/answers";
import type { WorkspaceMode } from "../../backend/catalog";
import type { AgentDialog, AssistantItem, ChatItem } from "../../chat/state";
import { useI18n } from "../../i18n/I18nContext";
import { ThinkingDots } from "../../ui/icons";
import type { AssistantMessageProps } from "./AssistantMessage";
import { DialogCard } from "./dialogs/DialogCard";
import { placeDialogs } from "./dialogs/placeDialogs";
import { transcriptEntries } from "./entries";
import { type Feedback, FeedbackContext } from "./MessageActions";
import { MessageRow } from "./MessageRow";
import { NoticeAnnouncer } from "./NoticeAnnouncer";
import { useTranscriptScroll } from "./scrolling/useTranscriptScroll";
import { type Timeline, TimelineContext } from "./TimelineContext";
import { WelcomeScreen } from "./welcome/WelcomeScreen";

/** Every callback must keep its identity: a new one renders every message anew. */
export interface MessageListProps {
  workspaceMode: WorkspaceMode;
  items: readonly ChatItem[];
  running: boolean;
  project: string;
  recent: readonly string[];
  sessions: readonly SessionSummary[];
  /** Every increase asks for a scroll to the end. */
  scrollSignal: number;
  canBranch: boolean;
  dialogs: readonly AgentDialog[];
  shell: AgentShell;
  onBranch: (itemId: string) => void;
  onAtBottomChange: (atBottom: boolean) => void;
  onOpenFolder: () => void;
  onPickRecent: (folder: string) => void;
  onUsePrompt: (prompt: string) => void;
  onInspect: AssistantMessageProps["onInspect"];
  onReuseText: (text: string) => void;
  onAnswer: Timeline["onAnswer"];
  onOpenBrowser: Timeline["openBrowser"];
  onStopShell: Timeline["stopShell"];
}

const ThinkingLine = memo(function ThinkingLine() {
  const { t } = useI18n();
  return (
    <div className="working thinking-live" role="status">
      <ThinkingDots />
      {t("timeline.thinkingLive")}
    </div>
  );
});

/** The transcript of one conversation. Give it a key: its scroll position and open steps belong to that conversation. */
export const MessageList = memo(function MessageList(props: MessageListProps) {
  const { items, running, dialogs, shell, scrollSignal, onAtBottomChange, onAnswer, onOpenBrowser, onStopShell } =
    props;
  const paused = dialogs.length > 0;
  const { list, column, start } = useTranscriptScroll({ items, paused, scrollSignal, onAtBottomChange });
  const [feedback] = useState(() => new WeakMap<AssistantItem, Feedback>());

  // Among the rendered items only: a card under a step that is not in the page could never be answered.
  const rendered = items.slice(start);
  const { byTool, loose } = placeDialogs(rendered, dialogs);
  const firstQuestion = dialogs[0]?.id;
  const timeline = useMemo<Timeline>(
    () => ({ byTool, firstQuestion, onAnswer, openBrowser: onOpenBrowser, stopShell: onStopShell, shell }),
    [byTool, firstQuestion, onAnswer, onOpenBrowser, onStopShell, shell],
  );
  const compacting = rendered.some((item) => item.kind === "compaction" && item.status === "running");

  return (
    <div className="messages" ref={list}>
      <div className="messages-inner" ref={column}>
        {items.length === 0 && (
          <WelcomeScreen
            workspaceMode={props.workspaceMode}
            project={props.project}
            recent={props.recent}
            sessions={props.sessions}
            onOpenFolder={props.onOpenFolder}
            onPickRecent={props.onPickRecent}
            onUsePrompt={props.onUsePrompt}
          />
        )}
        <TimelineContext value={timeline}>
          <FeedbackContext value={feedback}>
            {transcriptEntries(items, start, running).map((entry) => (
              <MessageRow
                key={(entry.lead ?? entry.item).id}
                {...entry}
                project={props.project}
                canBranch={props.canBranch}
                onInspect={props.onInspect}
                onBranch={props.onBranch}
                onReuse={props.onReuseText}
              />
            ))}
          </FeedbackContext>
        </TimelineContext>
        {loose.length > 0 && (
          <div className="question-stack">
            {loose.map((dialog) => (
              <DialogCard key={dialog.id} dialog={dialog} first={dialog.id === firstQuestion} onAnswer={onAnswer} />
            ))}
          </div>
        )}
        {running && !compacting && <ThinkingLine />}
      </div>
      <NoticeAnnouncer items={items} />
    </div>
  );
});
