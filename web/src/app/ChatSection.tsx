import { useI18n } from "../i18n/I18nContext";
import { AgentStarting } from "../ui/AgentStarting";
import { ErrorBoundary } from "../ui/ErrorBoundary";
import { ComposerArea } from "./areas/ComposerArea";
import { ExtensionWidgets } from "./areas/ExtensionWidgets";
import { StoppedBanner } from "./areas/StoppedBanner";
import { TodoArea, TranscriptArea, WelcomeArea } from "./areas/TranscriptArea";
import { useWorkspace } from "./contexts";
import { useStore } from "./useStore";

/** The visible conversation with its composer, or the welcome screen while no folder is open. */
export function ChatSection() {
  const { t } = useI18n();
  const { folder, views } = useWorkspace();
  const hasFolder = useStore(folder, ({ project }) => project !== null);
  const runtimeId = useStore(views.conversation, (view) => view.runtimeId);
  const awaitingAgent = useStore(views.conversation, (view) => view.starting && !view.hasMessages);

  if (!hasFolder) {
    return (
      <div className="messages">
        <div className="messages-inner">
          <WelcomeArea />
        </div>
      </div>
    );
  }
  return (
    <>
      <StoppedBanner />
      {awaitingAgent ? (
        <AgentStarting label={t("workspace.startingAgent")} />
      ) : (
        // Item ids repeat between conversations, so one's view state must not be handed to the next.
        <ErrorBoundary key={runtimeId}>
          <TranscriptArea />
        </ErrorBoundary>
      )}

      <ErrorBoundary resetKey={runtimeId}>
        <TodoArea />
      </ErrorBoundary>

      <ExtensionWidgets placement="above" />
      <ErrorBoundary resetKey={runtimeId}>
        <ComposerArea />
      </ErrorBoundary>
      <ExtensionWidgets placement="below" />
    </>
  );
}
