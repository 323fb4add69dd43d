import { containsQuery } from "../../base/text";
import type { MemoryEntry } from "./memoryResult";

/** A note matches by its text or by its kind, so "lesson" finds every lesson. */
export function memoryMatches(entry: MemoryEntry, query: string): boolean {
  return containsQuery(query, entry.text, entry.kind);
}

/** Overviews first, then newest first; ties keep their order. */
export function sortMemoryEntries(entries: readonly MemoryEntry[]): MemoryEntry[] {
  const rank = (entry: MemoryEntry) => (entry.kind === "overview" ? 0 : 1);
  return entries.toSorted((a, b) => rank(a) - rank(b) || b.updatedAt - a.updatedAt);
}
