import { type ReactElement, useContext, useMemo } from "react";
import type { ChangeSummary } from "../../chat/changes";
import type { AssistantItem } from "../../chat/state";
import { splitSegments } from "../../chat/turns";
import { MarkdownView } from "../../ui/markdown/MarkdownView";
import { ActivityTimeline } from "./activity/ActivityTimeline";
import { ChangeSummaryCard } from "./ChangeSummaryCard";
import { MessageActions } from "./MessageActions";
import { ItemNotes } from "./notes";
import { type Timeline, TimelineContext } from "./TimelineContext";

export interface AssistantMessageProps {
  /** After grouping. */
  item: AssistantItem;
  /** Shown before the item. */
  lead?: AssistantItem;
  project: string;
  showActions: boolean;
  changes?: ChangeSummary;
  canBranch: boolean;
  /** An empty `toolId` selects no tool call. */
  onInspect: (tab: "source" | "activity", toolId: string) => void;
  onBranch: (itemId: string) => void;
  onReuse: (text: string) => void;
}

function copyText({ blocks }: AssistantItem): string {
  return blocks.flatMap((block) => (block.kind === "text" && block.text) || []).join("\n\n");
}

function renderSegments(
  item: AssistantItem,
  firstPosition: number,
  cwd: string,
  openBrowser: Timeline["openBrowser"],
): ReactElement[] {
  return splitSegments(item.blocks, firstPosition).map((segment) =>
    segment.kind === "text" ? (
      <MarkdownView key={segment.key} text={segment.text} cwd={cwd} onOpenBrowser={openBrowser} />
    ) : (
      <ActivityTimeline key={segment.key} blocks={segment.blocks} live={item.streaming && segment.isLast} />
    ),
  );
}

export function AssistantMessage(props: AssistantMessageProps) {
  const { item, lead, project, changes, onInspect } = props;
  const { openBrowser } = useContext(TimelineContext);
  const leading = useMemo(
    () => (lead ? renderSegments(lead, 0, project, openBrowser) : []),
    [lead, project, openBrowser],
  );
  const closesTurn = props.showActions && !item.streaming;
  const text = closesTurn ? copyText(item) : "";
  return (
    <>
      {[...leading, ...renderSegments(item, lead?.blocks.length ?? 0, project, openBrowser)]}
      <ItemNotes item={item} />
      {closesTurn && changes && (
        <ChangeSummaryCard
          summary={changes}
          onReview={() => onInspect("source", "")}
          onOpenFile={(toolId) => onInspect("source", toolId)}
        />
      )}
      {text !== "" && (
        <MessageActions
          item={item}
          text={text}
          canBranch={props.canBranch}
          onReuse={() => props.onReuse(text)}
          onBranch={() => props.onBranch(item.id)}
          onMore={() => onInspect("activity", "")}
        />
      )}
    </>
  );
}
