import { useReducer } from "react";
import { isFileChange } from "../../chat/changes";
import type { ChatItem } from "../../chat/state";
import { useI18n } from "../../i18n/I18nContext";
import { ErrorBoundary } from "../../ui/ErrorBoundary";
import { ActivityTab } from "./ActivityTab";
import { ArtifactTab } from "./ArtifactTab";
import { type BrowserControls, BrowserPanel } from "./BrowserPanel";
import { InspectorHead, type InspectorHeadProps, TAB_LABELS } from "./InspectorHead";
import { ReviewTab } from "./ReviewTab";
import { changeSet } from "./reviewFiles";
import { changeReviewView, INITIAL_REVIEW_VIEW } from "./reviewView";
import { toolBlocks } from "./toolBlocks";

export interface InspectorProps extends InspectorHeadProps {
  items: readonly ChatItem[];
  projectName: string;
  selectedToolId: string | null | undefined;
  browser: BrowserControls;
  onSelectTool: (toolId: string) => void;
  onCommitOrPush: () => void;
  onOpenBrowser: (addressOrPath: string) => void;
}

/**
 * The panel beside the conversation. `items` changes with every streamed delta; given stable callbacks, nothing below
 * this component renders again until a tool call changes.
 */
export function Inspector({
  items,
  projectName,
  selectedToolId,
  browser,
  onSelectTool,
  onCommitOrPush,
  onOpenBrowser,
  ...head
}: InspectorProps) {
  const { t } = useI18n();
  const [view, changeView] = useReducer(changeReviewView, INITIAL_REVIEW_VIEW);
  const { tab } = head;
  return (
    <aside className="inspector" aria-label={t(TAB_LABELS[tab])}>
      <InspectorHead {...head} />
      <div className="inspector-body" role="tabpanel" aria-label={t(TAB_LABELS[tab])}>
        <ErrorBoundary resetKey={tab}>
          {tab === "source" && (
            <ReviewTab
              changes={changeSet(items, view.scope)}
              edits={toolBlocks(items, isFileChange)}
              projectName={projectName}
              selectedToolId={selectedToolId}
              view={view}
              onChange={changeView}
              onSelectTool={onSelectTool}
              onCommitOrPush={onCommitOrPush}
            />
          )}
          {tab === "artifact" && <ArtifactTab tools={toolBlocks(items)} onOpenBrowser={onOpenBrowser} />}
          {tab === "activity" && <ActivityTab tools={toolBlocks(items)} />}
          {tab === "browser" && <BrowserPanel {...browser} onClose={head.onClose} />}
        </ErrorBoundary>
      </div>
    </aside>
  );
}
