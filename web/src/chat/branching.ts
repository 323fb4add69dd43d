// Finding the entry of a saved session that a message of the transcript stands for.
import type { SessionEntry } from "../agent/responses";
import { readText } from "../base/read";
import type { ChatItem } from "./state";

/** The number of assistant items after the one with this id; null when there is no such item. */
export function assistantsAfter(items: readonly ChatItem[], id: string): number | null {
  const assistants = items.filter((item) => item.kind === "assistant");
  const position = assistants.findIndex((item) => item.id === id);
  return position < 0 ? null : assistants.length - 1 - position;
}

export function entryRole(entry: SessionEntry): string | undefined {
  return entry.type === "message" ? readText(entry.message?.role) : undefined;
}

/** The entries from the root down to the leaf. A broken link or a cycle ends the way up. */
export function branchPath(entries: readonly SessionEntry[], leafId: string | null): SessionEntry[] {
  const byId = new Map<string | null, SessionEntry>(entries.map((entry) => [entry.id, entry]));
  const path = new Set<SessionEntry>();
  for (let entry = byId.get(leafId); entry && !path.has(entry); entry = byId.get(entry.parentId)) path.add(entry);
  return [...path].reverse();
}

/** The last entry of the turn that holds the path's `n`-th assistant message from the end, 0 being the last. */
export function branchEntryId(path: readonly SessionEntry[], n: number): string | null {
  const chosen = path.filter((entry) => entryRole(entry) === "assistant").at(-1 - n);
  if (!chosen) return null;
  const rest = path.slice(path.indexOf(chosen));
  const nextTurn = rest.findIndex((entry) => entryRole(entry) === "user");
  return rest.at(nextTurn < 0 ? -1 : nextTurn - 1)?.id ?? null;
}

/**
 * The number of the path's assistant messages that come after the turn of the item with this id. The transcript leaves
 * some assistant messages out (a memory review that was only text) but no user message, so it is matched by those.
 */
export function assistantEntriesAfter(items: readonly ChatItem[], id: string, path: readonly SessionEntry[]): number {
  let laterTurns = items.slice(items.findIndex((item) => item.id === id)).filter(({ kind }) => kind === "user").length;
  let count = 0;
  for (const role of path.map(entryRole).reverse()) {
    if (laterTurns === 0) break;
    if (role === "user") laterTurns--;
    if (role === "assistant") count++;
  }
  return count;
}
