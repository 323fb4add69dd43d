import { type ChangeSummary, turnChanges } from "../../chat/changes";
import type { AssistantItem, ChatItem } from "../../chat/state";
import { groupTurns, leadsTo } from "../../chat/turns";

/** One row of the transcript. */
interface Entry {
  item: ChatItem;
  /**
   * The activity that led to the answer in `item`. They share a row because the answer becomes part of the activity
   * if a tool call follows after all, and its text must stay in the page for a selection in it to survive that.
   */
  lead?: AssistantItem;
  /** The item is the last answer of its turn that the user can see. */
  showActions: boolean;
  /** What the turn changed, once there is something and the agent has finished. */
  changes?: ChangeSummary;
}

/** The rows for the items from `start` on. A turn's changes are whole even when it began before `start`. */
export function transcriptEntries(items: readonly ChatItem[], start: number, running: boolean): Entry[] {
  const entries: Entry[] = [];
  let endsTurn = true;
  let turnEnd = items.length - 1;
  for (const item of groupTurns(items.slice(start)).reverse()) {
    const next = entries.at(-1);
    if (next && !next.lead && leadsTo(item, next.item)) {
      next.lead = item;
      continue;
    }
    const isAside = item.kind === "compaction" || (item.kind === "assistant" && item.review === true);
    const showActions = endsTurn && item.kind === "assistant" && !isAside;
    const finished = showActions && !running && !item.streaming;
    const changes = finished ? turnChanges(items, turnEnd) : undefined;
    entries.push({ item, showActions, changes: changes?.files.length ? changes : undefined });
    if (item.kind === "user") turnEnd = items.lastIndexOf(item, turnEnd) - 1;
    if (!isAside) endsTurn = item.kind === "user";
  }
  return entries.reverse();
}
