import { containsQuery } from "../../base/text";
import type { MemoryEntry } from "./memoryResult";

/** A note matches by its text or by its kind, so "lesson" finds every lesson. */
export function memoryMatches(entry: MemoryEntry, query: string): boolean {
  return containsQuery(query, entry.text, entry.kind);
}

/** Overviews first, in the order of the answer whatever their times, then the other notes newest first. */
export function sortMemoryEntries(entries: readonly MemoryEntry[]): MemoryEntry[] {
  const overviews = entries.filter((entry) => entry.kind === "overview");
  const others = entries.filter((entry) => entry.kind !== "overview");
  return [...overviews, ...others.toSorted((a, b) => b.updatedAt - a.updatedAt)];
}
