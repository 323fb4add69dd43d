import type { SessionSummary } from "../../backend/answers";
import type { Automation, Site } from "../../backend/catalog";
import { containsQuery } from "../../base/text";
import { memoryMatches, sortMemoryEntries } from "../../workspace/memory/memoryEntries";
import type { MemoryState } from "../../workspace/memory/memoryResult";

export interface SearchSources {
  recent: readonly string[];
  sessions: readonly SessionSummary[];
  memory: MemoryState | null;
  automations: readonly Automation[];
  sites: readonly Site[];
}

/** The first few matches of each kind. An empty query matches everything except memory notes. */
export function searchWorkspace({ recent, sessions, memory, automations, sites }: SearchSources, query: string) {
  const noteLists = query.trim() && memory ? [memory.workspace?.entries ?? [], memory.global.entries] : [];
  return {
    sessions: sessions.filter(({ title }) => containsQuery(query, title)).slice(0, 6),
    folders: recent.filter((folder) => containsQuery(query, folder)).slice(0, 5),
    notes: noteLists
      .flatMap((notes) => sortMemoryEntries(notes))
      .filter((note) => memoryMatches(note, query))
      .slice(0, 4),
    automations: automations.filter(({ name, description }) => containsQuery(query, name, description)).slice(0, 4),
    sites: sites.filter(({ name, url }) => containsQuery(query, name, url)).slice(0, 3),
  };
}
