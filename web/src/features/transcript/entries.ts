import { type ChangeSummary, turnChanges } from "../../chat/changes";
import type { ChatItem } from "../../chat/state";
import { groupTurns } from "../../chat/turns";

/** One row of the transcript. */
export interface Entry {
  item: ChatItem;
  /** The item is the last answer of its turn that the user can see. */
  showActions: boolean;
  /** What the turn changed, once there is something and the agent has finished. */
  changes?: ChangeSummary;
}

function changesOfTurn(items: readonly ChatItem[], id: string): ChangeSummary | undefined {
  let end = items.findLastIndex((item) => item.id === id);
  while (end + 1 < items.length && items[end + 1]?.kind !== "user") end++;
  const changes = turnChanges(items, end);
  return changes.files.length > 0 ? changes : undefined;
}

/** The rows for the items from `start` on. A turn's changes are whole even when it began before `start`. */
export function transcriptEntries(items: readonly ChatItem[], start: number, running: boolean): Entry[] {
  const entries: Entry[] = [];
  let endsTurn = true;
  for (const item of groupTurns(items.slice(start)).reverse()) {
    const isAside = item.kind === "compaction" || (item.kind === "assistant" && item.review === true);
    const showActions = endsTurn && item.kind === "assistant" && !isAside;
    const finished = showActions && !running && !item.streaming;
    entries.push({ item, showActions, changes: finished ? changesOfTurn(items, item.id) : undefined });
    if (!isAside) endsTurn = item.kind === "user";
  }
  return entries.reverse();
}
